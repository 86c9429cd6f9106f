// The save record as the game reads it at start-up: whatever the file holds, reading never
// crashes, and a record the game takes in writes out as a text that reads back as itself.
#include <memory>

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/SaveData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/storage/RecordStore.h"
#include "support/HeadlessStage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz_support::quietLog();
    const std::string text = fuzz_support::textOf(data, size);
    testing_support::HeadlessStage h;
    Constants::resetRunValues();

    // Load, write, load again: the second text is the first.
    if (auto info = SaveData::fromText(text)) {
        const std::string written = SaveData::toText(*info);
        auto again = SaveData::fromText(written);
        if (!again) fuzz_support::fault("a record the game took in does not read back: " + written);
        const std::string rewritten = SaveData::toText(*again);
        if (rewritten != written)
            fuzz_support::fault("a record reads back changed:\n" + written + "\n" + rewritten);
    }

    // The same text as the record in storage, as the game meets it at start-up.
    auto& store = static_cast<platform::MemoryRecordStore&>(h.runtime().records());
    store.put(SaveData::recordName(), text);
    SaveData::loadData();
    Constants::resetRunValues();
    return 0;
}
