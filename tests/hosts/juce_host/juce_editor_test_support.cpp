#include "juce_editor_test_support.h"

#include <cstdlib>

namespace juce_host::test_support {
namespace {

// Larger than any editor the tests open, so every pixel of the window can be read.
constexpr int kScreenWidth = 2560;
constexpr int kScreenHeight = 1600;

testsupport::XvfbServer* currentServer = nullptr;

// JUCE takes a window into its XEmbed component by listening to these events of it; a window JUCE
// has not taken yet is shown, but JUCE neither sizes it nor moves it out before the plug-in's
// removed. (A plug-in that listens to all three itself makes this answer true at once.)
bool takenByJuce(xcb_connection_t* connection, xcb_window_t window)
{
    constexpr std::uint32_t kJucesEvents =
        XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_FOCUS_CHANGE;
    auto* attributes = xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool taken = attributes != nullptr && (attributes->all_event_masks & kJucesEvents) == kJucesEvents;
    std::free(attributes);
    return taken;
}

class DisplayEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        server = std::make_unique<testsupport::XvfbServer>(kScreenWidth, kScreenHeight);
        ASSERT_TRUE(server->ok()) << server->error();
        currentServer = server.get();
        owned = std::make_unique<JuceRuntime>(server->display());
        ASSERT_TRUE(owned->hasDisplay()) << "JUCE did not open " << server->display();
        useRuntime(owned.get());
    }
    void TearDown() override
    {
        // JUCE closes its connection before the server goes: Xlib ends the process when it loses one.
        useRuntime(nullptr);
        owned.reset();
        currentServer = nullptr;
        server.reset();
    }

private:
    std::unique_ptr<testsupport::XvfbServer> server;
    std::unique_ptr<JuceRuntime> owned;
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

}  // namespace

const testsupport::XvfbServer& xServer()
{
    return *currentServer;
}

void JuceEditorTest::SetUp()
{
    JuceHostTest::SetUp();
    client = std::make_unique<testsupport::X11TestClient>(xServer().display());
    ASSERT_TRUE(client->ok()) << "no XTEST client on " << xServer().display();
}

void JuceEditorTest::TearDown()
{
    plugin.reset();
    JuceHostTest::TearDown();
}

void JuceEditorTest::loadPlugin(const std::string& bundlePath)
{
    std::string error;
    plugin = HostedPlugin::load(bundlePath, error);
    ASSERT_NE(plugin, nullptr) << error;
}

EditorWindow* JuceEditorTest::openEditorShown()
{
    std::string error;
    EditorWindow* editor = plugin ? plugin->openEditor(error) : nullptr;
    EXPECT_NE(editor, nullptr) << error;
    if (editor == nullptr)
        return nullptr;
    EXPECT_TRUE(waitUntilShown(*editor));
    return editor;
}

bool JuceEditorTest::waitUntilShown(const EditorWindow& editor, std::chrono::milliseconds wait)
{
    return runtime().pumpUntil(
        [&] {
            int width = 0, height = 0;
            const auto id = editor.windowId();
            if (id == 0 || !x11().size(id, width, height) || Size{width, height} != editor.windowSize())
                return false;
            const auto embedded = embeddedWindows(editor);
            return embedded.size() == 1 && takenByJuce(x11().xcb(), embedded.front())
                && !editor.screenshot(x11()).empty();
        },
        wait);
}

bool JuceEditorTest::waitForWindowSize(const EditorWindow& editor, Size size, std::chrono::milliseconds wait)
{
    return runtime().pumpUntil(
        [&] {
            int width = 0, height = 0;
            return editor.windowSize() == size && x11().size(editor.windowId(), width, height)
                && Size{width, height} == size;
        },
        wait);
}

bool JuceEditorTest::waitForPixel(const EditorWindow& editor, int x, int y, std::uint32_t rgb,
                                  std::chrono::milliseconds wait)
{
    return runtime().pumpUntil(
        [&] {
            const auto pixels = editor.editorPixels(x11());
            return x < pixels.width && y < pixels.height && pixels.at(x, y) == (0xff000000u | rgb);
        },
        wait);
}

std::vector<xcb_window_t> JuceEditorTest::embeddedWindows(const EditorWindow& editor)
{
    // JUCE's top-level window holds its XEmbed host window, which holds the plug-in's window.
    std::vector<xcb_window_t> embedded;
    if (editor.windowId() == 0)
        return embedded;
    for (const auto host : x11().children(editor.windowId()))
        for (const auto window : x11().children(host))
            embedded.push_back(window);
    return embedded;
}

bool JuceEditorTest::windowExists(xcb_window_t window)
{
    int width = 0, height = 0;
    return x11().size(window, width, height);
}

}  // namespace juce_host::test_support
