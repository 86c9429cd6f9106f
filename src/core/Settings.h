#pragma once
#include <map>
#include <string>

// Identifiers, keys and outside addresses (ad mediation, analytics, store pages, the catalogue and
// newsletter servers): read at start-up from the assets' settings.json, overridden key by key by a
// settings.json in the player's folder. Never in code and never logged; a missing value is empty
// and turns its feature off quietly.
class Settings {
public:
    static inline const std::string FILE = "settings.json";

    // Reads both files (a missing or malformed one counts as empty) and fills the Constants keys.
    static void load();
    // Merges one JSON object of text values; anything else in it is ignored.
    static void mergeText(const std::string& json);
    static std::string get(const std::string& key);
    static void set(const std::string& key, std::string value);
    static void clear();

private:
    static std::map<std::string, std::string>& values();
};
