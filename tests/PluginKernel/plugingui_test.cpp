// The GUI controller headless: what open reads from the description and the parameters, the
// failures that leave no GUI, scaling, the timer, closing and reopening without growth, and the
// bundle reference shared by all controllers of the module.
#include "pluginguitestsupport.h"

#include "guiconstants.h"

#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/lib/cframe.h"
#include "vstgui_lite/lib/ckickbutton.h"
#include "vstgui_lite/lib/coptionmenu.h"
#include "vstgui_lite/lib/cresourcedescription.h"
#include "vstgui_lite/lib/cvstguitimer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace PluginGUITest;
using namespace VSTGUI;
using ::testing::ElementsAre;

namespace {

// A bare list of views with no enclosing element, so a test can append more views with + before
// handing it to Description::editor.
const std::string kKnobAndMenu = R"(
    <view class="CKickButton" origin="10, 10" size="40, 40" control-tag="Gain"/>
    <view class="COptionMenu" origin="60, 10" size="120, 20" control-tag="Mode"/>)";

// Members are built in the order written and destroyed in reverse, so the manual clock is there
// before everything else in the fixture and goes last. The test's own Description and TestGUI are
// locals and are gone before any of these members.
class PluginGUITestBase : public ::testing::Test
{
protected:
    // Runs after the test body has returned but before the fixture's members are destroyed. A GUI
    // or description local to the test must have given back its objects by now, while parameters,
    // connector and window still exist and must not add to the count.
    void TearDown() override { EXPECT_EQ(baseline.alive(), 0); }

    ManualTime time;
    VSTGUI::Test::LiveObjectBaseline baseline;
    Parameters parameters;
    RecordingConnector connector;
    RecordingWindowFrame window;
};

using PluginGUIOpen = PluginGUITestBase;

// Every row opens a GUI of its own, so no mode carries over from the row before. The mode is read
// from both the controller and its frame, because open has to bring the two to the same value.
TEST_F(PluginGUIOpen, KnobModeFollowsKnobActionOfTheSettings)
{
    struct Case
    {
        const char* settings;
        int32 mode;
    };
    // 0 is circular, 1 relative circular, and the other numbers tried, -1 included, give linear. A
    // missing Settings element, a missing KnobAction and a text that is no number all end up where
    // 0 does, in circular, and not in the linear mode the controller has before open.
    const Case cases[] = {
        {"", kCircularMode},
        {R"(<attributes name="Settings"/>)", kCircularMode},
        {R"(<attributes name="Settings" KnobAction="0"/>)", kCircularMode},
        {R"(<attributes name="Settings" KnobAction="1"/>)", kRelativCircularMode},
        {R"(<attributes name="Settings" KnobAction="2"/>)", kLinearMode},
        {R"(<attributes name="Settings" KnobAction="3"/>)", kLinearMode},
        {R"(<attributes name="Settings" KnobAction="7"/>)", kLinearMode},
        {R"(<attributes name="Settings" KnobAction="-1"/>)", kLinearMode},
        {R"(<attributes name="Settings" KnobAction="fast"/>)", kCircularMode},
    };
    for (const Case& c : cases)
    {
        const Description description = Description::editor(kKnobAndMenu, c.settings);
        TestGUI gui(description.path().c_str());
        EXPECT_EQ(gui.getKnobMode(), kLinearMode) << "before open";
        ASSERT_TRUE(gui.openWith(parameters, &connector)) << c.settings;
        EXPECT_EQ(gui.getKnobMode(), c.mode) << c.settings;
        EXPECT_EQ(gui.getGUIFrame()->getKnobMode(), c.mode) << c.settings;
        gui.close();
    }
}

