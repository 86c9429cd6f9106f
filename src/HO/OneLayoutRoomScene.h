#pragma once
#include "HO/HoRoomScene.h"

// A room of one layout: it builds that layout in every play mode, with no coin flip, so the
// draws of a play start with the gem spots. The rest is every room's (HoRoomScene).
template <class Base, int N>
class OneLayoutRoomScene : public HoRoomScene<Base, N> {
public:
    void init() override {
        Base::init();
        this->createXml();
        this->createScene();
        if constexpr (HoRoomScene<Base, N>::kSpyglass) {
            this->_zaslona = this->library().create("zaslona_pochodnia");
            this->_maska = this->library().create("maska");
            this->_luneta = this->library().create("pochodnia");
            this->addSpyGlass();
        }
    }
};
