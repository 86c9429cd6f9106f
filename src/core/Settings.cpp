/*
 * Gathers text settings from JSON into one table and hands them out by key. load merges the
 * assets' file first and the record store's second, so a key in both takes the later value. It
 * then copies three values into Constants; a later set or mergeText changes the table but not
 * those copies.
 */
#include "core/Settings.h"

#include <nlohmann/json.hpp>

#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/files/AssetFiles.h"

std::map<std::string, std::string>& Settings::values() {
    static std::map<std::string, std::string> table;
    return table;
}

void Settings::mergeText(const std::string& text) {
    // With exceptions turned off, bad JSON parses to a discarded value, which is no object either,
    // so it leaves by the same exit as an array or a number.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        platform::log("Settings: a settings file is not a JSON object; ignored");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        if (value.is_string()) values()[key] = value.get<std::string>();
    }
}

void Settings::load() {
    auto& runtime = platform::Runtime::current();
    if (runtime.assets()) {
        if (auto text = runtime.assets()->read(FILE)) mergeText(*text);
    }
    if (auto text = runtime.records().read(FILE)) mergeText(*text);
    Constants::ANDROID_APP_ID = get("ANDROID_APP_ID");
    Constants::ANDROID_APP_SIGNATURE = get("ANDROID_APP_SIGNATURE");
    Constants::FLURRY_ANDROID_KEY = get("FLURRY_ANDROID_KEY");
}

std::string Settings::get(const std::string& key) {
    auto it = values().find(key);
    return it == values().end() ? std::string() : it->second;
}

void Settings::set(const std::string& key, std::string value) { values()[key] = std::move(value); }

void Settings::clear() { values().clear(); }
