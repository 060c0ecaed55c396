// For JUCE host test programs that open plug-in editors (link this instead of
// juce_headless_environment.cpp): the program's own X server (Xvfb, started before JUCE and
// stopped after it, by its process id), a JuceRuntime on it, and a fixture with a test client of
// that server for pixels and XTEST input. How a test uses them: juce_editor_window.h.
#pragma once

#include "juce_editor_window.h"
#include "juce_test_support.h"
#include "x11testclient.h"
#include "xvfbserver.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace juce_host::test_support {

// The program's X server; its screen holds the largest editor at the top left corner.
const testsupport::XvfbServer& xServer();

class JuceEditorTest : public JuceHostTest {
protected:
    static constexpr std::chrono::milliseconds kWait{5000};

    // Fails unless JUCE has the display and the test client connects.
    void SetUp() override;
    // Releases the plug-in (its editor first) before JUCE's assertions are checked.
    void TearDown() override;

    // Loads the test's plug-in from a bundle into `plugin`; fails the test when it cannot.
    void loadPlugin(const std::string& bundlePath);
    // Opens the plug-in's editor and waits until the X server shows it as JUCE's embedded client;
    // null (and the test failed) when it does not open.
    EditorWindow* openEditorShown();

    testsupport::X11TestClient& x11() { return *client; }

    // Each runs JUCE's message loop until the condition holds or the wait is over; whether it held.
    // The window is viewable at JUCE's size, and the plug-in's one window in it is JUCE's
    // embedded client (JUCE keeps it at the editor's size and takes it out before removed).
    bool waitUntilShown(const EditorWindow& editor, std::chrono::milliseconds wait = kWait);
    // JUCE's window and the X server's window both have this size.
    bool waitForWindowSize(const EditorWindow& editor, Size size, std::chrono::milliseconds wait = kWait);
    // The editor shows this colour (0xRRGGBB) at (x, y) of its own coordinates.
    bool waitForPixel(const EditorWindow& editor, int x, int y, std::uint32_t rgb,
                      std::chrono::milliseconds wait = kWait);

    // The windows embedded in the editor (the plug-in's own top windows), as the X server has them.
    std::vector<xcb_window_t> embeddedWindows(const EditorWindow& editor);
    // The X server still has the window.
    bool windowExists(xcb_window_t window);

    std::unique_ptr<HostedPlugin> plugin;

private:
    std::unique_ptr<testsupport::X11TestClient> client;
};

}  // namespace juce_host::test_support
