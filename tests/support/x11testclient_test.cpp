// The window-test support against a real Xvfb: a fresh server per test, the pixels of a window,
// and XTEST input arriving as the events a window gets.
#include "x11testclient.h"
#include "xvfbserver.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <memory>

namespace testsupport {
namespace {

class X11TestClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error();
        client = std::make_unique<X11TestClient>(server.display());
        ASSERT_TRUE(client->ok());
    }

    // Next event of one of the given response types, waiting a little; null when none came.
    xcb_generic_event_t* waitFor(xcb_connection_t* c, uint8_t type) {
        for (int i = 0; i < 400; ++i) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
                if ((e->response_type & 0x7f) == type) return e;
                std::free(e);
            }
            usleep(5000);
        }
        return nullptr;
    }

    XvfbServer server;
    std::unique_ptr<X11TestClient> client;
};

TEST_F(X11TestClientTest, GrabShowsTheWindowBackground) {
    const xcb_window_t w = client->createTopLevel(10, 20, 64, 32, 0xff0000);
    client->sync();
    WindowPixels pixels = client->grab(w);
    ASSERT_EQ(pixels.width, 64);
    ASSERT_EQ(pixels.height, 32);
    EXPECT_EQ(pixels.at(0, 0), 0xffff0000u);
    EXPECT_EQ(pixels.at(63, 31), 0xffff0000u);
    int x = 0, y = 0;
    ASSERT_TRUE(client->rootPosition(w, x, y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    const char* dir = std::getenv("TAVELMOOR_TEST_ARTIFACTS");
    if (dir) {
        EXPECT_TRUE(pixels.writePNG(std::string(dir) + "/x11testclient_red.png"));
    }
}

TEST_F(X11TestClientTest, GrabOfAGoneWindowIsEmpty) {
    const xcb_window_t w = client->createTopLevel(0, 0, 8, 8);
    client->destroyWindow(w);
    EXPECT_TRUE(client->grab(w).empty());
}

TEST_F(X11TestClientTest, FakeClickAndKeysReachTheWindowUnderThePointer) {
    const xcb_window_t w = client->createTopLevel(100, 100, 50, 50);
    // A second connection listens as the window's owner would.
    xcb_connection_t* listener = xcb_connect(server.display().c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(listener));
    const uint32_t mask = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                          XCB_EVENT_MASK_KEY_PRESS;
    xcb_change_window_attributes(listener, w, XCB_CW_EVENT_MASK, &mask);
    xcb_set_input_focus(listener, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
    xcb_flush(listener);
    std::free(xcb_get_input_focus_reply(listener, xcb_get_input_focus(listener), nullptr));

    ASSERT_TRUE(client->moveInWindow(w, 7, 9));
    client->click(1);
    auto* press = reinterpret_cast<xcb_button_press_event_t*>(waitFor(listener, XCB_BUTTON_PRESS));
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->detail, 1);
    EXPECT_EQ(press->event_x, 7);
    EXPECT_EQ(press->event_y, 9);
    std::free(press);
    auto* release = waitFor(listener, XCB_BUTTON_RELEASE);
    ASSERT_NE(release, nullptr);
    std::free(release);

    ASSERT_TRUE(client->typeText("A"));
    auto* shiftPress = reinterpret_cast<xcb_key_press_event_t*>(waitFor(listener, XCB_KEY_PRESS));
    ASSERT_NE(shiftPress, nullptr);
    std::free(shiftPress);
    auto* keyPress = reinterpret_cast<xcb_key_press_event_t*>(waitFor(listener, XCB_KEY_PRESS));
    ASSERT_NE(keyPress, nullptr);
    EXPECT_TRUE(keyPress->state & XCB_MOD_MASK_SHIFT);
    bool shift = false;
    EXPECT_EQ(keyPress->detail, client->keycodeFor('a', shift));
    std::free(keyPress);
    xcb_disconnect(listener);
}

// Whether a process has ended (gone, or a zombie nobody has reaped yet). A display number is no
// evidence: other tests running at the same time may start a server on a freed number at once.
bool processEnded(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

TEST(XvfbServerTest, TwoServersGetTwoDisplaysAndStopByProcessId) {
    pid_t first = 0, second = 0;
    {
        XvfbServer a;
        XvfbServer b;
        ASSERT_TRUE(a.ok()) << a.error();
        ASSERT_TRUE(b.ok()) << b.error();
        EXPECT_NE(a.display(), b.display());
        first = a.processId();
        second = b.processId();
        EXPECT_FALSE(processEnded(first));
    }
    // Stopped and reaped: the processes are gone.
    EXPECT_TRUE(processEnded(first));
    EXPECT_TRUE(processEnded(second));
}

TEST(XvfbServerTest, TheServerEndsWithAProcessThatDiesWithoutStoppingIt) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A test process ending abruptly (a sanitizer abort): no destructor runs.
        XvfbServer server;
        const pid_t server_pid = server.ok() ? server.processId() : 0;
        (void)!write(fds[1], &server_pid, sizeof server_pid);
        _exit(0);
    }
    close(fds[1]);
    pid_t server = 0;
    const ssize_t n = read(fds[0], &server, sizeof server);
    close(fds[0]);
    waitpid(child, nullptr, 0);
    ASSERT_EQ(n, static_cast<ssize_t>(sizeof server));
    ASSERT_GT(server, 0);
    bool ended = false;
    for (int i = 0; i < 200 && !ended; ++i) {
        ended = processEnded(server);
        if (!ended) usleep(10000);
    }
    EXPECT_TRUE(ended) << "Xvfb " << server << " outlived its test process";
}

}  // namespace
}  // namespace testsupport
