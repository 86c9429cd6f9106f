#pragma once
#include <string>
#include <sys/types.h>

namespace platform::testing {

// An X server of the test's own (Xvfb, no TCP), for what only a real window shows: started when
// made, stopped when it goes. ok() is false where Xvfb is not installed or did not start.
class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    bool ok() const { return !_display.empty(); }
    const std::string& display() const { return _display; }  // ":N"

private:
    pid_t _pid = -1;
    std::string _display;
};

}  // namespace platform::testing
