#include "xvfbserver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace testsupport {
namespace {

constexpr int kDisplayFd = 3;  // the descriptor number Xvfb writes its display number to
constexpr int kStartTimeoutMs = 15000;

// Reads the display number line Xvfb writes once it is ready; empty on timeout or early exit.
std::string readDisplayNumber(int fd) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return {};
        pollfd p{fd, POLLIN, 0};
        const int r = poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return {};
        char buffer[32];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};  // the server ended before it was ready
        text.append(buffer, static_cast<size_t>(n));
    }
    text.erase(text.find('\n'));
    return text.empty() ? std::string() : ":" + text;
}

}  // namespace

XvfbServer::XvfbServer(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        failure = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fdText = std::to_string(kDisplayFd);
    std::vector<std::string> args = {"Xvfb",    "-displayfd", fdText, "-screen", "0", screen,
                                     "-nolisten", "tcp",      "-noreset"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // fork and exec rather than posix_spawn: the server must die with this process even when a
    // test aborts (a sanitizer report), so it asks for a death signal before it starts.
    const pid_t parent = getpid();
    pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        dup2(fds[1], kDisplayFd);  // dup2 clears close-on-exec
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execvp("Xvfb", argv.data());
        _exit(127);
    }
    const int forkError = errno;
    close(fds[1]);
    if (pid < 0) {
        pid = -1;
        close(fds[0]);
        failure = std::string("cannot start Xvfb: ") + std::strerror(forkError);
        return;
    }
    displayName = readDisplayNumber(fds[0]);
    close(fds[0]);
    if (displayName.empty()) {
        failure = "Xvfb did not report a display (is the Debian package xvfb installed?)";
        stop();
    }
}

XvfbServer::~XvfbServer() { stop(); }

void XvfbServer::exportDisplay() const { setenv("DISPLAY", displayName.c_str(), 1); }

void XvfbServer::stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD)) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

}  // namespace testsupport
