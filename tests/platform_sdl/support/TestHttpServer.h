#pragma once
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

// A tiny HTTP/1.1 server on 127.0.0.1 (a free port) for network tests: fixed answers by path,
// one request per connection, 404 for unknown paths. A "hanging" path reads the request and
// never answers until the server stops.
class TestHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        bool chunked = false;  // sent without a length
        bool hang = false;

        static Response reply(int status, std::string body,
                              std::vector<std::pair<std::string, std::string>> headers = {});
        static Response withoutLength(std::string body);
        static Response hanging();
    };
    struct Request {
        std::string method;
        std::string path;
        std::string body;
        std::map<std::string, std::string> headers;  // names in lower case
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void route(const std::string& path, Response response);
    // Closes the port: later connections are refused.
    void stop();

    int port() const { return _port; }
    std::string url(const std::string& path) const;
    std::vector<Request> requests() const;
    // Blocks (bounded) until at least `count` requests have arrived.
    bool waitForRequests(std::size_t count);

private:
    struct Connection {
        int fd = -1;
        std::string received;
        bool answered = false;
    };

    void loop();
    bool handle(Connection& connection);
    bool answer(Connection& connection, const Request& request);

    int _listener = -1;
    int _wakeRead = -1;
    int _wakeWrite = -1;
    int _port = 0;
    mutable std::mutex _mutex;
    std::condition_variable _arrived;
    std::map<std::string, Response> _routes;
    std::vector<Request> _requests;
    std::thread _thread;
};

}  // namespace testing_support
