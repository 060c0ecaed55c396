// A test's own client of an X server: top-level windows to act as a host's parent, the pixels a
// window shows, and real input through the XTEST extension, so a test drives a window as a user
// would. Everything runs on the calling thread; one object per thread.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Pixels as 0xAARRGGBB (alpha 0xFF), row by row.
struct WindowPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    bool empty() const { return argb.empty(); }
    std::uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
    // Writes a PNG; false when it cannot.
    bool writePNG(const std::string& path) const;
};

class X11TestClient final {
public:
    explicit X11TestClient(const std::string& display);
    ~X11TestClient();
    X11TestClient(const X11TestClient&) = delete;
    X11TestClient& operator=(const X11TestClient&) = delete;

    // Connected, and the server offers XTEST.
    bool ok() const { return connection != nullptr && hasXTest; }
    xcb_connection_t* xcb() const { return connection; }
    xcb_window_t root() const { return rootWindow; }

    // A mapped top-level window with a plain background, waited for until it is viewable.
    xcb_window_t createTopLevel(int x, int y, int width, int height, std::uint32_t rgb = 0x000000);
    void destroyWindow(xcb_window_t window);
    // Gives a window a new size and waits until the server has done it.
    void resizeWindow(xcb_window_t window, int width, int height);
    // Children of a window, bottom to top.
    std::vector<xcb_window_t> children(xcb_window_t window);
    // The window's position on the root window; false when it is gone.
    bool rootPosition(xcb_window_t window, int& x, int& y);
    // Size of a window; false when it is gone.
    bool size(xcb_window_t window, int& width, int& height);

    // The pixels the server shows for the window's area (its visible children included); empty
    // when the window is gone or not viewable.
    WindowPixels grab(xcb_window_t window);

    // Input through XTEST, at root coordinates or relative to a window's top left corner.
    void moveTo(int rootX, int rootY);
    bool moveInWindow(xcb_window_t window, int x, int y);
    void button(int number, bool press);  // 1 left, 2 middle, 3 right, 4-7 wheel
    void click(int number = 1);
    void key(xcb_keycode_t keycode, bool press);
    // The key code that produces a key symbol, and whether shift is needed; 0 when none does.
    xcb_keycode_t keycodeFor(std::uint32_t keysym, bool& needsShift);
    // Types ASCII text key by key (shift where needed); false when a character has no key.
    bool typeText(const std::string& text);
    // Gives a key new symbols (level 1, then shifted, ...), as a layout change would; clients
    // hear of it through their mapping events.
    bool remapKey(xcb_keycode_t keycode, const std::vector<std::uint32_t>& keysyms);

    // Waits until the server has handled everything sent so far.
    void sync();

private:
    xcb_connection_t* connection = nullptr;
    xcb_window_t rootWindow = 0;
    std::uint8_t rootDepth = 0;
    bool hasXTest = false;
};

}  // namespace testsupport
