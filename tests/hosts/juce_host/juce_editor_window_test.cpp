// A plug-in's editor in JUCE's window under Xvfb, on the SDK support layer's editor test bundle
// ("SDK Editor Test Effect": an xcb child window on the host's run loop, coloured by "Switch",
// sized by "View Size", with a size button and a run-loop timer marker; editortestlayout.h):
// JUCE opens it as a DAW does, XTEST clicks reach the parameters as JUCE sees them, host-side
// changes and resize requests show on the X server, and the editor closes and opens again.
#include "editortestlayout.h"
#include "juce_editor_test_support.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

namespace layout = EditorTestLayout;
using juce_host::EditorWindow;
using juce_host::HostedPlugin;
using juce_host::Size;
using juce_host::test_support::JuceEditorTest;
using juce_host::test_support::runtime;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr Size kSmall{layout::kSmallWidth, layout::kSmallHeight};
constexpr Size kLarge{layout::kLargeWidth, layout::kLargeHeight};

// The gestures JUCE reports for a parameter, as a DAW's automation recording sees them.
class GestureRecorder final : public juce::AudioProcessorParameter::Listener {
public:
    void parameterValueChanged(int, float value) override { events.push_back("value " + std::to_string(value)); }
    void parameterGestureChanged(int, bool starting) override { events.push_back(starting ? "begin" : "end"); }

    std::vector<std::string> events;
};

class EditorInJuceWindow : public JuceEditorTest {
protected:
    void SetUp() override
    {
        JuceEditorTest::SetUp();
        loadPlugin(SDK_EDITOR_TEST_BUNDLE_PATH);
    }

    // Opens the editor and waits until the X server shows the plug-in's drawing.
    EditorWindow* openAndShow()
    {
        EditorWindow* editor = openEditorShown();
        if (editor != nullptr) {
            EXPECT_TRUE(waitForPixel(*editor, layout::kSizeButton.left, layout::kSizeButton.top, layout::kSizeButtonColour));
        }
        return editor;
    }
};

TEST_F(EditorInJuceWindow, OpensInJucesWindowAtTheViewsSizeAndShowsItsPixels)
{
    EditorWindow* editor = openAndShow();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->editorSize(), kSmall);
    EXPECT_EQ(editor->windowSize(), kSmall);
    EXPECT_TRUE(waitForWindowSize(*editor, kSmall));
    EXPECT_EQ(editor->editorOrigin().x, 0);
    EXPECT_EQ(editor->editorOrigin().y, 0);
    EXPECT_DOUBLE_EQ(juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->scale, 1.0);

    const auto pixels = editor->editorPixels(x11());
    ASSERT_EQ(pixels.width, kSmall.width);
    ASSERT_EQ(pixels.height, kSmall.height);
    EXPECT_EQ(pixels.at(layout::kBackgroundX, layout::kBackgroundY), 0xff000000u | layout::kSwitchOffColour);
    EXPECT_EQ(pixels.at(kSmall.width - 1, kSmall.height - 1), 0xff000000u | layout::kSwitchOffColour);
    EXPECT_EQ(pixels.at(layout::kSizeButton.right - 1, layout::kSizeButton.bottom - 1),
              0xff000000u | layout::kSizeButtonColour);
    EXPECT_TRUE(juce_host::writeArtifact(editor->screenshot(x11()), "juce_editor_window_small.png"));
}

TEST_F(EditorInJuceWindow, TheRunLoopTimerFires)
{
    EditorWindow* editor = openAndShow();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(waitForPixel(*editor, layout::kTimerMarker.left, layout::kTimerMarker.top, layout::kTimerMarkerColour));
}

TEST_F(EditorInJuceWindow, AClickChangesTheParameterAsJuceSeesIt)
{
    EditorWindow* editor = openAndShow();
    ASSERT_NE(editor, nullptr);
    GestureRecorder recorder;
    plugin->parameter("Switch")->addListener(&recorder);
    ASSERT_FLOAT_EQ(plugin->parameterValue("Switch"), 0.0f);

    ASSERT_TRUE(editor->clickInEditor(x11(), layout::kBackgroundX, layout::kBackgroundY));
    EXPECT_TRUE(runtime().pumpUntil([&] { return plugin->parameterValue("Switch") == 1.0f; }, kWait));
    EXPECT_TRUE(waitForPixel(*editor, layout::kBackgroundX, layout::kBackgroundY, layout::kSwitchOnColour));
    EXPECT_THAT(recorder.events, ElementsAre("begin", "value 1.000000", "end"));

    ASSERT_TRUE(editor->clickInEditor(x11(), 5, kSmall.height - 5));
    EXPECT_TRUE(runtime().pumpUntil([&] { return plugin->parameterValue("Switch") == 0.0f; }, kWait));
    EXPECT_TRUE(waitForPixel(*editor, layout::kBackgroundX, layout::kBackgroundY, layout::kSwitchOffColour));
    plugin->parameter("Switch")->removeListener(&recorder);
    EXPECT_TRUE(juce_host::writeArtifact(editor->screenshot(x11()), "juce_editor_window_clicked.png"));
}