TEST_F(PluginGUIOpen, CopiesEveryParameterAndAppendsThePresetSwitch)
{
    const Description description = Description::editor(kKnobAndMenu);
    TestGUI gui(description.path().c_str());
    ASSERT_TRUE(gui.openWith(parameters, &connector));
    const auto& copies = gui.getGUIControlList();
    // An ASSERT, since the loop below indexes copies by the parameter count and back() needs an
    // entry. The one extra entry is the preset switch, which has no counterpart in the parameters.
    ASSERT_EQ(copies.size(), parameters.get()->size() + 1);
    for (size_t index = 0; index < parameters.get()->size(); ++index)
    {
        // Different pointers but equal ID and name: the GUI works on objects of its own, in the
        // same order as the originals.
        EXPECT_NE(copies[index], (*parameters.get())[index]);
        EXPECT_EQ(copies[index]->getControlID(), (*parameters.get())[index]->getControlID());
        EXPECT_STREQ(copies[index]->getControlName(), (*parameters.get())[index]->getControlName());
    }
    const PluginParameter& preset = *copies.back();
    EXPECT_EQ(preset.getControlID(), 131076);
    EXPECT_STREQ(preset.getControlName(), "Preset");
    ASSERT_EQ(preset.getStringCount(), 2u);
    EXPECT_EQ(preset.getStringByIndex(0), "SWITCH_OFF");
    EXPECT_EQ(preset.getStringByIndex(1), "SWITCH_ON");
    EXPECT_EQ(preset.getControlValueAsString(), "SWITCH_OFF");
    EXPECT_TRUE(preset.getIsDiscreteSwitch());
    EXPECT_THAT(connector.events, ElementsAre("didOpen"));

    // A second open without close: the first GUI goes (the core hears of it), one frame stays.
    CFrame* first = gui.getGUIFrame();
    ASSERT_TRUE(gui.openWith(parameters, &connector));
    EXPECT_NE(gui.getGUIFrame(), nullptr);
    // Still the parameters plus one and not twice that: the list is emptied before the second open
    // fills it again.
    EXPECT_EQ(gui.getGUIControlList().size(), parameters.get()->size() + 1);
    EXPECT_THAT(connector.events, ElementsAre("didOpen", "willClose", "didOpen"));
    (void)first;
    gui.close();
    EXPECT_TRUE(gui.getGUIControlList().empty());
}

// Three sizes are kept apart here: the designer size from EditorSize (1200 x 800), the base for
// scaling from the template "Editor" (600 x 300), and the frame from the template that was opened
// (200 x 100).
TEST_F(PluginGUIOpen, SizesComeFromTheDescriptionAndTheScaleStepsFromEditor)
{
    const Description description(
        R"(<template name="Editor" class="CViewContainer" size="600, 300"/>
           <template name="Other" class="CViewContainer" size="200, 100"/>)",
        R"(<attributes name="UIEditController" EditorSize="0, 0, 1200, 800"/>)");
    TestGUI gui(description.path().c_str());
    // Before open the controller reports its defaults, which match neither template, so the values
    // checked after open must come from the description.
    EXPECT_EQ(gui.guiWidth, 400.f);
    EXPECT_EQ(gui.guiHeight, 200.f);
    ASSERT_TRUE(gui.openWith(parameters, &connector, "Other"));
    EXPECT_EQ(gui.guiDesignerWidth, 1200.0);
    EXPECT_EQ(gui.guiDesignerHeight, 800.0);
    EXPECT_EQ(gui.guiWidth, 600.f);
    EXPECT_EQ(gui.guiHeight, 300.f);
    // Built from the template asked for, sized by it at 100 %.
    EXPECT_EQ(gui.getGUIFrame()->getWidth(), 200.0);
    float width = 0.f;
    float height = 0.f;
    gui.getSize(width, height);
    EXPECT_EQ(width, 200.f);
    EXPECT_EQ(height, 100.f);
    EXPECT_EQ(gui.getGUIDesignerSize(), "0,0,1200,800");

    // Set only after open, so the single size recorded below stems from the scaling call.
    gui.setGUIWindowFrame(&window);
    // Step 4 is 1.25 and applies to the "Editor" size even though "Other" is open: 600 * 1.25 =
    // 750 and 300 * 1.25 = 375. Scaling the opened template would give 250 x 125.
    gui.scaleGUISize(4);
    EXPECT_EQ(gui.getGUIFrame()->getWidth(), 750.0);
    EXPECT_EQ(gui.getGUIFrame()->getHeight(), 375.0);
    ASSERT_EQ(window.sizes.size(), 1u);
    EXPECT_EQ(window.sizes[0], CRect(0, 0, 750, 375));
    gui.close();
}

