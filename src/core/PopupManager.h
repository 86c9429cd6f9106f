#pragma once
#include <memory>
#include <vector>

#include "core/CustomEvents.h"
#include "platform/display/DisplayObject.h"

// The open-window registry. It hears every click first: RESUME, MENU and MAP of the pause window
// end the pause, and a click on a button of a marked window closes that window (unless the button
// says otherwise), before any controller sees the click.
class PopupManager : public platform::Object {
public:
    static std::shared_ptr<PopupManager> instance();

    void init() override;

    // Lists the window and adds it on top of the root container.
    void addWindow(const std::shared_ptr<platform::DisplayObject>& window);
    // Tears the window down.
    void removeWindow(const std::shared_ptr<platform::DisplayObject>& window);
    // Every window calls this from its teardown.
    void refreshWindowsVector(const platform::DisplayObject* window);
    // The listed windows that still exist, in the order added.
    std::vector<std::shared_ptr<platform::DisplayObject>> windows() const;

private:
    void btnClick(CustomEvents& e);

    // Held weakly: a window lives as long as the display holds it, never because it is listed.
    std::vector<std::weak_ptr<platform::DisplayObject>> _windowVec;
};