TEST_F(EditorInJuceWindow, AHostSideChangeShowsInThePixels)
{
    EditorWindow* editor = openAndShow();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(plugin->setParameterValue("Switch", 1.0f));
    EXPECT_TRUE(waitForPixel(*editor, layout::kBackgroundX, layout::kBackgroundY, layout::kSwitchOnColour));
    EXPECT_TRUE(juce_host::writeArtifact(editor->screenshot(x11()), "juce_editor_window_switch_on.png"));
}

TEST_F(EditorInJuceWindow, AResizeRequestResizesJucesWindow)
{
    EditorWindow* editor = openAndShow();
    ASSERT_NE(editor, nullptr);

    // From the editor: its size button asks for the other size.
    ASSERT_TRUE(editor->clickInEditor(x11(), layout::kSizeButton.centreX(), layout::kSizeButton.centreY()));
    EXPECT_TRUE(waitForWindowSize(*editor, kLarge));
    EXPECT_EQ(editor->editorSize(), kLarge);
    EXPECT_FLOAT_EQ(plugin->parameterValue("View Size"), 1.0f);
    EXPECT_TRUE(waitForPixel(*editor, kLarge.width - 1, kLarge.height - 1, layout::kSwitchOffColour));
    EXPECT_TRUE(juce_host::writeArtifact(editor->screenshot(x11()), "juce_editor_window_large.png"));

    // From the host: the parameter the editor follows.
    ASSERT_TRUE(plugin->setParameterValue("View Size", 0.0f));
    EXPECT_TRUE(waitForWindowSize(*editor, kSmall));
    EXPECT_EQ(editor->editorSize(), kSmall);
    EXPECT_TRUE(waitForPixel(*editor, kSmall.width - 1, kSmall.height - 1, layout::kSwitchOffColour));
}

TEST_F(EditorInJuceWindow, OpensAtTheSizeItWasLeftAt)
{
    ASSERT_TRUE(plugin->setParameterValue("View Size", 1.0f));
    EditorWindow* editor = openAndShow();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(waitForWindowSize(*editor, kLarge));
    EXPECT_EQ(editor->editorSize(), kLarge);
}

TEST_F(EditorInJuceWindow, ClosesAndOpensAgain)
{
    EditorWindow* editor = openAndShow();
    ASSERT_NE(editor, nullptr);
    const auto topLevel = editor->windowId();
    const auto embedded = embeddedWindows(*editor);
    ASSERT_THAT(embedded, Not(IsEmpty()));

    plugin->closeEditor();
    EXPECT_EQ(plugin->editorWindow(), nullptr);
    // The plug-in's window goes with removed; its timer and event handler must go too, or the run
    // loop would call into the released view while it runs on.
    EXPECT_TRUE(runtime().pumpUntil(
        [&] {
            for (const auto window : embedded)
                if (windowExists(window))
                    return false;
            return !windowExists(topLevel);
        },
        kWait));
    runtime().pump(std::chrono::milliseconds(5 * layout::kTimerIntervalMs));

    // A change while closed shows in the new view.
    ASSERT_TRUE(plugin->setParameterValue("Switch", 1.0f));
    editor = openAndShow();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(waitForPixel(*editor, layout::kBackgroundX, layout::kBackgroundY, layout::kSwitchOnColour));
    EXPECT_TRUE(waitForPixel(*editor, layout::kTimerMarker.left, layout::kTimerMarker.top, layout::kTimerMarkerColour));
    ASSERT_TRUE(editor->clickInEditor(x11(), layout::kBackgroundX, layout::kBackgroundY));
    EXPECT_TRUE(runtime().pumpUntil([&] { return plugin->parameterValue("Switch") == 0.0f; }, kWait));
    EXPECT_TRUE(juce_host::writeArtifact(editor->screenshot(x11()), "juce_editor_window_reopened.png"));
}

TEST_F(JuceEditorTest, APluginWithoutEditorGetsNoWindow)
{
    std::string error;
    auto plugin = HostedPlugin::load(SDK_TEST_BUNDLE_PATH, error);
    ASSERT_NE(plugin, nullptr) << error;
    EXPECT_EQ(plugin->openEditor(error), nullptr);
    EXPECT_THAT(error, HasSubstr("no editor"));
    EXPECT_EQ(plugin->editorWindow(), nullptr);
}

}  // namespace
