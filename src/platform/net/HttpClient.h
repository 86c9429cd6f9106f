#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/MainThreadQueue.h"
#include "platform/core/Object.h"

namespace platform {

struct HttpResult {
    bool ok = false;  // the transfer finished with a 2xx status
    long status = 0;  // 0 when no response came
    std::string body;
    std::string error;  // empty when ok
};

// HTTP GET and form POST on one worker thread; completions run on the game thread when the
// queue drains. Only http:// and https:// addresses are fetched (redirects included), TLS is
// verified, and every transfer has a time-out and a body size limit. Redirects never leave https
// for http, and a form goes again (307, 308) only to the same scheme, host and port; after 301,
// 302 and 303 the next request is a GET. Error texts name no address (addresses often carry
// keys). Destroying the client cancels what is still running: no thread is left and no
// completion runs afterwards.
class HttpClient : public Object {
public:
    using RequestId = uint64_t;
    using Done = std::function<void(const HttpResult&)>;
    using Fields = std::vector<std::pair<std::string, std::string>>;

    struct Limits {
        int64_t timeoutMs = 20000;
        int64_t connectTimeoutMs = 10000;
        std::size_t maxBodyBytes = 4u << 20;
        long maxRedirects = 5;
    };

    explicit HttpClient(std::shared_ptr<MainThreadQueue> queue);
    HttpClient(std::shared_ptr<MainThreadQueue> queue, Limits limits);
    ~HttpClient() override;

    static bool isAllowedUrl(const std::string& url);
    // Why a request at `from` may not follow a redirect to `to` (sending its body again when
    // `resendsBody`); empty when it may.
    static std::string redirectRefusal(const std::string& from, const std::string& to, bool resendsBody);
    // application/x-www-form-urlencoded
    static std::string formEncode(const Fields& fields);

    // `done` always runs later, on the game thread, also when the address is refused at once.
    // It never runs after cancel(), after the client is gone, or once `life`'s owner is gone.
    RequestId get(const std::string& url, Done done, std::weak_ptr<const void> life = {});
    RequestId postForm(const std::string& url, const Fields& fields, Done done,
                       std::weak_ptr<const void> life = {});
    void cancel(RequestId id);
    void cancelAll();
    // Requests whose completion has not run yet.
    std::size_t pendingCount() const;

    const Limits& limits() const { return _limits; }

private:
    struct Transfer;
    struct Waiting;
    struct GameSide;

    RequestId submit(const std::string& url, bool post, std::string form, Done done,
                     std::weak_ptr<const void> life);
    void failAtOnce(RequestId id, std::string error);
    void loop();
    void startTransfer(std::unique_ptr<Transfer> transfer);
    void finishTransfer(void* easy, int code);
    bool followRedirect(Transfer& transfer, long status, std::string& refusal);
    void dropTransfer(void* easy);
    static std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user);

    std::shared_ptr<MainThreadQueue> _queue;
    Limits _limits;
    std::shared_ptr<GameSide> _gameSide;  // game thread only
    RequestId _nextId = 1;

    // Shared with the worker under _mutex.
    std::mutex _mutex;
    std::vector<std::unique_ptr<Transfer>> _incoming;
    std::set<RequestId> _cancelled;
    bool _cancelEverything = false;
    bool _stopping = false;

    // The worker's own.
    void* _multi = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> _running;

    std::thread _thread;
};

}  // namespace platform
