#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "ads/admorvane/AdMorvaneData.h"
#include "ads/admorvane/AdMorvaneNativeButton.h"
#include "platform/display/Sprite.h"

class Text;

// One game of the carousel: its picture, title, genre and play button. The pictures load as one
// batch; a slot given another game (or emptied) meanwhile ignores the batch when it arrives.
class AdMorvaneSlot : public platform::Sprite {
public:
    using PlayNow = std::function<void(const AdMorvaneData&)>;
    static constexpr double GAME_GRAPHIC_SIZE = 164;
    static constexpr double SLOT_WIDTH = 435;
    static constexpr double SLOT_DISPLAY_OFFSET = 10;
    static constexpr double PLAY_BUTTON_WIDTH = 120;
    static constexpr double PLAY_BUTTON_HEIGHT = 36;

    void setContent(const AdMorvaneData& data);
    // Empties the slot; a batch still out is then ignored.
    void destroy();
    void setPlayNowHandler(PlayNow handler) { _playNow = std::move(handler); }

    const std::optional<AdMorvaneData>& content() const { return _data; }
    bool built() const { return _built; }
    const std::shared_ptr<AdMorvaneNativeButton>& playButton() const { return _play; }
    const std::shared_ptr<Text>& title() const { return _title; }

private:
    void build();

    std::optional<AdMorvaneData> _data;
    unsigned _generation = 0;
    bool _built = false;
    PlayNow _playNow;
    std::shared_ptr<AdMorvaneNativeButton> _play;
    std::shared_ptr<Text> _title;
};
