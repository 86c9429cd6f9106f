#pragma once
#include <memory>
#include <string>

#include "platform/core/ClassRegistry.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace platform

// What the story's windows share: where the played picture and its pin sit (the mode choice and
// the result windows show it in the same place, so the point summary can take it over as it
// was), the mission panel along the bottom, and the active controller's choice of game.
namespace StoryWindows {

constexpr double kPictureX = 150;
constexpr double kPictureY = 215;
constexpr double kPictureRot = -15;
constexpr double kPanelY = 520;
constexpr int32_t kPlayPrice = 10;
constexpr int64_t kCloseDelayMs = 1000;

// The active controller's `gameConf.mode`; empty when there is no controller.
std::string currentMode();
// The active controller's `gameConf.currentModeNum`.
std::string currentModeNum();

// A mission panel made by its class name, at the bottom of `owner`; nullptr (logged) when the
// game has none.
std::shared_ptr<platform::DisplayObject> addMissionPanel(platform::DisplayObjectContainer& owner,
                                                         int scoreToAdd = -1);
// Tears the panel down and drops it.
void destroyPanel(std::shared_ptr<platform::DisplayObject>& panel);

// The look of a dialogue: the backdrop, the phone, the paper strip for the line, what `middle`
// adds, and one button "onCutSceneClick" labelled `buttonLabel`.
std::string dialogLayout(const std::string& middle, const std::string& buttonLabel);
constexpr double kDialogLineX = 306;
constexpr double kDialogLineY = 285;
constexpr unsigned kDialogLineWidth = 600;

// Registers a window for the callers that open it by name, made with (timer, clickThis) as they
// give them, false where they do not.
template <class T>
bool registerWindow(const std::string& name) {
    platform::ClassRegistry::instance().add(name, [](const platform::ClassRegistry::Args& args) {
        using platform::ClassRegistry;
        return std::static_pointer_cast<platform::Object>(
            platform::make<T>(ClassRegistry::arg(args, 0, false), ClassRegistry::arg(args, 1, false)));
    });
    return true;
}

}  // namespace StoryWindows
