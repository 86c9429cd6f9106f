/*
 * Runs HTTP requests on one worker thread and delivers their results on the game thread. submit()
 * records the callback in GameSide and passes a Transfer to the worker through _incoming, under
 * _mutex; loop() starts it with curl, and finishTransfer() posts the result to the queue, where
 * GameSide::complete() finds the callback again by id. The curl transfers and _running belong to
 * the worker, the waiting callbacks to the game thread, so the mutex guards only the hand-over
 * lists and flags. A request whose entry has left the waiting map is cancelled, whatever the
 * worker still does with it.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <optional>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr int kIdlePollMs = 10000;  // new work and shutdown wake the worker at once anyway

// curl's global set-up must run once per process. originOf() asks for it too, so addresses can be
// checked before a client exists.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Tells a weak_ptr that was never given an owner from one whose owner has died: both are expired,
// but only the first shares its ownership order with an empty one. Without this, a request made
// with no owner would look like one whose owner is gone.
bool isTracked(const std::weak_ptr<const void>& life) {
    std::weak_ptr<const void> none;
    return life.owner_before(none) || none.owner_before(life);
}

// Where an address leads: its scheme and host in lower case and its port (the scheme's own
// when none is written). Nothing for what is not an http:// or https:// address with a host.
struct Origin {
    std::string scheme, host, port;
    bool operator==(const Origin&) const = default;
};

std::optional<Origin> originOf(const std::string& url) {
    initialiseCurlOnce();
    CURLU* parsed = curl_url();
    if (!parsed) return std::nullopt;
    std::optional<Origin> out;
    // With no flags set, curl refuses an address without a scheme instead of guessing one.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* parts[3] = {};
        if (curl_url_get(parsed, CURLUPART_SCHEME, &parts[0], 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &parts[1], 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_PORT, &parts[2], CURLU_DEFAULT_PORT) == CURLUE_OK) {
            Origin origin{parts[0], parts[1], parts[2]};
            for (std::string* text : {&origin.scheme, &origin.host}) {
                for (char& c : *text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            if ((origin.scheme == "http" || origin.scheme == "https") && !origin.host.empty()) out = origin;
        }
        // The array starts out null, so this also frees correctly when only some of the parts were
        // obtained.
        for (char* part : parts) curl_free(part);
    }
    curl_url_cleanup(parsed);
    return out;
}

bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// What the worker needs to run one request; the caller's callback stays on the game side.
struct HttpClient::Transfer {
    RequestId id = 0;
    std::string url;
    bool post = false;
    // curl reads this buffer in place and does not copy it, so it must stay unchanged while the
    // transfer runs.
    std::string form;
    std::size_t maxBody = 0;
    std::string body;
    // Set when collectBody() stops the transfer itself, so that finishTransfer() can name the size
    // limit instead of a general write error.
    bool tooLarge = false;
    long redirects = 0;
    CURL* easy = nullptr;
};

struct HttpClient::Waiting {
    Done done;
    std::weak_ptr<const void> life;
    bool tracked = false;
};

// Touched only on the game thread: by the client's calls and by the completions it posts.
struct HttpClient::GameSide {
    std::map<RequestId, Waiting> waiting;

    void complete(RequestId id, const HttpResult& result) {
        auto found = waiting.find(id);
        if (found == waiting.end()) return;  // cancelled
        // The entry leaves the map before the callback runs, so the callback can start or cancel
        // requests without disturbing it.
        Waiting entry = std::move(found->second);
        waiting.erase(found);
        std::shared_ptr<const void> keep;
        // Locking keeps the owner alive until the callback returns. If the owner has already gone,
        // the result is dropped without a call.
        if (entry.tracked && !(keep = entry.life.lock())) return;
        entry.done(result);
    }
};

HttpClient::HttpClient(std::shared_ptr<MainThreadQueue> queue) : HttpClient(std::move(queue), Limits{}) {}

HttpClient::HttpClient(std::shared_ptr<MainThreadQueue> queue, Limits limits)
    : _queue(std::move(queue)), _limits(limits), _gameSide(std::make_shared<GameSide>()) {
    initialiseCurlOnce();
    _multi = curl_multi_init();
    if (!_multi) {
        log("HttpClient: cannot start the network library");
        return;
    }
    // Started last, because loop() uses _multi from its first round. When curl did not start there
    // is no thread, and submit() fails each request instead.
    _thread = std::thread([this] { loop(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    // The wake-up cuts short a poll that could last ten seconds. The join must come before the
    // cleanup, as loop() removes its remaining transfers from _multi on its way out.
    if (_multi) curl_multi_wakeup(_multi);
    if (_thread.joinable()) _thread.join();
    if (_multi) curl_multi_cleanup(_multi);
}

bool HttpClient::isAllowedUrl(const std::string& url) {
    return originOf(url).has_value();
}

std::string HttpClient::redirectRefusal(const std::string& from, const std::string& to, bool resendsBody) {
    const auto source = originOf(from), target = originOf(to);
    if (!target) return "redirected to an address that is not http:// or https://";
    if (source && source->scheme == "https" && target->scheme != "https")
        return "redirected from https to http";
    // A form is sent again only to the same scheme, host and port. Even a move from http to https
    // on one host is refused then, since the scheme differs; without a body that move is allowed.
    if (resendsBody && !(source && *source == *target)) return "redirected to send the form to another host";
    return {};
}

// Spaces become plus signs and other reserved bytes a percent sign with two hex digits: the field
// "a b" with the value "1&2" gives a+b=1%262.
std::string HttpClient::formEncode(const Fields& fields) {
    static const char* kHex = "0123456789ABCDEF";
    auto encode = [](std::string& out, const std::string& text) {
        // Taken as unsigned so that bytes above 127 keep c >> 4 within the 16 digits.
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        encode(out, name);
        out += '=';
        encode(out, value);
    }
    return out;
}

HttpClient::RequestId HttpClient::get(const std::string& url, Done done, std::weak_ptr<const void> life) {
    return submit(url, false, {}, std::move(done), std::move(life));
}

HttpClient::RequestId HttpClient::postForm(const std::string& url, const Fields& fields, Done done,
                                           std::weak_ptr<const void> life) {
    return submit(url, true, formEncode(fields), std::move(done), std::move(life));
}

HttpClient::RequestId HttpClient::submit(const std::string& url, bool post, std::string form, Done done,
                                         std::weak_ptr<const void> life) {
    const RequestId id = _nextId++;
    // Must be worked out before life is moved into the entry below.
    const bool tracked = isTracked(life);
    // Registered before any check, so that refusals too reach the callback through the queue. A
    // missing callback is replaced by an empty one, which lets complete() call it without a test.
    _gameSide->waiting.emplace(
        id, Waiting{done ? std::move(done) : [](const HttpResult&) {}, std::move(life), tracked});

    // Addresses often carry keys: the log names neither the address nor its host.
    if (!isAllowedUrl(url)) {
        log("HttpClient: refused an address that is not http:// or https://");
        failAtOnce(id, "only http:// and https:// addresses are fetched");
        return id;
    }
    if (!_multi) {
        failAtOnce(id, "the network library did not start");
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->url = url;
    transfer->post = post;
    transfer->form = std::move(form);
    transfer->maxBody = _limits.maxBodyBytes;
    {
        std::lock_guard lock(_mutex);
        _incoming.push_back(std::move(transfer));
    }
    curl_multi_wakeup(_multi);
    return id;
}

void HttpClient::failAtOnce(RequestId id, std::string error) {
    HttpResult result;
    result.error = std::move(error);
    // The queue may outlive the client; a weak pointer makes a late completion do nothing then.
    std::weak_ptr<GameSide> side = _gameSide;
    _queue->post([side, id, result] {
        if (auto game = side.lock()) game->complete(id, result);
    });
}

void HttpClient::cancel(RequestId id) {
    // An id that is unknown or already delivered stops here and never reaches the worker. Erasing
    // the entry is what silences the callback; the rest only ends the network work early.
    if (_gameSide->waiting.erase(id) == 0) return;
    std::lock_guard lock(_mutex);
    _cancelled.insert(id);
    if (_multi) curl_multi_wakeup(_multi);
}

// Requests made after this call still run: only what is out now goes.
void HttpClient::cancelAll() {
    _gameSide->waiting.clear();
    std::lock_guard lock(_mutex);
    // Transfers not yet picked up are dropped here, and the flag covers those already running, so
    // single cancellations noted earlier are no longer needed.
    _incoming.clear();
    _cancelled.clear();
    _cancelEverything = true;
    if (_multi) curl_multi_wakeup(_multi);
}

// Counts a request until its callback is about to run, including one whose result is still in the
// queue.
std::size_t HttpClient::pendingCount() const {
    return _gameSide->waiting.size();
}

void HttpClient::loop() {
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> added;
        std::set<RequestId> cancelled;
        bool everything = false;
        {
            std::lock_guard lock(_mutex);
            if (_stopping) break;
            // The lists are swapped out so that the lock is held only briefly, never during
            // network work.
            added.swap(_incoming);
            cancelled.swap(_cancelled);
            everything = std::exchange(_cancelEverything, false);
        }
        // Running transfers go before the new ones start: a request made just after cancelAll()
        // may arrive in the same round as the flag and must survive it.
        if (everything) {
            while (!_running.empty()) dropTransfer(_running.begin()->first);
        }
        for (auto& transfer : added) {
            // A request cancelled before the worker picked it up is never started.
            if (!cancelled.count(transfer->id)) startTransfer(std::move(transfer));
        }
        if (!cancelled.empty()) {
            // Handles are collected first, because dropTransfer() erases from the map being
            // walked.
            std::vector<void*> dropped;
            for (const auto& [easy, transfer] : _running) {
                if (cancelled.count(transfer->id)) dropped.push_back(easy);
            }
            for (void* easy : dropped) dropTransfer(easy);
        }

        int stillRunning = 0;
        curl_multi_perform(_multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
            // The message is no longer valid once its handle is removed, so the handle and result
            // are passed on by value.
            if (message->msg == CURLMSG_DONE) finishTransfer(message->easy_handle, message->data.result);
        }
        // A wake-up sent since the lists were swapped is remembered by curl and makes this return
        // at once, so new work is not slept through.
        curl_multi_poll(_multi, nullptr, 0, kIdlePollMs, nullptr);
    }
    while (!_running.empty()) dropTransfer(_running.begin()->first);
}

// The size limit also holds for bodies sent without a length (chunked), which the file size
// option cannot see coming.
std::size_t HttpClient::collectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Reaching the limit exactly is allowed: with a limit of 10 and 8 bytes held, 2 more fit and 3
    // more stop the transfer.
    if (transfer->body.size() + bytes > transfer->maxBody) {
        transfer->tooLarge = true;
        return 0;  // stops the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

void HttpClient::startTransfer(std::unique_ptr<Transfer> transfer) {
    CURL* easy = curl_easy_init();
    if (!easy) {
        // This runs on the worker, so the failure goes through the queue like other results and
        // the callback stays on the game thread.
        std::weak_ptr<GameSide> side = _gameSide;
        HttpResult result;
        result.error = "cannot start a transfer";
        _queue->post([side, id = transfer->id, result] {
            if (auto game = side.lock()) game->complete(id, result);
        });
        return;
    }
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, by the rules above, not by the library.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(_limits.timeoutMs));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_limits.connectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBody));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which does not suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "gloamhall");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collectBody);
    // The raw pointer stays good after the move into _running below, since only the unique_ptr
    // moves and not the Transfer.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (transfer->post) {
        // Giving the size keeps curl from measuring the text itself. Setting the fields also turns
        // the request into a POST.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->form.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->form.c_str());
    }
    curl_multi_add_handle(_multi, easy);
    _running.emplace(easy, std::move(transfer));
}

void HttpClient::finishTransfer(void* easy, int code) {
    auto found = _running.find(easy);
    if (found == _running.end()) return;
    Transfer& transfer = *found->second;
    HttpResult result;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.status);
    const auto curlCode = static_cast<CURLcode>(code);
    std::string refusal;
    // When a redirect was followed the same handle is running again, so there is nothing to report
    // yet and it must not be dropped.
    if (curlCode == CURLE_OK && followRedirect(transfer, result.status, refusal)) return;
    if (!refusal.empty()) {
        result.error = std::move(refusal);
    } else if (curlCode == CURLE_OK) {
        // Other statuses count as failures but still deliver their body: a 404 gives ok false, the
        // error "HTTP status 404" and the page that came with it. A redirect that names no target
        // ends here too.
        result.ok = result.status >= 200 && result.status < 300;
        if (!result.ok) result.error = "HTTP status " + std::to_string(result.status);
        result.body = std::move(transfer.body);
    } else if (transfer.tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
        result.error = "response larger than " + std::to_string(transfer.maxBody) + " bytes";
    } else {
        result.error = curl_easy_strerror(curlCode);  // the library's own texts name hosts and ports
    }
    std::weak_ptr<GameSide> side = _gameSide;
    _queue->post([side, id = transfer.id, result = std::move(result)] {
        if (auto game = side.lock()) game->complete(id, result);
    });
    // Comes last, as it destroys the Transfer that the reference above points to; the posted
    // closure holds its own id and result.
    dropTransfer(easy);
}

// A 3xx with somewhere to go: the same transfer starts again there when the rules let it.
bool HttpClient::followRedirect(Transfer& transfer, long status, std::string& refusal) {
    char* location = nullptr;
    if (!isRedirect(status) ||
        curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location) {
        return false;
    }
    // The text belongs to the curl handle, so it is copied before the handle is used again. curl
    // has already made a relative target absolute.
    const std::string next = location;
    // 307 and 308 repeat the request with its form; the other redirects turn a POST into a GET.
    const bool resendsBody = transfer.post && (status == 307 || status == 308);
    // With a limit of 3, three redirects are followed and the fourth is refused. Each step is
    // judged against the address just left, not the first one.
    refusal = transfer.redirects >= _limits.maxRedirects ? "too many redirects"
                                                         : redirectRefusal(transfer.url, next, resendsBody);
    if (!refusal.empty()) return false;

    ++transfer.redirects;
    transfer.url = next;
    // Otherwise the redirect page's own text would stand before the final body and use up part of
    // its size limit.
    transfer.body.clear();
    // Taking the handle out and adding it again is what makes curl run a finished transfer once
    // more, with the new options.
    curl_multi_remove_handle(_multi, transfer.easy);
    curl_easy_setopt(transfer.easy, CURLOPT_URL, transfer.url.c_str());
    if (transfer.post && !resendsBody) {
        // Cleared so that a later 307 in the same chain does not count as sending the form again.
        transfer.post = false;
        curl_easy_setopt(transfer.easy, CURLOPT_HTTPGET, 1L);
    }
    curl_multi_add_handle(_multi, transfer.easy);
    return true;
}

// Ends a transfer without reporting it; finishTransfer() posts its result first, and cancelled
// requests need none. The Transfer is erased last because the curl handle points into it until it
// is cleaned up.
void HttpClient::dropTransfer(void* easy) {
    auto found = _running.find(easy);
    if (found == _running.end()) return;
    curl_multi_remove_handle(_multi, easy);
    curl_easy_cleanup(easy);
    _running.erase(found);
}

}  // namespace platform
