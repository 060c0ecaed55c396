// The built bundle's editor as a Linux host opens it, through the dlopen harness under a private
// Xvfb: createView's answers, attached to a host window ("X11EmbedWindowID") with and without the
// host's run loop (the pixels show), the size asked of the host, a controller-side change reaching
// the control on the screen, and removed giving back the window and every registration.
//
// The mechanics run on a copy of the bundle with a small description of the test's own (colours
// that pixels can tell apart); the product's own description is opened too.
#include "fakehostframe.h"
#include "vst3harness.h"

#include "vstgui_lite/support/testimages.h"
#include "x11testclient.h"
#include "xvfbserver.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Vst3Harness;

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 400;
constexpr int kHeight = 200;
constexpr std::uint32_t kBackground = 0xff203040;
constexpr std::uint32_t kSwitchOff = 0xffc03020;
constexpr std::uint32_t kSwitchOn = 0xff30c050;

// Background 0x203040; the "Load01" switch at (10, 10, 50, 50) red when off, green when on.
const char* const kDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <bitmaps><bitmap name="switch" path="switch.png"/></bitmaps>
  <control-tags><control-tag name="Load01" tag="0"/><control-tag name="Scale" tag="131077"/></control-tags>
  <template name="Editor" class="CViewContainer" size="400, 200" background-color="#203040ff">
    <view class="COnOffButton" origin="10, 10" size="40, 40" control-tag="Load01" bitmap="switch"/>
    <view class="COptionMenu" origin="200, 10" size="120, 20" control-tag="Scale"/>
  </template>
</vstgui-ui-description>
)";

// A copy of the built bundle whose resources hold `description` (none when empty).
class BundleCopy
{
public:
    explicit BundleCopy(const std::string& description)
    {
        fs::copy(TAVELMOOR_BUNDLE_PATH, bundle, fs::copy_options::recursive);
        const fs::path resources = fs::path(bundle) / "Contents" / "Resources";
        fs::remove_all(resources);
        fs::create_directories(resources);
        if (description.empty())
            return;
        std::ofstream(resources / "PluginGUI.uidesc") << description;
        VSTGUI::Test::writePNG((resources / "switch.png").string(), 40, 80, [](int, int y) {
            return y < 40 ? VSTGUI::CColor(0xc0, 0x30, 0x20) : VSTGUI::CColor(0x30, 0xc0, 0x50);
        });
    }
    const std::string& path() const { return bundle; }

private:
    VSTGUI::Test::TempFolder folder;
    std::string bundle = folder.file("Tavelmoor.vst3");
};

class TavelmoorEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ok()) << server.error();
        server.exportDisplay();
        ASSERT_TRUE(client.ok());
    }
    void TearDown() override
    {
        plugin.reset();
        module.reset();
        unsetenv("DISPLAY");
    }

    void load(const std::string& bundlePath)
    {
        std::string error;
        module = Module::load(bundlePath, error);
        ASSERT_TRUE(module) << error;
        plugin = PluginInstance::createAudioEffect(*module, error);
        ASSERT_TRUE(plugin) << error;
        ASSERT_EQ(plugin->initialize(), kResultOk);
    }
    IPtr<IPlugView> createEditor()
    {
        return owned(plugin->controller()->createView(ViewType::kEditor));
    }
    // The host's loop for a while: its descriptors and timers, as a host's UI thread runs them.
    void pump(FakeHost& host, int milliseconds = 120)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end)
        {
            host.dispatch(5);
            host.tick();
            client.sync();
        }
    }
    // Pumps until the parent shows `argb` at (x, y).
    bool waitForPixel(FakeHost& host, xcb_window_t parent, int x, int y, std::uint32_t argb)
    {
        for (int attempt = 0; attempt < 40; ++attempt)
        {
            const auto pixels = client.grab(parent);
            if (!pixels.empty() && pixels.at(x, y) == argb)
                return true;
            pump(host, 50);
        }
        return false;
    }
    void artifact(xcb_window_t window, const std::string& name)
    {
        if (std::getenv("TAVELMOOR_TEST_ARTIFACTS"))
        {
            EXPECT_TRUE(client.grab(window).writePNG(VSTGUI::Test::artifactPath(name)));
        }
    }
    void* parentOf(xcb_window_t window) { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }

    testsupport::XvfbServer server;
    testsupport::X11TestClient client {server.display()};
    std::unique_ptr<Module> module;
    std::unique_ptr<PluginInstance> plugin;
};

TEST_F(TavelmoorEditor, CreateViewAnswersOnlyForEditorWithADescription)
{
    BundleCopy withDescription(kDescription);
    load(withDescription.path());
    for (FIDString name : {"Editor", "view", "", "editor "})
        EXPECT_EQ(plugin->controller()->createView(name), nullptr) << name;
    EXPECT_EQ(plugin->controller()->createView(nullptr), nullptr);
    IPtr<IPlugView> view = createEditor();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeNSView), kInvalidArgument);
    view = nullptr;
    plugin.reset();
    module.reset();

    BundleCopy withoutDescription("");
    load(withoutDescription.path());
    EXPECT_EQ(plugin->controller()->createView(ViewType::kEditor), nullptr);
}