TEST_F(PluginGUIOpen, ScaleStepsZoomTheFrameInSinglePrecision)
{
    const Description description = Description::editor("");
    TestGUI gui(description.path().c_str());
    ASSERT_TRUE(gui.openWith(parameters, &connector));
    gui.setGUIWindowFrame(&window);
    struct Case
    {
        uint32 index;
        double zoom;
    };
    // The long fractions are the float values nearest to 0.65 and 0.85 widened to double; 0.75,
    // 1.25 and 1.5 are exact in either type. EXPECT_EQ compares exactly, so a zoom computed in
    // double would fail steps 0 and 2. An index past 5 falls back to 1.0, and 4000000000 also
    // covers one that would turn negative as a signed 32-bit number.
    const Case cases[] = {
        {0, 0.64999997615814208984375}, {1, 0.75}, {2, 0.85000002384185791015625}, {3, 1.0},
        {4, 1.25}, {5, 1.5}, {6, 1.0}, {4000000000u, 1.0},
    };
    // One GUI goes through all the steps, so each must start from the unscaled 600 x 300. Step 1
    // after step 0 gives a width of 450; multiplying the zooms would give about 292.5.
    for (const Case& c : cases)
    {
        gui.scaleGUISize(c.index);
        EXPECT_EQ(gui.getZoomFactor(), c.zoom) << c.index;
        EXPECT_EQ(gui.getGUIFrame()->getWidth(), 600.0 * c.zoom) << c.index;
        EXPECT_EQ(gui.getGUIFrame()->getTransform().m11, c.zoom) << c.index;
        EXPECT_EQ(window.sizes.back(), CRect(0, 0, 600.0 * c.zoom, 300.0 * c.zoom)) << c.index;
    }
    // The zoom applies to what the frame draws: the template's bottom right pixel at "tiny".
    gui.scaleGUISize(0);
    VSTGUI::Test::FrameDriver driver(gui.getGUIFrame());
    driver.redrawAll();
    // 600 times the float 0.65 is slightly below 390, yet the drawing surface must be a full 390
    // wide. With pixels counted from 0, the last one is at 389, 194.
    EXPECT_EQ(driver.width(), 390);
    EXPECT_EQ(driver.pixel(389, 194), CColor(0x20, 0x20, 0x20));
    // The driver was given the GUI's frame, so it is released before close takes that frame down.
    driver.release();
    gui.close();
}

TEST_F(PluginGUIOpen, OpenFailsWithoutParametersDescriptionOrTemplate)
{
    const Description good = Description::editor(kKnobAndMenu);
    const Description withoutEditor(R"(<template name="Other" class="CViewContainer" size="10, 10"/>)");
    struct Case
    {
        const char* what;
        std::string path;
        bool withParameters;
    };
    // Each row breaks one thing and leaves the rest valid. The third needs a file that can be read
    // but holds no description; on a machine without /etc/hostname it would repeat the second.
    const Case cases[] = {
        {"no parameters", good.path(), false},
        {"no such file", good.path() + ".missing", true},
        {"not a description", "/etc/hostname", true},
        {"no Editor template", withoutEditor.path(), true},
    };
    for (const Case& c : cases)
    {
        // A connector per row, so that an empty event list really speaks for this open alone.
        RecordingConnector told;
        TestGUI gui(c.path.c_str());
        // Calls open itself because the parameter list has to be null in the first row, which a
        // reference to the fixture's parameters cannot express.
        EXPECT_FALSE(gui.open("Editor", nullptr, c.withParameters ? parameters.get() : nullptr,
                              PlatformType::kOffscreen, &told))
            << c.what;
        EXPECT_EQ(gui.getGUIFrame(), nullptr) << c.what;
        EXPECT_EQ(gui.getFrame(), nullptr) << c.what;
        EXPECT_FALSE(gui.guiTimer->isRunning()) << c.what;
        EXPECT_TRUE(told.events.empty()) << c.what;
        // close after a failed open: only the notice, no frame touched.
        gui.close();
        // willClose arrives although didOpen never did, so a connector cannot count on the two
        // coming in pairs.
        EXPECT_THAT(told.events, ElementsAre("willClose")) << c.what;
    }
}

