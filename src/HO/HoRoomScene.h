#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "HO/LayoutDocs.h"
#include "core/Constants.h"
#include "core/HoType.h"
#include "display/LeafsManager.h"
#include "display/RainManager.h"
#include "hoengine/BaseHO.h"
#include "hoengine/SpyGlassHoScenes.h"

// What every hidden-object room class does, open (over BaseHO) or seen through the torch (over
// SpyGlassHoScenes): it picks one of its room's layouts, has the engine build it, starts the
// room's weather, and, seen through the torch, lays the cover, its opening and the torch over it.
//
// The layout: a frenzy play takes the frenzy layout and draws nothing; every other mode, and a
// frenzy in a room without one, flips a coin between layouts 1 and 2; a room of one layout builds
// it without a draw. The draws of a play come in this order: the flip, one per gem spot as the
// room is built, then the wanted list once the room is on the stage.
//
// The weather: snow in rooms 1 and 4, a spawner of each play's own that the engine's teardown
// stops; rain in rooms 3 and 8, which the rain service ends when the room leaves the stage. The
// rain starts as the room is built, so its drops, which come later, fall over the torch's cover.
template <class Base, int N>
class HoRoomScene : public Base {
    static_assert(std::is_base_of_v<BaseHO, Base>);

public:
    static constexpr int kRoom = N;
    static constexpr bool kSpyglass = std::is_base_of_v<SpyGlassHoScenes, Base>;

    HoRoomScene() { this->name = "scenaHO_" + std::to_string(N); }

    // Everything the build calls into is in effect by now: the room is built here, not in the
    // constructor.
    void init() override {
        Base::init();
        if (Constants::HO_TYPE == HoType::FRENZY && LayoutDocs::has(N, LayoutDocs::FRENZY))
            createXml3();
        else if (!LayoutDocs::has(N, 2) || Constants::getRandom(0, 1) == 0)
            createXml();
        else
            createXml2();
        this->createScene();
        if constexpr (kSpyglass) {
            this->_zaslona = this->library().create("zaslona_pochodnia");
            this->_maska = this->library().create("maska");
            this->_luneta = this->library().create("pochodnia");
            this->addSpyGlass();
        }
    }

protected:
    void createXml() { this->_xmlA = LayoutDocs::get(N, 1, kSpyglass); }
    void createXml2() { this->_xmlA = LayoutDocs::get(N, 2, kSpyglass); }
    void createXml3() { this->_xmlA = LayoutDocs::get(N, LayoutDocs::FRENZY, kSpyglass); }

    void graphicsAdded() override {
        Base::graphicsAdded();
        this->prepareFishBall();
        if constexpr (N == 1 || N == 4) this->leafs = platform::make<LeafsManager>(true);
        if constexpr (N == 3 || N == 8)
            RainManager::instance()->initRain(this->template self<platform::DisplayObjectContainer>());
    }
};
