/*
 * Turns manifest text into symbol definitions, refusing bad entries one at a time. read() parses
 * the document and hands the elements of its array to readEntry(), which fills a fresh
 * SymbolDefinition through the small field readers and passes on to readButton() or
 * readContainer() where the kind needs it. The readers answer with a Problem, and the first one
 * that is not empty goes straight back up to read(), which logs it and drops that symbol. Optional
 * keys that are absent leave the definition's own defaults standing.
 */
#include "platform/library/ManifestReader.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"

namespace platform {

namespace {

using nlohmann::json;

// Why an entry was refused; empty when it was read.
using Problem = std::string;

// An absent optional key leaves out untouched, and an optional value may be empty. A required one
// must be there and hold at least one character.
Problem readString(const json& entry, const char* key, std::string& out, bool required) {
    auto it = entry.find(key);
    if (it == entry.end()) return required ? std::string("no \"") + key + "\"" : Problem();
    if (!it->is_string()) return std::string("\"") + key + "\" is not a string";
    out = it->get<std::string>();
    if (required && out.empty()) return std::string("\"") + key + "\" is empty";
    return {};
}

Problem readCount(const json& entry, const char* key, int& out, int min, bool required) {
    auto it = entry.find(key);
    if (it == entry.end()) return required ? std::string("no \"") + key + "\"" : Problem();
    // The range is tested on the 64-bit value, before narrowing: 4294967297 is refused here, where
    // a cast to int first could have made it 1. A size written 64.0 is a floating-point number to
    // the parser and is refused too, while 64 passes.
    if (!it->is_number_integer() || it->get<int64_t>() < min || it->get<int64_t>() > 1'000'000) {
        return std::string("\"") + key + "\" is not a whole number of at least " + std::to_string(min);
    }
    out = static_cast<int>(it->get<int64_t>());
    return {};
}

Problem readNumber(const json& entry, const char* key, double& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return {};
    if (!it->is_number()) return std::string("\"") + key + "\" is not a number";
    out = it->get<double>();
    return {};
}

Problem readButton(const json& entry, SymbolDefinition& symbol) {
    auto it = entry.find("states");
    if (it == entry.end() || !it->is_object()) return "no \"states\" object";
    // The nested problem gets a prefix, so a missing up state reads: states: no "up". State names
    // are only read here, not looked up among the symbols.
    if (auto p = readString(*it, "up", symbol.upState, true); !p.empty()) return "states: " + p;
    if (auto p = readString(*it, "over", symbol.overState, false); !p.empty()) return "states: " + p;
    if (auto p = readString(*it, "down", symbol.downState, false); !p.empty()) return "states: " + p;
    if (auto p = readString(*it, "hit", symbol.hitState, false); !p.empty()) return "states: " + p;
    return {};
}

Problem readContainer(const json& entry, SymbolDefinition& symbol) {
    auto it = entry.find("parts");
    if (it == entry.end() || !it->is_array()) return "no \"parts\" array";
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& item = (*it)[i];
        // The index counts from 0. One bad part refuses the whole container, since the problem
        // returned here makes read() drop the entry; an empty array is accepted.
        const std::string where = "part " + std::to_string(i) + ": ";
        if (!item.is_object()) return where + "not an object";
        SymbolPart part;
        if (auto p = readString(item, "symbol", part.symbol, true); !p.empty()) return where + p;
        if (auto p = readNumber(item, "x", part.x); !p.empty()) return where + p;
        if (auto p = readNumber(item, "y", part.y); !p.empty()) return where + p;
        if (auto p = readString(item, "name", part.name, false); !p.empty()) return where + p;
        symbol.parts.push_back(std::move(part));
    }
    return {};
}

Problem readEntry(const json& entry, SymbolDefinition& symbol) {
    if (!entry.is_object()) return "not an object";
    // The name is read before anything else can fail, so that read() can put it in the log line
    // for a later problem.
    if (auto p = readString(entry, "name", symbol.name, true); !p.empty()) return p;
    std::string kind;
    if (auto p = readString(entry, "kind", kind, true); !p.empty()) return p;
    const auto parsed = symbolKindFromName(kind);
    if (!parsed) return "unknown kind \"" + kind + "\"";
    symbol.kind = *parsed;

    const bool picture = symbol.kind == SymbolKind::Picture;
    // Only a picture must state its size, at least 1 each way. For other kinds an absent size
    // stays 0, but one that is written must still be a whole number from 0 up.
    if (auto p = readCount(entry, "width", symbol.width, picture ? 1 : 0, picture); !p.empty()) return p;
    if (auto p = readCount(entry, "height", symbol.height, picture ? 1 : 0, picture); !p.empty()) return p;
    // Sounds and fonts are refused without a source; a picture or clip may leave it out and is
    // still read.
    const bool needsSource = !symbol.isDisplay();
    if (auto p = readString(entry, "source", symbol.source, needsSource); !p.empty()) return p;

    switch (symbol.kind) {
        case SymbolKind::Clip: {
            if (auto p = readCount(entry, "frames", symbol.frameCount, 1, true); !p.empty()) return p;
            auto loop = entry.find("loop");
            if (loop != entry.end()) {
                if (!loop->is_boolean()) return "\"loop\" is not true or false";
                symbol.loop = loop->get<bool>();
            }
            return {};
        }
        case SymbolKind::Button:
            return readButton(entry, symbol);
        case SymbolKind::Container:
            return readContainer(entry, symbol);
        default:
            return {};
    }
}

}  // namespace

std::optional<std::vector<SymbolDefinition>> ManifestReader::read(std::string_view text,
                                                                  std::string_view origin) {
    // With exceptions off, malformed text yields a discarded value instead of a throw, so this
    // must be tested before the document is used.
    const json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        log("Library: ", origin, " is not valid JSON");
        return std::nullopt;
    }
    auto symbols = document.is_object() ? document.find("symbols") : document.end();
    if (!document.is_object() || symbols == document.end() || !symbols->is_array()) {
        log("Library: ", origin, " has no \"symbols\" array");
        return std::nullopt;
    }
    std::vector<SymbolDefinition> out;
    out.reserve(symbols->size());
    for (std::size_t i = 0; i < symbols->size(); ++i) {
        // A new definition for each entry keeps half-read fields of a refused one from leaking
        // into the next.
        SymbolDefinition symbol;
        const Problem problem = readEntry((*symbols)[i], symbol);
        if (!problem.empty()) {
            log("Library: ", origin, ": entry ", i, symbol.name.empty() ? "" : " (" + symbol.name + ")", ": ",
                problem, "; skipped");
            continue;
        }
        // Order follows the manifest, and names are not compared here, so duplicates are passed on
        // to the caller.
        out.push_back(std::move(symbol));
    }
    return out;
}

}  // namespace platform
