#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/display/Filters.h"

// Checks on what the catalogue file says: it comes from a server, so every name and address in
// it is outside input.
class AdMorvaneUtils {
public:
    // "active" compares loosely with 0: 0, false, "" and numeric-zero texts are active.
    static bool isActiveValue(const nlohmann::json& value);
    // A picture name that stays in its folder: a plain file name ending in .png, .jpg or .jpeg.
    static bool isSafeGraphicName(const std::string& name);
    // A platform folder name: letters, digits, '_' and '-'.
    static bool isSafePlatformName(const std::string& name);
    // True when the text holds no web address: the game is one of ours to call, not a store page.
    static bool checkIfGameUrlIsExternalFunction(const std::string& url);
    // Whether a store address may go to the browser: the whole text one https address with a
    // dotted host, no user part, no spaces or control characters, at most 2 KB.
    static bool isOpenableStoreUrl(const std::string& url);
    // A server base the game may fetch from: https, or http on this machine only.
    static bool isAllowedServerBase(const std::string& url);
    // This game's own identifier, so the catalogue does not advertise it.
    static std::string getAppId();
    // The grey of a disabled button.
    static platform::ColorMatrixFilter grayFilter();
};
