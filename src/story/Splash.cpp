#include "story/Splash.h"

#include "platform/display/MovieClip.h"

namespace {
// The 600 x 300 clip in the middle of the stage.
const char* const kLayout = R"(<data>
  <asset type="mc" name="splash" pX="212" pY="150" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";
}  // namespace

Splash::Splash() {
    name = "Splash";
    _xmlA = kLayout;
}

void Splash::init() {
    BaseScene::init();
    createScene();
    // The builder leaves clips on their first frame; the splash plays through.
    const auto found = _graphDic.find("splash");
    if (found == _graphDic.end()) return;
    if (auto* clip = dynamic_cast<platform::MovieClip*>(found->second.get())) clip->gotoAndPlay(1);
}
