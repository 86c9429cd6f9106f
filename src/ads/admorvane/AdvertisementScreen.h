#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/admorvane/AdMorvane.h"
#include "ads/admorvane/AdMorvaneSlotsContainerX4.h"
#include "display/IMessageTextScreen.h"
#include "display/MessageTextScreen.h"
#include "platform/app/UrlOpener.h"

// The window of the studio's other games: a title, the carousel of the store's games once the
// catalogue is in, and CLOSE. Taps on the carousel stay in the carousel.
class AdvertisementScreen : public MessageTextScreen, public IMessageTextScreen {
public:
    static inline const std::vector<std::string> PLATFORMS = {"Kestrune", "KestruneGoogle", "Samsung",
                                                              "Google"};
    static constexpr double CAROUSEL_X = 155, CAROUSEL_Y = 165, CAROUSEL_SCALE = 0.7;

    explicit AdvertisementScreen(bool returnToMenu = false, bool timer = false, bool clickThis = true);
    void init() override;
    void destroy() override;

    // How store pages are opened: the system browser unless a test says otherwise.
    static platform::UrlOpener& urlOpener();

    const std::shared_ptr<AdMorvaneSlotsContainerX4>& carousel() const { return _carousel; }
    // The answers of the studio's own games (no store page): one per game of that platform,
    // for the active ones.
    std::vector<AdMorvaneSlotsContainerX4::Handler> getKestruneFunctions() const;

protected:
    void createXml() override;
    void onClick(platform::MouseEvent& click) override;

private:
    void onAdMorvaneInitComplete();

    bool _returnToMenu;
    AdMorvane::Token _initToken = 0;
    std::shared_ptr<AdMorvaneSlotsContainerX4> _carousel;
    bool _ended = false;
};
