/*
 * Serves canned HTTP answers from one background thread that polls a wake pipe, the listening
 * socket and the open connections. Bytes gather per connection until handle() has a whole request;
 * answer() then records it, looks up its path and sends the reply or leaves the client hanging.
 * Routes and recorded requests are shared with the test's thread under _mutex, while the
 * connections belong to the loop alone. Destruction stops the thread first and only then closes
 * the pipe it polls.
 */
#include "platform_sdl/support/TestHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <sstream>

namespace testing_support {

namespace {

std::string lower(std::string text) {
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, so the loop goes on from `sent`. MSG_NOSIGNAL turns
        // a closed peer into an error return; without it SIGPIPE could end the test process.
        const ssize_t put = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (put <= 0) return;  // the client gave up (size limit): fine
        sent += static_cast<std::size_t>(put);
    }
}

const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

}  // namespace

TestHttpServer::Response TestHttpServer::Response::reply(
    int status, std::string body, std::vector<std::pair<std::string, std::string>> headers) {
    Response response;
    response.status = status;
    response.body = std::move(body);
    response.headers = std::move(headers);
    return response;
}

TestHttpServer::Response TestHttpServer::Response::withoutLength(std::string body) {
    Response response = reply(200, std::move(body));
    response.chunked = true;
    return response;
}

TestHttpServer::Response TestHttpServer::Response::hanging() {
    Response response;
    response.hang = true;
    return response;
}

TestHttpServer::TestHttpServer() {
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, and getsockname below reads back which one it was.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_listener, 16) != 0 ||
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ADD_FAILURE() << "cannot listen on 127.0.0.1";
        return;
    }
    _port = ntohs(address.sin_port);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot make a pipe";
        return;
    }
    _wakeRead = pipeEnds[0];
    _wakeWrite = pipeEnds[1];
    // Started last, since loop() needs both the listener and the pipe from its first round.
    _thread = std::thread([this] { loop(); });
}

TestHttpServer::~TestHttpServer() {
    stop();
    if (_wakeRead >= 0) ::close(_wakeRead);
    if (_wakeWrite >= 0) ::close(_wakeWrite);
}

void TestHttpServer::stop() {
    // One byte on the pipe wakes poll, and the join must come before the listener is closed,
    // because the loop still polls it. A second call finds no joinable thread and a listener of
    // -1, so it does nothing.
    if (_thread.joinable()) {
        const char byte = 1;
        [[maybe_unused]] ssize_t put = ::write(_wakeWrite, &byte, 1);
        _thread.join();
    }
    if (_listener >= 0) ::close(_listener);
    _listener = -1;
}

void TestHttpServer::route(const std::string& path, Response response) {
    std::lock_guard lock(_mutex);
    _routes[path] = std::move(response);
}

std::string TestHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

std::vector<TestHttpServer::Request> TestHttpServer::requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

bool TestHttpServer::waitForRequests(std::size_t count) {
    std::unique_lock lock(_mutex);
    // The condition is tested before the first wait, so requests that came in earlier count too.
    return _arrived.wait_for(lock, std::chrono::seconds(20), [&] { return _requests.size() >= count; });
}

void TestHttpServer::loop() {
    std::vector<Connection> connections;
    for (;;) {
        // Built anew each round: entries 0 and 1 are fixed, and connection i sits at i + 2.
        std::vector<pollfd> watched{{_wakeRead, POLLIN, 0}, {_listener, POLLIN, 0}};
        for (const auto& connection : connections) watched.push_back({connection.fd, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0) continue;
        if (watched[0].revents) break;
        if (watched[1].revents & POLLIN) {
            const int fd = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
            // A connection added here has no entry in `watched` yet, so the loop below leaves it
            // for the next round.
            if (fd >= 0) connections.push_back(Connection{fd, {}, false});
        }
        for (std::size_t i = 2; i < watched.size(); ++i) {
            if (!watched[i].revents) continue;
            Connection& connection = connections[i - 2];
            if (!handle(connection)) {
                ::close(connection.fd);
                // Only marked for now: erasing it here would shift later connections away from
                // their index in `watched`.
                connection.fd = -1;
            }
        }
        std::erase_if(connections, [](const Connection& c) { return c.fd < 0; });
    }
    // Hanging requests are let go here, when the server stops.
    for (auto& connection : connections) ::close(connection.fd);
}

// Reads what arrived; false once the connection is done with.
bool TestHttpServer::handle(Connection& connection) {
    char buffer[4096];
    const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
    // 0 means the client closed its end and a negative value is an error; both finish the
    // connection.
    if (got <= 0) return false;
    if (connection.answered) return true;  // a hanging request: ignore the rest
    connection.received.append(buffer, static_cast<std::size_t>(got));
    const std::size_t headerEnd = connection.received.find("\r\n\r\n");
    // A request may arrive in pieces. True keeps the connection open, and the next call appends to
    // what is here.
    if (headerEnd == std::string::npos) return true;

    Request request;
    std::istringstream head(connection.received.substr(0, headerEnd));
    std::string line;
    std::getline(head, line);
    std::istringstream first(line);
    first >> request.method >> request.path;
    while (std::getline(head, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        // For a value of spaces only, the search gives npos and the erase empties it.
        value.erase(0, value.find_first_not_of(' '));
        request.headers[lower(line.substr(0, colon))] = value;
    }
    std::size_t length = 0;
    if (auto found = request.headers.find("content-length"); found != request.headers.end()) {
        length = std::stoul(found->second);
    }
    // The 4 is the blank line after the headers: with headerEnd at 60 and a length of 10, 74 bytes
    // must be in.
    if (connection.received.size() < headerEnd + 4 + length) return true;
    request.body = connection.received.substr(headerEnd + 4, length);
    connection.answered = true;
    return answer(connection, request);
}

// True when the connection stays open (a hanging path).
bool TestHttpServer::answer(Connection& connection, const Request& request) {
    Response response;
    {
        // The response is copied out, so that a slow send does not hold the lock. The request is
        // recorded before the reply leaves, so a client that has its answer can count on finding
        // it in requests().
        std::lock_guard lock(_mutex);
        _requests.push_back(request);
        auto found = _routes.find(request.path);
        if (found != _routes.end())
            response = found->second;
        else
            response = Response::reply(404, "not found");
    }
    _arrived.notify_all();
    if (response.hang) return true;

    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + reason(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
    out += "Connection: close\r\n";
    if (response.chunked) {
        out += "Transfer-Encoding: chunked\r\n\r\n";
        // A body of 2500 bytes goes out as pieces of 1000, 1000 and 500, headed 3e8, 3e8 and 1f4
        // in hex. An empty body sends just the closing zero chunk.
        for (std::size_t at = 0; at < response.body.size(); at += 1000) {
            const std::string piece = response.body.substr(at, 1000);
            char size[16];
            std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
            out += size + piece + "\r\n";
        }
        out += "0\r\n\r\n";
    } else {
        out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n\r\n" + response.body;
    }
    sendAll(connection.fd, out);
    // False makes loop() close the socket, as the Connection header announced.
    return false;
}

}  // namespace testing_support
