/*
 * Starts Xvfb as a child process and reads its display number from a pipe, so the constructor
 * blocks until a number or end of file arrives; the destructor ends the child and reaps it.
 */
#include "platform_sdl/support/PrivateXServer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform::testing {

PrivateXServer::PrivateXServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    _pid = fork();
    if (_pid == 0) {
        close(fds[0]);
        // The server writes its display number on the pipe once it takes connections.
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // With this copy left open, the read below would never see end of file when Xvfb fails.
    close(fds[1]);
    if (_pid < 0) {
        close(fds[0]);
        return;
    }
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) _display = ":" + number;
}

PrivateXServer::~PrivateXServer() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
}

}  // namespace platform::testing
