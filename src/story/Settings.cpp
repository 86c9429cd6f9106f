/*
 * Builds a small screen of two switches and a menu button from an XML layout and keeps the
 * switches in step with the flags in Constants. On opening, the flags choose each clip's frame;
 * from then on a press reads the clip's frame, flips it and writes the flag back. The menu press
 * is passed on through the event bus, after which the screen destroys itself.
 */
#include "story/Settings.h"

#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/Sounds.h"
#include "display/Text.h"
#include "platform/core/ClassRegistry.h"
#include "platform/display/MovieClip.h"

namespace story {

namespace {
// The button names here are the ones `btnClick` compares and `init` looks up, so they must change
// together. Each row is spread over three places: the music switch at y 206 has its plate at y 208
// and its label at y 224 in `addLabels`.
const char* const kLayout = R"(<data>
  <asset type="bd" name="msg_deco" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="mc_btn" name="MusicBtn" btnName="MusicBtn" pX="600" pY="206" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="mc_btn" name="SoundBtn" btnName="SoundBtn" pX="617" pY="280" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="btn_common_menu" btnName="btn_common_menu" pX="570" pY="351" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="g" name="deco" pX="457" pY="208" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="g" name="deco" pX="457" pY="281" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="g" name="deco" pX="457" pY="353" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";

constexpr int kOn = 1, kOff = 2;

// Exists for its constructor, which registers the class under the name "Settings".
[[maybe_unused]] const platform::RegisterClass<Settings> kRegistered("Settings");
}  // namespace

Settings::Settings() {
    name = "Settings";
    _xmlA = kLayout;
}

void Settings::init() {
    BaseScene::init();
    createScene();
    // Gives null when the name is missing or is no movie clip; the code that uses the switches
    // tests for that.
    auto clip = [this](const char* key) {
        auto found = _graphDic.find(key);
        return found == _graphDic.end() ? nullptr
                                        : std::dynamic_pointer_cast<platform::MovieClip>(found->second);
    };
    _musicBtn = clip("MusicBtn");
    _soundBtn = clip("SoundBtn");
    tf_1 = platform::make<Text>("Settings", "BelweLtBt", 60, 337, 0xB12C32, "center");
    tf_1->setPosition(424, 78);
    addChild(tf_1);
    addLabels();
    initSettings();
}

// What each row is for, in the player's language: on the plates beside the switches, and on the
// menu button, which the pointer still reaches through its label.
void Settings::addLabels() {
    struct Label {
        const char* text;
        double x, y;
        unsigned size, width;
    };
    for (const Label& l : {Label{"Music", 503, 224, 18, 72}, Label{"Sounds", 503, 297, 18, 72},
                           Label{"menu", 570, 366, 22, 200}}) {
        auto label =
            platform::make<Text>(l.text, "_FrizQuadrataBold", l.size, l.width, 0xFFFFCC, "center", true);
        label->setPosition(l.x, l.y);
        label->mouseEnabled = false;
        addChild(label);
        _labels.push_back(label);
    }
}

void Settings::initSettings() {
    if (_musicBtn) _musicBtn->gotoAndStop(Constants::IS_SOUND ? kOn : kOff);
    if (_soundBtn) _soundBtn->gotoAndStop(Constants::IS_SFX ? kOn : kOff);
}

// The frame shown, not the flag, decides which way a switch turns. A missing sound object skips
// only the sound call: flag and frame still change.
void Settings::btnClick(platform::MouseEvent& click) {
    platform::DisplayObject* symbol = click.currentObject();
    if (!symbol) return;
    auto sounds = Sounds::_sound();
    if (symbol->name == "MusicBtn" && _musicBtn) {
        // Only the game music: the menu's own keeps playing.
        if (_musicBtn->currentFrame() == kOn) {
            if (sounds) sounds->stopSound("muza");
            Constants::IS_SOUND = false;
            _musicBtn->gotoAndStop(kOff);
        } else {
            Constants::IS_SOUND = true;
            if (sounds) sounds->playSound("muza", Sounds::kMusicVolume, 0, 9999);
            _musicBtn->gotoAndStop(kOn);
        }
    } else if (symbol->name == "SoundBtn" && _soundBtn) {
        const bool on = _soundBtn->currentFrame() != kOn;
        Constants::IS_SFX = on;
        _soundBtn->gotoAndStop(on ? kOn : kOff);
    } else if (symbol->name == "btn_common_menu") {
        auto keep = self<Settings>();  // a handler may take the screen off the root container
        // Posted before the screen closes, so handlers get a button that is still part of it. If a
        // handler has already destroyed the screen, the `destroy` below returns at once.
        EventManager::instance().post(
            CustomEvents::BUTTON_CLICKED,
            std::static_pointer_cast<platform::DisplayObject>(symbol->shared_from_this()));
        destroy();
    }
}

// Can be called twice, as a menu press may do. The references to the children are dropped before
// the base class tears the screen down.
void Settings::destroy() {
    if (destroyed()) return;
    _musicBtn.reset();
    _soundBtn.reset();
    tf_1.reset();
    _labels.clear();
    BaseScene::destroy();
}

}  // namespace story
