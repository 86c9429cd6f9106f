#pragma once
#include <array>
#include <memory>

#include "core/CustomEvents.h"
#include "platform/display/Geometry.h"
#include "platform/input/MouseEvent.h"
#include "story/BaseMap.h"

class GemsInfo;
class KeysInfo;
namespace platform {
class MovieClip;
}

// The big map of the story: the 55 missions along a winding road, open up to the highest one
// reached, a ring on the newest, eight chapter photos that turn as the story goes on, star marks
// on the key missions and the gem and key counters. Tapping an open mission enters it through the
// story controller; a key mission whose door is still shut opens the door window first, and the
// map carries out the payment the window posts.
class StoryBigMap : public BaseMap {
public:
    static constexpr unsigned kMissions = 55;
    static constexpr unsigned kLastMission = kMissions - 1;
    static constexpr uint32_t kCounterColour = 0x2B1208;
    // Where each mission's button stands on the map (its top-left corner).
    static const std::array<platform::Point, kMissions> kMissionPositions;
    // Lower than the other maps, so that the top row of mission marks (y 69 on the map) stays on
    // the stage as well as the bottom row (y 604, 40 high).
    static constexpr double kBigMapY = -64;

    StoryBigMap();
    void init() override;
    double shownY() const override { return kBigMapY; }
    void destroy() override;

    const std::shared_ptr<GemsInfo>& gemsInfo() const { return _gemsInfo; }
    const std::shared_ptr<KeysInfo>& keysInfo() const { return _keysInfo; }
    const std::shared_ptr<platform::MovieClip>& explosion() const { return _explosion; }
    // The chapters shown done for a current mission.
    static unsigned finishedChapters(unsigned currentMission);

protected:
    void prepareMainBtn() override;
    void graphicsAdded() override;
    void setMapLeveLComplete() override;

private:
    void setActiveBtns();
    void addRing();
    void animateChapter(const PhotoPair& pair);
    void addCounters();
    void onEnterGameBtnClick(platform::MouseEvent& e);
    void onBtnClicked(CustomEvents& e);
    void goToThisMission(unsigned mission);
    unsigned checkTotalStars(unsigned mission) const;
    unsigned lastOpenMission() const;

    std::shared_ptr<GemsInfo> _gemsInfo;
    std::shared_ptr<KeysInfo> _keysInfo;
    std::shared_ptr<platform::MovieClip> _explosion;
};
