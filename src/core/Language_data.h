#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Object.h"

class CustomEvents;
class LoadManager;

namespace pugi {
class xml_document;
}

// The game's texts in the device's language. Made once at start-up with the callback that goes
// on with the start-up: it picks the language column, stores it in Constants::LANGUAGE, reads
// "localisation/Items.xml" and runs the callback once the table is ready. A file that cannot be
// read or parsed gives an empty table and still runs the callback, so the game starts and shows
// identifiers as they stand.
class Language_data : public platform::Object {
public:
    using Callback = std::function<void()>;

    static inline const std::string FILE = "localisation/Items.xml";

    // Takes the device language given to setDeviceLanguage.
    explicit Language_data(Callback callback);
    Language_data(Callback callback, std::string deviceLanguage);
    void init() override;

    // The table made last in this run, or nullptr before start-up made one.
    static std::shared_ptr<Language_data> instance();

    // The device's language as a two-letter code ("de"; "pt-BR" and "pt_BR" count as "pt"), told
    // by the back end at launch. Empty until then, which reads as English.
    static void setDeviceLanguage(std::string code);
    static std::string deviceLanguage();
    // The file's column for a device language; "en-US" for every language the game has no column
    // of its own for.
    static std::string columnFor(std::string_view deviceLanguage);

    // The text for `textId` (any case) in the chosen language; none when the file has no such
    // item, or the item has no text in this language. There is no fall-back to English.
    std::optional<std::string> getCorrectLanguageText(const std::string& textId) const;

    const std::string& column() const { return _column; }
    bool isReady() const { return _ready; }
    std::size_t size() const { return _table.size(); }

private:
    void loadLangXml();
    void onXmlLoaded(CustomEvents& e);
    void onLoadFailed(CustomEvents& e);
    void fillTable(const pugi::xml_document& document);
    void finish();

    Callback _callback;
    std::string _deviceLanguage;
    std::string _column;
    std::shared_ptr<LoadManager> _loadManager;
    std::shared_ptr<pugi::xml_document> _xml;
    std::unordered_map<std::string, std::string> _table;
    bool _ready = false;
};
