#pragma once
#include <memory>
#include <string>

namespace platform {
class Runtime;
class SimulatedAdNetwork;
}  // namespace platform

// The advertisement service of a machine without a real one: the simulated network, set up from
// the settings and shown as StandInAdScreen over the whole stage. No traffic leaves the machine.
//   adStandInRewarded, adStandInInterstitial  "available" (default) or "unavailable"
//   adStandInOutcome                          "completed" (default), "incomplete" or "failed"
//   adStandInSeconds                          the length of a video, 1 to 30 (default 5)
class StandInAds {
public:
    static inline const std::string REWARDED_SETTING = "adStandInRewarded";
    static inline const std::string INTERSTITIAL_SETTING = "adStandInInterstitial";
    static inline const std::string OUTCOME_SETTING = "adStandInOutcome";
    static inline const std::string SECONDS_SETTING = "adStandInSeconds";
    static constexpr unsigned kDefaultSeconds = 5;

    // Makes the network the runtime's advertisement service; before the game starts.
    static std::shared_ptr<platform::SimulatedAdNetwork> install(platform::Runtime& runtime);
    static unsigned secondsFrom(const std::string& setting);
};
