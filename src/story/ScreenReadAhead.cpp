/*
 * Collects the names of pictures that coming screens will need and passes them to the library. The
 * lists build on one another: the mission map's is the base of both the big map's and the play's,
 * so a name added there reaches all three. Only read hands names to the library; the other
 * functions just return them.
 */
#include "story/ScreenReadAhead.h"

#include <charconv>

#include <algorithm>

#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/IRoomLayouts.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Runtime.h"
#include "story/MapaQuest.h"

// "ho_12" becomes "deco_12_0". A name without the "ho_" prefix gives an empty text.
std::string ScreenReadAhead::backdropFor(const std::string& pictureButton) {
    if (!pictureButton.starts_with("ho_")) return {};
    return "deco_" + pictureButton.substr(3) + "_0";
}

// The whole text must be a number: "7" is looked up, "7b" gives an empty list. So does a registry
// that yields no object offering IRoomLayouts.
std::vector<std::string> ScreenReadAhead::roomPictures(const std::string& room) {
    int number = 0;
    const auto [end, error] = std::from_chars(room.data(), room.data() + room.size(), number);
    if (error != std::errc() || end != room.data() + room.size()) return {};
    auto made = platform::ClassRegistry::instance().create(IRoomLayouts::kClassName);
    auto* layouts = dynamic_cast<IRoomLayouts*>(made.get());
    if (!layouts) return {};
    std::vector<std::string> pictures = layouts->pictures(number);
    // The torch pictures join only when the room has pictures and a matching class is registered,
    // for room "7" under "HO.SceneHO_7_hide".
    if (!pictures.empty() && platform::ClassRegistry::instance().has("HO.SceneHO_" + room + "_hide")) {
        for (const char* torch : {"zaslona_pochodnia_art", "pochodnia_art", "maska_art"}) pictures.push_back(torch);
    }
    return pictures;
}

std::vector<std::string> ScreenReadAhead::missionMapPictures() {
    const auto info = GameManager::instance().gameInfo();
    // Without game info mission 0 is assumed, and a number past the last slot is held to that
    // slot, so poolFor gets a number within the slots.
    const unsigned mission = info ? std::min<uint32_t>(info->currentMission(), GameInfo::kMissionSlots - 1) : 0;
    std::vector<std::string> pictures = {"mapQuest_bg", "pattern_1",  "pattern_2",
                                         "pattern_3",   "stagePaper", "panelBg"};
    for (const auto& picture : MapaQuest::poolFor(mission)) pictures.push_back(picture);
    return pictures;
}

std::vector<std::string> ScreenReadAhead::bigMapPictures() {
    return {"bigStoryMapBg"};
}

std::vector<std::string> ScreenReadAhead::missionMapFromBigMap() {
    std::vector<std::string> pictures = missionMapPictures();
    pictures.push_back("tutorial_bg");
    return pictures;
}

// Takes its own copy of the backdrops, so a list the caller keeps is not extended.
std::vector<std::string> ScreenReadAhead::missionMapAhead(std::vector<std::string> backdrops) {
    backdrops.push_back("popUpBg");
    return backdrops;
}

std::vector<std::string> ScreenReadAhead::roomWindowPictures() {
    return {"panel_deco_art", "panelBg", "tutorial_bg", "tutHoIcon", "paper"};
}

std::vector<std::string> ScreenReadAhead::playPictures() {
    std::vector<std::string> pictures = missionMapPictures();
    // The names can be moved because the returned list is a temporary that lasts through the loop.
    // Repeats are kept: "panelBg" comes from both lists.
    for (auto& picture : roomWindowPictures()) pictures.push_back(std::move(picture));
    // The pause window's, then the gift and result windows'.
    for (const char* picture : {"main_deco_bg", "foto", "popUpBg", "dialog_deco_bg"})
        pictures.push_back(picture);
    return pictures;
}

void ScreenReadAhead::read(const std::vector<std::string>& pictures) {
    platform::Runtime::current().library().readAhead(pictures);
}
