#pragma once
#include <string>

// The one place the game reports analytics through. It sends nothing anywhere: every operation
// returns at once, whenever and however often it is called.
class FlurryManager {
public:
    FlurryManager() = delete;

    static inline const std::string LEVEL_COMPLETE = "levelCompleteSuccess";
    static inline const std::string LEVEL_FAIL = "levelCompleteFail";
    static inline const std::string DO_NOT_ACCEPT_REWARDED_VIDEO = "do_not_accept_rewarded_video";
    static inline const std::string ACCEPT_REWARDED_VIDEO = "accept_rewarded_video";

    static inline bool inited = false;

    static void init() {}
    static void close() {}
    static void logEvent(const std::string&) {}
    static void logError(const std::string&, const std::string&) {}
    static void startTimedEvent(const std::string&) {}
    static void endTimedEvent(const std::string&) {}
    static void log_level_complete(int levelId, int energy, int hints, int time) {
        (void)levelId, (void)energy, (void)hints, (void)time;
    }
    static void log_level_fail(int levelId) { (void)levelId; }
};
