#pragma once
#include <string>

// Where the cross-promotion catalogue and its pictures live: on the catalogue server (its address
// is a setting, a folder ending in "/AdMorvane/") or, offline, in the assets' own copy.
struct AdMorvaneConstants {
    static inline const std::string AD_MORVANE_SERVER_URL = "adMorvaneCatalogueUrl";  // the setting
    static inline const std::string RESOURCES_PATH = "Resources/";
    static inline const std::string AD_MORVANE_DATA_PATH = "adMorvane/";
    static inline const std::string CONFIGURATION_FILE = "AdMorvaneConfiguration.json";
    static constexpr long long MONITOR_INTERVAL_MS = 30000;
};
