#pragma once
#include <string>

// One game of the catalogue, as the catalogue file gives it.
struct AdMorvaneData {
    std::string platform;
    bool isActive = false;
    std::string gameTitle;
    std::string gameType;
    std::string gameGraphicName;
    std::string playButtonGraphicName;
    std::string gameUrl;
};