TEST_F(PluginGUIOpen, TheTimerRunsAt50msWhileOpenAndRebuildsBeforeItsIdleWork)
{
    const Description description = Description::editor(kKnobAndMenu);
    TestGUI gui(description.path().c_str());
    EXPECT_EQ(gui.guiTimer->getFireTime(), 100u);
    EXPECT_FALSE(gui.guiTimer->isRunning());
    ASSERT_TRUE(gui.openWith(parameters, &connector));
    EXPECT_EQ(gui.guiTimer->getFireTime(), 50u);
    EXPECT_TRUE(gui.guiTimer->isRunning());
    // The clock moves only by these calls: nothing at 49 ms, the first ping at 50, and two more in
    // the next 100, which makes three.
    time.loop->advance(49);
    EXPECT_EQ(connector.pings, 0);
    time.loop->advance(1);
    EXPECT_EQ(connector.pings, 1);
    time.loop->advance(100);
    EXPECT_EQ(connector.pings, 3);

    // A pending rebuild replaces the views before the tick's idle work.
    auto* before = viewsOf<CKickButton>(gui.getGUIFrame()).at(0);
    // The extra reference keeps the old button alive through the rebuild. Without it the pointer
    // would dangle, and a new button could land at the same address and defeat the comparison
    // below.
    before->remember();
    gui.rebuildGUI = true;
    // Calling notify directly stands for one tick without moving the clock, hence exactly one more
    // ping.
    EXPECT_EQ(gui.notify(nullptr, CVSTGUITimer::kMsgTimer), kMessageNotified);
    EXPECT_FALSE(gui.rebuildGUI);
    EXPECT_EQ(connector.pings, 4);
    auto* after = viewsOf<CKickButton>(gui.getGUIFrame()).at(0);
    EXPECT_NE(after, before);
    // The one reference left is the test's own, given back in the next line.
    EXPECT_EQ(before->getNbReference(), 1) << "unbound and out of the frame";
    before->forget();
    // Any other message, even with the same text, does nothing.
    gui.rebuildGUI = true;
    // The copy has the same characters at another address: the message is recognised by its
    // pointer, not by its text.
    const std::string sameText(CVSTGUITimer::kMsgTimer);
    EXPECT_EQ(gui.notify(nullptr, sameText.c_str()), kMessageNotified);
    EXPECT_TRUE(gui.rebuildGUI);
    EXPECT_EQ(connector.pings, 4);

    gui.close();
    EXPECT_FALSE(gui.guiTimer->isRunning());
    // Long enough for ten ticks had the timer kept running.
    time.loop->advance(500);
    EXPECT_EQ(connector.pings, 4);
}

TEST_F(PluginGUIOpen, ClosingGivesBackEveryObjectAndReopeningAHundredTimesDoesNotGrow)
{
    const Description description = Description::editor(kKnobAndMenu + R"(
        <view class="CTextLabel" origin="10, 60" size="100, 20" control-tag="Gain"/>
        <view class="CVuMeter" origin="200, 10" size="10, 100" control-tag="Level" num-led="10"/>
        <view custom-view-name="CustomWaveView" origin="220, 10" size="100, 50"/>)");
    TestGUI gui(description.path().c_str());
    // The description keeps what it made for the first build (its fonts) for the next ones.
    int64 afterFirstRound = -1;
    for (int round = 0; round < 100; ++round)
    {
        ASSERT_TRUE(gui.openWith(parameters, &connector));
        // The counts must be the same in each round; entries left over from an earlier one would
        // raise them.
        ASSERT_EQ(gui.getControlUpdateReceivers().size(), 3u);
        ASSERT_EQ(gui.getWriteableControls().size(), 1u);
        // Lets one timer tick run with the views in place, so that its work is part of what must
        // not grow.
        time.loop->advance(50);
        gui.close();
        if (round == 0)
            afterFirstRound = baseline.alive();
        ASSERT_EQ(baseline.alive(), afterFirstRound) << "round " << round;
        ASSERT_TRUE(gui.getControlUpdateReceivers().empty());
        ASSERT_TRUE(gui.getWriteableControls().empty());
        ASSERT_TRUE(gui.getGUIControlList().empty());
    }
    EXPECT_EQ(connector.registered.size(), 100u);
    EXPECT_EQ(time.loop->getTimerCount(), 0u);
}

// Only didOpen is recorded: destruction stops the timer but, unlike close, sends no willClose.
// That the frame went too is left to the object count in TearDown.
TEST_F(PluginGUIOpen, AControllerDestroyedOpenTakesItsFrameAlong)
{
    const Description description = Description::editor(kKnobAndMenu);
    {
        TestGUI gui(description.path().c_str());
        ASSERT_TRUE(gui.openWith(parameters, &connector));
    }
    EXPECT_THAT(connector.events, ElementsAre("didOpen"));
    EXPECT_EQ(time.loop->getTimerCount(), 0u);
}

//------------------------------------------------------------------------------------------------
// The bundle reference

class BundleReference : public ::testing::Test
{
protected:
    // The reference and its count are globals of the whole program, so a controller left over from
    // another test would shift every number below.
    void SetUp() override
    {
        ASSERT_EQ(gBundleRef, nullptr);
        ASSERT_EQ(openCount, 0);
    }
    void TearDown() override
    {
        EXPECT_EQ(gBundleRef, nullptr);
        EXPECT_EQ(openCount, 0);
        EXPECT_TRUE(getResourceFolder().empty());
    }
};

