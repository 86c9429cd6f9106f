// settings.json, the shipped one and the player's: any text merges without a crash, and every
// value it gives reads back as it was merged.
#include <nlohmann/json.hpp>

#include "core/Settings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz_support::quietLog();
    const std::string text = fuzz_support::textOf(data, size);
    Settings::clear();
    Settings::mergeText(text);
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_object()) {
        for (const auto& [key, value] : document.items()) {
            if (value.is_string() && Settings::get(key) != value.get<std::string>())
                fuzz_support::fault("the setting " + key + " does not read back");
        }
    }
    Settings::clear();
    return 0;
}
