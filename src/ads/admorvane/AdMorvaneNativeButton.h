#pragma once
#include <functional>
#include <memory>

#include "ads/admorvane/AdMorvane.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelData.h"
#include "platform/display/Sprite.h"
#include "platform/input/MouseEvent.h"

// A picture button of the catalogue screen: it sinks a little while pressed and, disabled, is grey
// and does nothing. A play button follows the connection: enabled exactly while online.
class AdMorvaneNativeButton : public platform::Sprite {
public:
    using Handler = std::function<void()>;
    static constexpr int64_t PRESS_MS = 50;
    static constexpr double PRESS_SCALE = 0.95;

    AdMorvaneNativeButton(std::shared_ptr<const platform::PixelData> graphic, Handler handler, bool enabled,
                          bool listenForInternetStatus = true);
    ~AdMorvaneNativeButton() override;
    void init() override;
    // Stops following the connection; the button does nothing more.
    void destroy();

    void setEnabled(bool enabled);
    bool enabled() const { return _enabled; }
    // Draws the picture at exactly this size.
    void setSize(double width, double height);
    const std::shared_ptr<platform::Bitmap>& picture() const { return _picture; }

private:
    void onDown(platform::MouseEvent& e);
    void onRelease(platform::MouseEvent& e);
    void onClicked(platform::MouseEvent& e);
    void sink(bool down);

    std::shared_ptr<platform::Bitmap> _picture;
    Handler _handler;
    bool _enabled;
    bool _listenForInternetStatus;
    AdMorvane::Token _status = 0;
    bool _destroyed = false;
};
