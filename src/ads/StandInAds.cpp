/*
 * Configures a simulated advertisement network from the settings and registers it as the mediation
 * service. Its Shown notice puts a StandInAdScreen on the stage, and that screen's answer goes
 * back to the network through finishShow(), which closes the loop.
 */
#include "ads/StandInAds.h"

#include <charconv>

#include "ads/StandInAdScreen.h"
#include "core/Settings.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Runtime.h"

using platform::AdKind;
using platform::AdNotice;
using platform::SimulatedAdNetwork;

// The whole text must be a number in range: "12" gives 12, while "", "12s", " 7", "-3" and "31"
// all give the default of 5.
unsigned StandInAds::secondsFrom(const std::string& setting) {
    unsigned seconds = 0;
    const auto [end, error] = std::from_chars(setting.data(), setting.data() + setting.size(), seconds);
    if (error != std::errc() || end != setting.data() + setting.size() || seconds < 1 || seconds > 30)
        return kDefaultSeconds;
    return seconds;
}

std::shared_ptr<SimulatedAdNetwork> StandInAds::install(platform::Runtime& runtime) {
    auto network = std::make_shared<SimulatedAdNetwork>(runtime.clock());
    network->setFetchAnswer(AdKind::Rewarded, Settings::get(REWARDED_SETTING) != "unavailable");
    network->setFetchAnswer(AdKind::Interstitial, Settings::get(INTERSTITIAL_SETTING) != "unavailable");
    const std::string outcome = Settings::get(OUTCOME_SETTING);
    // "failed" makes every kind of show fail at once. "incomplete" still runs the screen, but the
    // result is reported as not watched even when the countdown reaches its end. Other words
    // behave like "completed".
    const bool fails = outcome == "failed";
    const bool watched = outcome != "incomplete";
    for (AdKind kind : {AdKind::Rewarded, AdKind::Interstitial, AdKind::Video})
        network->setShowOutcome(
            kind, fails ? SimulatedAdNetwork::Outcome::ShowFailed : SimulatedAdNetwork::Outcome::Hold);
    const unsigned seconds = secondsFrom(Settings::get(SECONDS_SETTING));

    // A held show is the screen's until its countdown ends or it is skipped.
    std::weak_ptr<SimulatedAdNetwork> weak = network;
    network->subscribe([weak, seconds, watched](const platform::AdEvent& event) {
        auto net = weak.lock();
        if (!net || event.notice != AdNotice::Shown || !net->isShowing()) return;
        auto screen = platform::make<StandInAdScreen>(seconds, event.kind == AdKind::Rewarded,
                                                      [weak, watched](bool toEnd) {
                                                          if (auto alive = weak.lock())
                                                              alive->finishShow(toEnd && watched);
                                                      });
        platform::Runtime::current().stage().addChild(screen);
    });
    platform::setAdMediation(network);
    return network;
}
