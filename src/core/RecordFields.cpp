/*
 * Reads single fields out of one JSON object into variables that already hold their defaults. The
 * typed readers look a field up through find, check its kind and write the target only when it
 * fits; failures go through bad, which logs the path built by at.
 */
#include "core/RecordFields.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

using nlohmann::json;

// Only a reference to the object is kept, so the JSON must outlive this reader.
RecordFields::RecordFields(const json& object, std::string where)
    : _object(object), _where(std::move(where)) {}

// With "sceneInfo[3][2]" as the place, "starsNum" becomes "sceneInfo[3][2].starsNum".
std::string RecordFields::at(const std::string& name) const {
    if (_where.empty()) return name;
    return name.empty() ? _where : _where + "." + name;
}

void RecordFields::bad(const std::string& name, const std::string& problem) const {
    platform::log("SaveData: ", at(name), " ", problem, "; it takes its default");
}

bool RecordFields::isA(const char* type) const {
    auto tag = _object.is_object() ? _object.find("type") : _object.end();
    if (_object.is_object() && tag != _object.end() && *tag == type) return true;
    bad("", std::string("is not a ") + type);
    return false;
}

const json* RecordFields::find(const char* name, Missing missing) const {
    if (_object.is_object()) {
        auto it = _object.find(name);
        if (it != _object.end()) return &*it;
    }
    if (missing == Missing::Logged) bad(name, "is missing");
    return nullptr;
}

void RecordFields::flag(const char* name, bool& into) const {
    const json* v = find(name);
    if (!v) return;
    if (v->is_boolean())
        into = v->get<bool>();
    else
        bad(name, "is not a flag");
}

bool RecordFields::countOf(const json& v, uint32_t& into, uint32_t max) {
    if (!v.is_number()) return false;
    const double d = std::trunc(v.get<double>());
    if (std::isnan(d)) return false;
    // Limits are compared before the cast, since converting an out-of-range double is undefined.
    // With max 3, 2.9 gives 2, -5 gives 0 and 7 gives 3.
    into = d <= 0 ? 0 : d >= max ? max : static_cast<uint32_t>(d);
    return true;
}

void RecordFields::count(const char* name, uint32_t& into, uint32_t max, Missing missing) const {
    const json* v = find(name, missing);
    if (v && !countOf(*v, into, max)) bad(name, "is not a count");
}

void RecordFields::number(const char* name, double& into) const {
    const json* v = find(name);
    if (!v) return;
    if (v->is_number() && std::isfinite(v->get<double>()))
        into = v->get<double>();
    else
        bad(name, "is not a number");
}

void RecordFields::whole(const char* name, int32_t& into, int32_t min, int32_t max) const {
    const json* v = find(name);
    if (!v) return;
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
        bad(name, "is not a number");
        return;
    }
    // Clamping happens in double, which holds every int32_t exactly, so the cast cannot overflow.
    into = static_cast<int32_t>(std::clamp<double>(std::trunc(v->get<double>()), min, max));
}

const json* RecordFields::list(const char* name) const {
    const json* v = find(name);
    if (v && !v->is_array()) {
        bad(name, "is not a list");
        return nullptr;
    }
    return v;
}
