/*
 * Stacks the three tutorial pages on the stage if mission 0 is current and the flag is still set.
 */
#include "hoengine/FirstSceneTutorials.h"

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "hoengine/GemsKeysTutorial.h"
#include "hoengine/HintTutorial.h"
#include "hoengine/HoTutorial.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"

namespace FirstSceneTutorials {

bool show() {
    if (GameManager::instance().gameInfo()->currentMission() != 0 || !Constants::isHoTutorial) return false;
    // Cleared before the pages are built, so a later call returns false. A call in another mission
    // leaves the flag set.
    Constants::isHoTutorial = false;
    auto& stage = platform::Runtime::current().stage();
    // The last one added lies on top and is read first.
    stage.addChild(platform::make<GemsKeysTutorial>(false, true));
    stage.addChild(platform::make<HintTutorial>(false, true));
    stage.addChild(platform::make<HoTutorial>(false, true));
    return true;
}

}  // namespace FirstSceneTutorials
