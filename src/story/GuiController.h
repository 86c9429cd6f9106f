#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/BaseController.h"
#include "platform/app/UrlOpener.h"
#include "platform/display/PixelData.h"

namespace platform {
class Tween;
}
class CreditsScene;
class Splash;

// The menu controller, active at start-up and whenever the player goes back to the menu. At
// start-up it shows the splash for six seconds, then the main menu; built later it shows the menu
// at once. From the menu the player starts the story (PLAY "0"), opens the credits (CREDITS "2"),
// quits (QUIT "4") or follows either promotion button to the store page of the studio's other
// game, or to the window of all its games when no store page is set.
class GuiController : public BaseController {
public:
    // Registered under this name: the controller manager builds it with {false, true} at start-up
    // and with no arguments when switched to by name.
    static inline const std::string kName = "GuiController";
    // The setting that holds the store page's address; empty, the promotion buttons open the
    // window of the studio's games.
    static inline const std::string kStorePageSetting = "storePageUrl";
    static constexpr int64_t kSplashHoldMs = 4000;
    static constexpr int64_t kSplashFadeMs = 2000;
    // While the splash holds, the menu's large pictures are read one at a time, this far apart.
    static constexpr int64_t kReadAheadStepMs = 250;

    explicit GuiController(bool showInputEmail = true, bool showSplash = false);
    void init() override;
    void destroy() override;

    bool showInputEmail() const { return _showInputEmail; }
    // The splash while it is shown; nullptr before and after.
    const std::shared_ptr<Splash>& splash() const { return _splash; }
    // The credits window opened last (it may have been closed since).
    const std::shared_ptr<CreditsScene>& credits() const { return _credits; }
    // How the store page is opened: the system browser unless told otherwise.
    void setStorePageOpener(platform::UrlOpener opener) { _storePageOpener = std::move(opener); }

protected:
    void btnClick(CustomEvents& e) override;
    void onPlayClickStory() override;

private:
    void startMenu(bool showMail = true);
    void startSplash();
    void hideSplash();
    void startCredits();
    void onQuitClick();
    void openStorePage();
    void showNewsletterInput();

    bool _showInputEmail;
    bool _showSplash;
    std::shared_ptr<Splash> _splash;
    std::shared_ptr<platform::Tween> _splashFade;
    std::vector<std::shared_ptr<const platform::PixelData>> _menuPictures;  // read ahead, until the menu shows them
    std::shared_ptr<CreditsScene> _credits;
    platform::UrlOpener _storePageOpener;
    bool _ended = false;
};
