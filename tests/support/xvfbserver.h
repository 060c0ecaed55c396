// A private X server for window tests: Xvfb on a display number it picks itself (-displayfd), so
// tests never collide with another server, stopped by its own process id when the object goes
// (and killed by the kernel if this process dies first). Create it on the thread that outlives it:
// the death signal follows the creating thread.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

class XvfbServer final {
public:
    // Starts Xvfb with one screen of the given size at 24-bit depth and waits until it accepts
    // clients. ok() tells whether it did; error() says why not.
    explicit XvfbServer(int width = 1280, int height = 1024);
    // Stops the server (SIGTERM, then SIGKILL after a grace period) and reaps it.
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool ok() const { return pid > 0 && !displayName.empty(); }
    const std::string& error() const { return failure; }
    // ":N", for xcb_connect or the DISPLAY variable.
    const std::string& display() const { return displayName; }
    // The server's process id while it runs.
    pid_t processId() const { return pid; }
    // Sets DISPLAY for this process (libraries that read it, such as a host toolkit).
    void exportDisplay() const;

private:
    void stop();

    pid_t pid = -1;
    std::string displayName;
    std::string failure;
};

}  // namespace testsupport
