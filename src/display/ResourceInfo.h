#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/CustomEvents.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

class Text;

// A resource counter: its icon, the count held and "/" with the next threshold. The count
// follows its change event; the threshold stays as it was when the widget was built.
class ResourceInfo : public platform::Sprite {
public:
    static constexpr uint32_t kDefaultColour = 0xF8970B;
    static constexpr double kIconScale = 0.7;
    static constexpr unsigned kTextSize = 24;
    static constexpr unsigned kCountWidth = 45;  // the count is right-aligned in this box

    // Builds the widget and follows the change event.
    void init() override;
    // Empties the widget and ends the subscription; the widget stays where it is. A second call
    // does nothing.
    void destroy();

    uint32_t textColor() const { return _textColor; }
    const std::shared_ptr<platform::Bitmap>& icon() const { return _icon; }

protected:
    ResourceInfo(uint32_t textColor, std::string iconName, std::string changeEvent);

    virtual uint32_t count() const = 0;
    virtual unsigned threshold() const = 0;

    std::shared_ptr<Text> _countText;
    std::shared_ptr<Text> _thresholdText;

private:
    void onChange(CustomEvents& e);

    uint32_t _textColor;
    std::string _iconName;
    std::string _changeEvent;
    std::shared_ptr<platform::Bitmap> _icon;
    bool _destroyed = false;
};
