#pragma once
#include <any>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "display/BaseScene.h"

// The base of the mini-games (card memory, pair memory, find the differences, the swap puzzle).
// It reads its layout document with a reader of its own, smaller than the general one: it builds
// "g", "sb_btn", "p", "bd" and "main_btn", attaches each at once (to the screen, or to the layer
// the asset names), places by position and scale only (opacity and rotation are the games' own),
// and hands every other type to unknownType(), where each game builds its cards and pieces.
//
// It also holds the one rule every mini-game shares: a play ends once. Whichever of its
// SCENE_FINISHED and the level clock's TIME_END comes first ends the play, and the game never
// posts SCENE_FINISHED after that.
class BaseMiniGame : public BaseScene {
public:
    // A point of the table: a "p" asset's point, or a game's card cell with its rotation.
    struct ResolvedPos {
        double x = 0;
        double y = 0;
        double rot = 0;
    };

    // Fades `object` to `alpha` over `hideTime` seconds after `delay` seconds (quadratic out),
    // alongside its other tweens; with `autoRemove`, detaches it at the end if it is still attached.
    void alphaTween(const std::shared_ptr<platform::DisplayObject>& object, double alpha = 0,
                    double hideTime = 0.5, double delay = 0, bool autoRemove = true);

    // True once the play has ended, by a finish or by the time running out.
    bool playEnded() const { return _playEnded; }

    void destroy() override;

protected:
    BaseMiniGame();

    // Builds `_xmlA` once, then graphicsAdded(); the level sets `_xmlA` first (its prepareXml).
    void createScene() override;
    void graphicsAdded() override;

    // Posts SCENE_FINISHED with `payload` (or none), unless the play has already ended; true when
    // it did. Every finish of a mini-game goes through here.
    bool postSceneFinished(std::any payload = {});
    // Runs once when the play ends, by a finish or by the clock: a game stops its own countdown
    // here, so that no TIME_END follows its finish.
    virtual void onPlayEnded() {}

    std::vector<std::shared_ptr<platform::DisplayObject>> _partsArr;
    std::vector<ResolvedPos> _resolvedPosArr;

private:
    void buildAsset(const pugi::xml_node& asset);
    void buildMainBtn();
    bool buildFromSymbol(const std::string& type);
    // Where an object of the current asset goes: the named layer, else the screen.
    platform::DisplayObjectContainer& holder();
    void onTimeEnd(class CustomEvents& e);

    pugi::xml_document _document;  // `ob` points into it
    bool _sceneBuilt = false;
    bool _playEnded = false;
};
