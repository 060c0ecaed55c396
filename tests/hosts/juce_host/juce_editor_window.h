// A plug-in's editor in a JUCE top-level window, opened the way a JUCE-based DAW opens the editor
// of any VST 3 plug-in: JUCE's AudioProcessor::createEditorIfNeeded makes its VST 3 editor
// component (which creates the plug-in's view, hands it JUCE's IPlugFrame and embeds the
// plug-in's X11 window with XEmbed), and a DocumentWindow with the native title bar shows it.
//
// What JUCE does with the plug-in's view (JUCE 7, on its message thread, the only thread here):
// - createView ("editor"), setFrame, getSize while the editor component is made; attached
//   (JUCE's XEmbed host window, "X11EmbedWindowID") once the window shows, with no
//   isPlatformTypeSupported before it; removed, setFrame (null) and the release when it closes.
//   Before removed, JUCE has already unmapped the plug-in's window and moved it to the root.
// - The run loop: the frame answers queryInterface for Steinberg::Linux::IRunLoop only; JUCE
//   asserts (which fails a JuceHostTest) for any other interface asked of the frame. Event handlers become descriptor
//   callbacks of JUCE's message loop, timers JUCE timers; the plug-in must not unregister its
//   event handler from inside onFDIsSet (JUCE is iterating over the handlers).
// - The first child window the plug-in creates in the host window becomes the embedded client:
//   JUCE maps it and keeps it at the editor component's size (its own resizes are undone).
// - resizeView: JUCE resizes the editor component and with it the window, then calls onSize
//   with the new size before resizeView returns; also from inside attached. A plug-in that can
//   resize (canResize) is asked checkSizeConstraint and onSize when the window changes size.
// - A host parameter change (HostedPlugin::setParameterValue) calls the controller's
//   setParamNormalized at once. A performEdit from the plug-in comes back as setParamNormalized
//   with the same value, inside performEdit; beginEdit and endEdit become JUCE's gesture.
// - JUCE's display scale is 1 on a bare X server (no window manager, no desktop settings), so
//   JUCE's sizes here are the X server's pixels. A plug-in view without content scaling is
//   only ever sized through getSize, resizeView and onSize.
//
// How a test uses it. The program links the editor test support instead of the headless
// environment, and the bundle:
//
//   tavelmoor_add_gtest(my_editor_test
//     SOURCES my_editor_test.cpp ${_juce_editor_test_support} LIBS tavelmoor_juce_host)
//   tavelmoor_use_vst3_bundle(my_editor_test Tavelmoor DEFINE TAVELMOOR_BUNDLE)
//
// and its tests derive from test_support::JuceEditorTest (juce_editor_test_support.h), which
// gives the X client, the plug-in and the waits:
//
//   loadPlugin(TAVELMOOR_BUNDLE_PATH);                           // into `plugin`
//   juce_host::EditorWindow* editor = openEditorShown();         // embedded and viewable
//   ASSERT_NE(editor, nullptr);
//   EXPECT_TRUE(juce_host::writeArtifact(editor->screenshot(x11()), "editor_normal.png"));
//   ASSERT_TRUE(editor->clickInEditor(x11(), 120, 40));         // editor coordinates
//   EXPECT_TRUE(runtime().pumpUntil([&] { return plugin->parameterValue("Load01") == 1.0f; },
//                                   std::chrono::seconds(5)));  // as JUCE sees it
//   plugin->setParameterValue("Scale GUI", 1.0f);               // from the host side
//   EXPECT_TRUE(waitForWindowSize(*editor, expectedGiantSize)); // JUCE's and the X server's
//   EXPECT_TRUE(waitForPixel(*editor, x, y, 0xRRGGBB));         // what the editor draws
//   plugin->closeEditor();                                      // removed, released
//   editor = openEditorShown();                                 // a new view
//
// Positions and pixels are editor coordinates (editorPixels, clickInEditor); screenshot is the
// whole top-level window, for artifacts. The window sits at the screen's top left corner on a
// screen larger than any editor, since pixels off the screen cannot be read. A popup the plug-in
// opens may be a top-level window of its own (look for it among x11().children(x11().root()));
// the toolkit's menus are drawn inside the plug-in's window.
// Pump (runtime().pump, pumpUntil, the waits) after each action: the plug-in, JUCE and the X
// server are separate connections, and only the pumping runs the plug-in's run-loop handlers.
//
// Threads: everything on the JuceRuntime's message thread.
#pragma once

#include "x11testclient.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <memory>
#include <string>

namespace juce_host {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size& a, const Size& b) { return a.width == b.width && a.height == b.height; }
    friend bool operator!=(const Size& a, const Size& b) { return !(a == b); }
};

struct Point {
    int x = 0;
    int y = 0;
};

// Made by HostedPlugin::openEditor; the window shows at once (JUCE attaches the plug-in's view
// before openEditor returns), and the X server has it after some pumping (waitUntilShown).
class EditorWindow final {
public:
    // Closes the window; JUCE deletes the editor, which removes and releases the plug-in's view.
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // The X11 window of the top-level window (0 while it has none).
    std::uint32_t windowId() const;
    // The top-level window's size as JUCE sets it (it follows the editor's size).
    Size windowSize() const;
    // The editor component's size: what JUCE gave the plug-in's view.
    Size editorSize() const;
    // Where the editor's top left corner is in the top-level window, in X server pixels.
    Point editorOrigin() const;

    juce::AudioProcessorEditor& editor() const;
    juce::DocumentWindow& window() const;

    // The top-level window's pixels with the plug-in's windows in it, as the X server shows them;
    // empty when the window is not viewable.
    testsupport::WindowPixels screenshot(testsupport::X11TestClient& x11) const;
    // Only the editor's area of that, so positions are editor coordinates.
    testsupport::WindowPixels editorPixels(testsupport::X11TestClient& x11) const;

    // Real input through XTEST at a position in editor coordinates; false when the window is gone.
    // A drag: moveInEditor, x11.button(1, true), moveInEditor ..., x11.button(1, false).
    bool moveInEditor(testsupport::X11TestClient& x11, int x, int y) const;
    bool clickInEditor(testsupport::X11TestClient& x11, int x, int y, int button = 1) const;

private:
    friend class HostedPlugin;
    class TopLevel;
    // The editor of `processor` in a new top-level window; null, with the reason in `error`, when
    // the plug-in offers no editor.
    static std::unique_ptr<EditorWindow> open(juce::AudioProcessor& processor, std::string& error);
    explicit EditorWindow(std::unique_ptr<TopLevel> window);

    std::unique_ptr<TopLevel> topLevel;
    juce::AudioProcessorEditor* content = nullptr;  // owned by the window
};

// Writes pixels as a PNG into the folder named by TAVELMOOR_TEST_ARTIFACTS. True when written or
// when the variable is not set (nothing asked); false when writing failed.
bool writeArtifact(const testsupport::WindowPixels& pixels, const std::string& fileName);

}  // namespace juce_host
