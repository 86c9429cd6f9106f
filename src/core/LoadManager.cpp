/*
 * Reads XML, JSON and lists of pictures from the assets and reports each outcome as an event on
 * the loader itself. Texts and picture lists have separate request counters; a new request of one
 * kind replaces the unfinished one of that kind, whose late result is dropped without an event.
 * Pictures are loaded one per queued step, and the list is reported as a whole or not at all.
 * destroy() ends both kinds for good.
 */
#include "core/LoadManager.h"

#include <pugixml.hpp>
#include <utility>

#include "core/CustomEvents.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Runtime.h"
#include "platform/files/AssetFiles.h"

namespace {
// Paths come from data files: keep a broken one from flooding the log.
std::string shown(const std::string& path) {
    constexpr std::size_t kMaxLogged = 200;
    return path.substr(0, kMaxLogged);
}
}  // namespace

LoadManager::LoadManager() : LoadManager(platform::Runtime::current().assets()) {}

LoadManager::LoadManager(std::shared_ptr<platform::AssetFiles> assets)
    : _assets(std::move(assets)), _queue(platform::Runtime::current().queuePtr()) {}

void LoadManager::loadXml(const std::string& path) {
    loadText(path, TextKind::Xml);
}

void LoadManager::loadJson(const std::string& path) {
    loadText(path, TextKind::Json);
}

void LoadManager::loadText(const std::string& path, TextKind kind) {
    if (_destroyed) {
        platform::log("LoadManager: load of \"", shown(path), "\" on a destroyed loader ignored");
        return;
    }
    // The number travels with the request; a result is accepted only while it is still the newest.
    const unsigned request = ++_textRequest;
    if (!_assets) {
        // The failure is queued, not posted at once, so the caller gets back from its load call
        // before the event arrives. The number is checked again because another request may have
        // come in between.
        later([this, request, path] {
            if (request == _textRequest) fail(path, "no assets folder to read");
        });
        return;
    }
    _assets->readAsync(
        path,
        [this, request, path, kind](std::optional<std::string> text) {
            onTextRead(request, path, kind, std::move(text));
        },
        weak_from_this());
}

void LoadManager::onTextRead(unsigned request, const std::string& path, TextKind kind,
                             std::optional<std::string> text) {
    if (_destroyed || request != _textRequest) return;  // replaced by a later request
    if (!text) {
        fail(path, "cannot read");
        return;
    }
    if (kind == TextKind::Xml) {
        auto document = std::make_shared<pugi::xml_document>();
        // load_buffer works on its own copy, so the document outlives the text it was parsed from.
        const pugi::xml_parse_result parsed = document->load_buffer(text->data(), text->size());
        if (!parsed) {
            fail(path, std::string("malformed XML (") + parsed.description() + ") in");
            return;
        }
        CustomEvents event(CustomEvents::XML_LOADED, std::move(document));
        post(event);
    } else {
        // With exceptions switched off, malformed input comes back as a discarded value instead of
        // a throw.
        nlohmann::json value = nlohmann::json::parse(*text, nullptr, false);
        if (value.is_discarded()) {
            fail(path, "malformed JSON in");
            return;
        }
        CustomEvents event(CustomEvents::JSON_LOADED, std::move(value));
        post(event);
    }
}

void LoadManager::loadImgsVector(const nlohmann::json& list) {
    if (_destroyed) {
        platform::log("LoadManager: picture list on a destroyed loader ignored");
        return;
    }
    // Raising the number makes a queued step of the previous list stale, so it cannot add pictures
    // to the new one.
    const unsigned request = ++_imgsRequest;
    _imgsVector.clear();
    _imgsCount = 0;
    if (!list.is_array()) {
        _imgsJsonArr = nlohmann::json::array();
        later([this, request] {
            if (request == _imgsRequest) failImages("", "a picture list that is not a list");
        });
        return;
    }
    _imgsJsonArr = list;
    requestImage();
}

void LoadManager::requestImage() {
    // The number is captured now and compared when the step runs, so a step left from a replaced
    // list does nothing.
    const unsigned request = _imgsRequest;
    later([this, request] { onImageStep(request); });
}

// One picture per step, strictly in list order, so the results line up with the request.
void LoadManager::onImageStep(unsigned request) {
    if (_destroyed || request != _imgsRequest) return;
    // Skipped for an empty list, which then reports an empty set of pictures as a success.
    if (_imgsCount < _imgsJsonArr.size()) {
        const nlohmann::json& record = _imgsJsonArr[_imgsCount];
        const auto url = record.is_object() ? record.find("url") : record.end();
        if (!record.is_object() || url == record.end() || !url->is_string()) {
            failImages("", "a picture record without a url");
            return;
        }
        const std::string path = url->get<std::string>();
        // A path that does not resolve fails the whole list and drops the pictures loaded so far.
        // A file that resolves but is no picture keeps its place as nullptr, so entry 2 of the
        // result still belongs to record 2.
        if (!_assets || !_assets->resolve(path)) {
            failImages(path, "cannot read the picture");
            return;
        }
        _imgsVector.push_back(_assets->loadImage(path));  // nullptr: the file is not a picture
        ++_imgsCount;
    }
    // The last picture does not queue another step: with 3 records, the third step loads its
    // picture and posts the result.
    if (_imgsCount < _imgsJsonArr.size()) {
        requestImage();
        return;
    }
    // Reset before posting: the handler may start the next list on this loader.
    Pictures pictures = std::move(_imgsVector);
    _imgsVector.clear();
    _imgsCount = 0;
    _imgsJsonArr = nlohmann::json::array();
    CustomEvents event(CustomEvents::IMGS_LOADED, std::move(pictures));
    post(event);
}

void LoadManager::failImages(const std::string& path, const std::string& why) {
    // State is cleared before the event goes out, so a handler may start a new list on this loader
    // at once.
    _imgsVector.clear();
    _imgsCount = 0;
    _imgsJsonArr = nlohmann::json::array();
    fail(path, why);
}

void LoadManager::fail(const std::string& path, const std::string& why) {
    platform::log("LoadManager: ", why, " \"", shown(path), "\"");
    // The event carries the full path; only the log line is shortened.
    CustomEvents event(CustomEvents::LOAD_FAILED, path);
    post(event);
}

void LoadManager::later(std::function<void()> task) {
    _queue->post(std::move(task), weak_from_this());
}

void LoadManager::destroy() {
    _destroyed = true;
    // Both counters move on, so reads and steps still under way find themselves outdated.
    // Listeners are removed as well, and later load calls are logged and ignored.
    ++_textRequest;
    ++_imgsRequest;
    _imgsJsonArr = nlohmann::json::array();
    _imgsVector.clear();
    _imgsCount = 0;
    _assets.reset();
    unlistenAll();
}
