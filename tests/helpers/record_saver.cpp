// A game that does nothing but save: it takes the record folder as the game does (its lock, its
// leftovers cleared), loads the player's record, then saves it again and again, each time with
// the next number in its stamp, and says on its output what it found and each save it finished:
//   "start N owner" or "start N refused"   (N: the stamp loaded, -1 for none)
//   "saved N"                              (the record with stamp N is on the disk)
//   "refused"                              (a save this process was kept from making)
// The kill test runs it and kills it at random points. A saver's numbers are all OFFSET modulo
// STEP (arguments 2 and 3), so two savers of one folder write numbers that tell them apart.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/SaveData.h"
#include "platform/core/Log.h"
#include "platform/storage/LocalStorage.h"
#include "support/HeadlessStage.h"

namespace {

void say(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(STDOUT_FILENO, text.data(), text.size()) != ssize_t(text.size())) std::_Exit(3);
}

// A record of some size, so that a kill can fall in the middle of writing it.
GameInfo filled() {
    GameInfo g;
    for (auto& mission : g.sceneInfo)
        for (auto& slot : mission) {
            slot.isEnable = true;
            slot.starsNum = 2;
        }
    g.restoreCounters({30, 40, 77, 3, 4, 5, 6, 7});
    return g;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || std::atoll(argv[2]) < 1) {
        std::fprintf(stderr, "usage: record_saver FOLDER STEP OFFSET\n");
        return 2;
    }
    const long long step = std::atoll(argv[2]), offset = std::atoll(argv[3]);
    // The next number after `n` that is this saver's.
    auto next = [&](long long n) {
        long long m = n + 1;
        while (((m % step) + step) % step != offset % step) ++m;
        return m;
    };
    platform::setLogSink([](const std::string&) {});
    testing_support::HeadlessStage h;
    Constants::resetRunValues();
    auto store = platform::LocalStorage::forFolder(argv[1]);
    h.runtime().setRecords(store);
    auto loaded = SaveData::loadData();
    const bool owner = store->refusal() == platform::WriteProblem::None;
    long long stamp = loaded ? (long long)loaded->timeShutDown : -1;
    say("start " + std::to_string(stamp) + (owner ? " owner" : " refused"));
    GameInfo info = loaded ? *loaded : filled();
    for (;;) {
        if (!SaveData::saveData(info, double(next(stamp)))) {
            if (owner) return 1;  // an owner's save must never fail here
            say("refused");
            continue;
        }
        stamp = next(stamp);
        say("saved " + std::to_string(stamp));
    }
}
