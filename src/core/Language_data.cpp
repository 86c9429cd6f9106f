/*
 * Loads the game's texts for one language into a lookup table and then lets the start-up go on.
 * init() publishes the object, picks the column and starts the read. Success and failure both end
 * in finish(), which releases the loader and runs the callback once. Lookups fold the identifier's
 * case the same way the table was filled, so both sides must keep using the same key function.
 */
#include "core/Language_data.h"

#include <array>
#include <pugixml.hpp>
#include <utility>

#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "core/LoadManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Unicode.h"

namespace {

// The runtime holds the current table, so every run starts fresh.
std::shared_ptr<Language_data>& current() {
    // Returned by reference, so init() can replace the table held there.
    return platform::Runtime::current().slot<Language_data, std::shared_ptr<Language_data>>();
}

struct Column {
    std::string_view language;
    std::string_view column;
};

// The file also has "sv-SE", which the game never shows.
constexpr std::array<Column, 9> kColumns = {{{"nl", "nl-NL"},
                                             {"fr", "fr-FR"},
                                             {"de", "de-DE"},
                                             {"es", "es-ES"},
                                             {"pt", "pt-PT"},
                                             {"it", "it-IT"},
                                             {"pl", "pl-PL"},
                                             {"ru", "ru-RU"},
                                             {"tr", "tr-TR"}}};
constexpr std::string_view kDefaultColumn = "en-US";

// The text of an element: its character data, plain or CDATA, in document order.
std::string textOf(const pugi::xml_node& element) {
    std::string text;
    for (const pugi::xml_node& part : element.children()) {
        // Comments and nested elements are skipped; split pieces of text are joined without a
        // separator.
        if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) text += part.value();
    }
    return text;
}

// Identifiers match in any case, by plain Unicode rules: a Turkish device must still find "Time:"
// under "time:".
std::string keyOf(std::string_view identifier) {
    return platform::unicode::toLower(identifier);
}

}  // namespace

Language_data::Language_data(Callback callback) : Language_data(std::move(callback), deviceLanguage()) {}

Language_data::Language_data(Callback callback, std::string deviceLanguage)
    : _callback(std::move(callback)), _deviceLanguage(std::move(deviceLanguage)) {}

void Language_data::init() {
    // Published before the read starts, so the callback can already reach this table through
    // instance().
    current() = self<Language_data>();
    _column = columnFor(_deviceLanguage);
    // Stored before the load, so the chosen column is known even when the file cannot be read.
    Constants::LANGUAGE = _column;
    loadLangXml();
}

std::shared_ptr<Language_data> Language_data::instance() {
    return current();
}

void Language_data::setDeviceLanguage(std::string code) {
    platform::Runtime::current().setDeviceLanguage(std::move(code));
}

std::string Language_data::deviceLanguage() { return platform::Runtime::current().deviceLanguage(); }

std::string Language_data::columnFor(std::string_view deviceLanguage) {
    std::string code;
    // Keeps what stands before the first "-" or "_", or the whole code when there is neither, and
    // lowers only A to Z, so the device's locale plays no part. "DE_at" becomes "de" and gives
    // "de-DE"; "sv-SE" becomes "sv", has no entry and gives "en-US".
    for (char c : deviceLanguage.substr(0, deviceLanguage.find_first_of("-_"))) {
        code += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    for (const Column& entry : kColumns) {
        if (entry.language == code) return std::string(entry.column);
    }
    return std::string(kDefaultColumn);
}

void Language_data::loadLangXml() {
    _loadManager = platform::make<LoadManager>();
    _loadManager->listen(CustomEvents::XML_LOADED, this, &Language_data::onXmlLoaded);
    _loadManager->listen(CustomEvents::LOAD_FAILED, this, &Language_data::onLoadFailed);
    _loadManager->loadXml(FILE);
}

void Language_data::onXmlLoaded(CustomEvents& e) {
    _loadManager->unlistenAll(this);
    // An event without a document leaves the table empty, but finish() still runs, so the start-up
    // does not hang.
    if (auto* document = e.dataAs<std::shared_ptr<pugi::xml_document>>(); document && *document) {
        _xml = *document;
        fillTable(*_xml);
    }
    finish();
}

void Language_data::onLoadFailed(CustomEvents&) {
    _loadManager->unlistenAll(this);
    platform::log("Language_data: no texts from ", FILE, "; identifiers are shown as they stand");
    finish();
}

void Language_data::fillTable(const pugi::xml_document& document) {
    const pugi::xml_node root = document.document_element();
    // A document without a root has an empty name and ends here too.
    if (std::string_view(root.name()) != "LocalisedText") {
        platform::log("Language_data: ", FILE, " has no LocalisedText root; no texts");
        return;
    }
    std::size_t unnamed = 0;
    for (const pugi::xml_node& item : root.children("textItem")) {
        const pugi::xml_attribute identifier = item.attribute("identifier");
        if (!identifier) {
            ++unnamed;
            continue;
        }
        const pugi::xml_node text = item.child(_column.c_str());
        // An item without this column is stored as empty text, which the lookup treats as missing.
        // A later duplicate therefore hides an earlier text even when it has none itself.
        _table[keyOf(identifier.value())] = text ? textOf(text) : std::string();  // a later item wins
    }
    if (unnamed > 0) platform::log("Language_data: ", unnamed, " items without an identifier in ", FILE);
}

void Language_data::finish() {
    // Guards the callback against a second run.
    if (_ready) return;
    _ready = true;
    _loadManager->destroy();  // read once, never again
    // Moved out and cleared before the call, so this object no longer holds on to what the
    // callback captured. The table is already marked ready when the callback runs.
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}

std::optional<std::string> Language_data::getCorrectLanguageText(const std::string& textId) const {
    const auto found = _table.find(keyOf(textId));
    // Empty text counts as no text, so the caller can tell it has nothing to show and choose its
    // own substitute.
    if (found == _table.end() || found->second.empty()) return std::nullopt;
    return found->second;
}