TEST_F(BundleReference, TheModulePathLosesItsLastThreeComponents)
{
    struct Case
    {
        const char* modulePath;
        bool found;
        const char* folder;
    };
    // What counts is three slashes to cut at. "/b/c/d" has them and yields an empty folder that
    // still counts as found, while "b/c/d" has only two and fails.
    const Case cases[] = {
        {"/home/u/.vst3/Tavelmoor.vst3/Contents/x86_64-linux/Tavelmoor.so", true, "/home/u/.vst3/Tavelmoor.vst3"},
        {"/Tavelmoor.vst3/Contents/x86_64-linux/Tavelmoor.so", true, "/Tavelmoor.vst3"},
        {"a/b/c/d", true, "a"},
        {"/b/c/d", true, ""},
        {"b/c/d", false, ""},
        {"Tavelmoor.so", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases)
    {
        // A preset value shows that a failed call leaves the output string alone, which an empty
        // string could not tell from the found but empty folder.
        std::string folder = "untouched";
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(bundleFolderFromModulePath(c.modulePath, folder), c.found) << c.modulePath;
        const std::string printed = ::testing::internal::GetCapturedStdout();
        if (c.found)
        {
            EXPECT_EQ(folder, c.folder) << c.modulePath;
            EXPECT_EQ(printed, "") << c.modulePath;
        }
        else
        {
            EXPECT_EQ(folder, "untouched") << c.modulePath;
            EXPECT_EQ(printed, "Could not determine bundle location.\n") << c.modulePath;
        }
    }
}

TEST_F(BundleReference, TwoControllersShareOneReferenceAndTheLastClearsIt)
{
    const Description description = Description::editor("");
    // Held by pointer so that the test decides when each controller dies, and the first can go
    // before the second.
    auto first = std::make_unique<TestGUI>(description.path().c_str());
    ASSERT_NE(gBundleRef, nullptr);
    void* shared = gBundleRef;
    EXPECT_EQ(openCount, 1);
    // This test program stands where a plug-in module would: three components up.
    EXPECT_EQ(getResourceFolder(), bundleFolderOf(shared) + "/Contents/Resources");
    auto second = std::make_unique<TestGUI>(description.path().c_str());
    EXPECT_EQ(gBundleRef, shared);
    EXPECT_EQ(openCount, 2);
    first.reset();
    EXPECT_EQ(gBundleRef, shared);
    EXPECT_EQ(openCount, 1);
    second.reset();
}

// Acquiring counts every holder but returns whether that holder has a bundle, and the result must
// be handed back on release. This is how holders that came away with nothing are told from those
// that share the reference.
TEST_F(BundleReference, AHolderWithoutBundleDoesNotGiveBackALaterHoldersReference)
{
    ::testing::internal::CaptureStdout();
    const bool firstHeld = acquireVSTGUIBundleRef("no-folder");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Could not determine bundle location.\n");
    EXPECT_FALSE(firstHeld);
    EXPECT_EQ(openCount, 1);
    EXPECT_EQ(gBundleRef, nullptr);
    EXPECT_FALSE(acquireVSTGUIBundleRef(nullptr)); // dladdr found nothing: no message
    EXPECT_EQ(openCount, 2);

    // The third holder, yet the first to get a bundle: one is made whenever none exists, not just
    // when the count leaves 0.
    const bool laterHeld = acquireVSTGUIBundleRef("/p/X.vst3/Contents/x86_64-linux/X.so");
    EXPECT_TRUE(laterHeld);
    EXPECT_EQ(bundleFolderOf(gBundleRef), "/p/X.vst3");
    EXPECT_EQ(getResourceFolder(), "/p/X.vst3/Contents/Resources");
    // A bare file name is resolved against the resource folder that acquiring the bundle has set.
    EXPECT_EQ(CResourceDescription("knob.png").resolvePath(), "/p/X.vst3/Contents/Resources/knob.png");

    // The two holders without a bundle leave first, taking the count from 3 to 1 while the
    // reference stays.
    ReleaseVSTGUIBundleRef(firstHeld);
    ReleaseVSTGUIBundleRef(false);
    // The later holder still has its bundle.
    EXPECT_EQ(bundleFolderOf(gBundleRef), "/p/X.vst3");
    // The last release brings the count to 0 and clears both reference and resource folder, as
    // TearDown checks.
    ReleaseVSTGUIBundleRef(laterHeld);
}

} // namespace
