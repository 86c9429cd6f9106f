#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "core/BaseController.h"

// The endless match-three mode: level after level on the board of the story's levels, the goals
// and the time growing with the levels won (`matchThreeCount` of the record, saved with every
// win). The level file gives the pictures only. OK on the time-up window and MAP on the pause
// window go back to the menus: an expired board is never played on.
class MatchModeController : public BaseController {
public:
    static inline const std::string kName = "MatchModeController";

    void init() override;
    void destroy() override;
    void startHoScene(int dialogNum = -1) override;

    // Level n's goal list and time row, as the level file writes them.
    static nlohmann::json goalsFor(unsigned n);
    static nlohmann::json timeFor(unsigned n);
    bool playing() const { return _playing; }

protected:
    void btnClick(CustomEvents& e) override;
    void onSceneFinished(CustomEvents& e) override;
    void onTimeEnd(CustomEvents& e) override;

private:
    void onDataInited(CustomEvents& e);
    void onDataFailed(CustomEvents& e);
    void stopWaiting();
    void closePopUp();
    void backToMenus();
    bool _playing = false;
    bool _ended = false;
};