TEST_F(TavelmoorEditor, OpensInTheHostsWindowFollowsTheControllerAndGivesEverythingBack)
{
    BundleCopy copy(kDescription);
    load(copy.path());
    IPtr<IPlugView> view = createEditor();
    ASSERT_TRUE(view);
    auto* host = new FakeHost(true);
    host->onlyRunLoopQueries = true;
    ASSERT_EQ(view->setFrame(host), kResultTrue);
    const xcb_window_t parent = client.createTopLevel(0, 0, kWidth, kHeight, 0x000000);

    ASSERT_EQ(view->attached(parentOf(parent), kPlatformTypeX11EmbedWindowID), kResultTrue);
    ASSERT_EQ(host->resizes.size(), 1u);
    EXPECT_EQ(host->resizes[0].getWidth(), kWidth);
    EXPECT_EQ(host->resizes[0].getHeight(), kHeight);
    EXPECT_EQ(host->events.size(), 1u) << "the window's connection";
    EXPECT_EQ(host->timers.size(), 2u) << "the window's event timer and the GUI timer";
    const auto embedded = client.children(parent);
    ASSERT_EQ(embedded.size(), 1u);

    EXPECT_TRUE(waitForPixel(*host, parent, 100, 150, kBackground));
    EXPECT_TRUE(waitForPixel(*host, parent, 30, 30, kSwitchOff));
    artifact(parent, "tavelmoor_editor_harness_off.png");

    // A controller-side change (a host's automation, a loaded program) shows on the screen.
    ASSERT_EQ(plugin->controller()->setParamNormalized(0, 1.0), kResultTrue);
    EXPECT_TRUE(waitForPixel(*host, parent, 30, 30, kSwitchOn));
    artifact(parent, "tavelmoor_editor_harness_on.png");

    // A click in the window reaches the controller and the host.
    client.moveInWindow(parent, 30, 30);
    client.click(1);
    pump(*host);
    EXPECT_EQ(plugin->controller()->getParamNormalized(0), 0.0);
    EXPECT_TRUE(waitForPixel(*host, parent, 30, 30, kSwitchOff));
    const auto edits = plugin->componentHandler().callsOf(ComponentHandlerRecorder::Kind::kPerformEdit);
    ASSERT_FALSE(edits.empty());
    EXPECT_EQ(edits.back().id, 0u);
    EXPECT_EQ(edits.back().value, 0.0);

    ASSERT_EQ(view->removed(), kResultTrue);
    EXPECT_TRUE(host->events.empty());
    EXPECT_TRUE(host->timers.empty());
    client.sync();
    EXPECT_TRUE(client.children(parent).empty());
    EXPECT_EQ(host->unexpectedQueries, 0);
    view->setFrame(nullptr);
    view = nullptr;
    EXPECT_EQ(host->refs, 1u);
    host->release();
}

TEST_F(TavelmoorEditor, WithoutTheHostsRunLoopTheFirstPictureStillShows)
{
    BundleCopy copy(kDescription);
    load(copy.path());
    IPtr<IPlugView> view = createEditor();
    ASSERT_TRUE(view);
    auto* host = new FakeHost(false);
    view->setFrame(host);
    const xcb_window_t parent = client.createTopLevel(0, 0, kWidth, kHeight, 0x000000);
    ASSERT_EQ(view->attached(parentOf(parent), kPlatformTypeX11EmbedWindowID), kResultTrue);
    client.sync();
    const auto pixels = client.grab(parent);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels.at(100, 150), kBackground);
    EXPECT_EQ(pixels.at(30, 30), kSwitchOff);
    view->removed();
    view->setFrame(nullptr);
    view = nullptr;
    host->release();
}

TEST_F(TavelmoorEditor, TheProductsOwnEditorOpensAtItsSizeAndGoesAgain)
{
    load(TAVELMOOR_BUNDLE_PATH);
    IPtr<IPlugView> view = createEditor();
    ASSERT_TRUE(view) << "the bundle holds Contents/Resources/PluginGUI.uidesc";
    auto* host = new FakeHost(true);
    host->onlyRunLoopQueries = true;
    view->setFrame(host);
    const xcb_window_t parent = client.createTopLevel(0, 0, 420, 276, 0x000000);
    ASSERT_EQ(view->attached(parentOf(parent), kPlatformTypeX11EmbedWindowID), kResultTrue);
    ASSERT_EQ(host->resizes.size(), 1u);
    EXPECT_EQ(host->resizes[0].getWidth(), 420);
    EXPECT_EQ(host->resizes[0].getHeight(), 276);
    pump(*host);
    // The editor's body colour shows where the description has nothing but its background.
    const auto pixels = client.grab(parent);
    ASSERT_EQ(pixels.width, 420);
    EXPECT_NE(pixels.at(210, 220), 0xff000000u);
    artifact(parent, "tavelmoor_editor_harness_product.png");
    // The "Load01" label follows a controller-side change.
    const auto before = client.grab(parent);
    ASSERT_EQ(plugin->controller()->setParamNormalized(0, 1.0), kResultTrue);
    pump(*host);
    EXPECT_NE(client.grab(parent).argb, before.argb);
    EXPECT_EQ(view->removed(), kResultTrue);
    EXPECT_TRUE(host->events.empty());
    EXPECT_TRUE(host->timers.empty());
    EXPECT_EQ(host->unexpectedQueries, 0);
    view->setFrame(nullptr);
    view = nullptr;
    host->release();
}

} // namespace
