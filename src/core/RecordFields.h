#pragma once
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <string>

// One object of the save record, read field by field: a field that is missing or of the wrong
// kind leaves the value it is given (its default) as it is and is named in the log, and the rest
// is read on, so one bad field never costs the player the rest of the progress.
class RecordFields {
public:
    // A field that records of an earlier build do not have: its absence is not logged.
    enum class Missing { Logged, Quiet };

    // `where` names the object in the log ("sceneInfo[3][2]"; empty for the record itself).
    RecordFields(const nlohmann::json& object, std::string where);

    // Whether the object is one of this kind (its "type" tag); if not, logged.
    bool isA(const char* type) const;

    void flag(const char* name, bool& into) const;
    // A count, whole, held within 0 .. max.
    void count(const char* name, uint32_t& into, uint32_t max = std::numeric_limits<uint32_t>::max(),
               Missing missing = Missing::Logged) const;
    void number(const char* name, double& into) const;
    // A whole number held within min .. max.
    void whole(const char* name, int32_t& into, int32_t min, int32_t max) const;
    // The field if it is a list, else nullptr (logged).
    const nlohmann::json* list(const char* name) const;
    // The field if it is there (else nullptr, logged unless quiet).
    const nlohmann::json* find(const char* name, Missing missing = Missing::Logged) const;

    // The log line of a bad field (or of the object itself with an empty name).
    void bad(const std::string& name, const std::string& problem) const;
    std::string at(const std::string& name) const;

    // A count out of any number (fractions cut, below 0 is 0, over max is max); false for
    // anything else.
    static bool countOf(const nlohmann::json& value, uint32_t& into,
                        uint32_t max = std::numeric_limits<uint32_t>::max());

private:
    const nlohmann::json& _object;
    std::string _where;
};
