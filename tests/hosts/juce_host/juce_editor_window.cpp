/*
 * Puts a plug-in's editor component into a JUCE top-level window, then reads and drives it through
 * the X server. The open function hands the processor's editor to TopLevel, which owns it from
 * then on, while EditorWindow keeps a plain pointer to it beside the window. Pixel and pointer
 * calls take editor coordinates, shift them by editorOrigin and give up when windowId is 0.
 */
#include "juce_editor_window.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace juce_host {

// The window a JUCE DAW puts a plug-in's editor in: the editor as owned content that the window
// follows in size, the native title bar (none under a bare X server, so the window is the editor).
class EditorWindow::TopLevel final : public juce::DocumentWindow {
public:
    TopLevel(juce::AudioProcessorEditor* editor, const juce::String& name)
        : DocumentWindow(name, juce::Colours::darkgrey, DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar(true);
        setContentOwned(editor, true);
        setResizable(editor->isResizable(), false);
        setTopLeftPosition(0, 0);
        // Shown last, so the window already has the editor's size and its place at (0, 0) when
        // JUCE attaches the plug-in's view.
        setVisible(true);
    }

    ~TopLevel() override
    {
        // The editor goes while the window still exists, as JUCE's own plug-in host does it.
        clearContentComponent();
    }

    // Closing is the test's decision (HostedPlugin::closeEditor), not the window manager's.
    void closeButtonPressed() override {}
};

std::unique_ptr<EditorWindow> EditorWindow::open(juce::AudioProcessor& processor, std::string& error)
{
    // JUCE returns the editor already open if there is one, so an earlier window must be gone
    // first, or two windows would own the same editor.
    auto* editor = processor.createEditorIfNeeded();
    if (editor == nullptr) {
        error = "the plug-in offers no editor";
        return nullptr;
    }
    return std::unique_ptr<EditorWindow>(new EditorWindow(std::make_unique<TopLevel>(editor, processor.getName())));
}

// The cast holds because open puts nothing but an AudioProcessorEditor into a TopLevel. The
// content pointer is read from topLevel, so that member must stay declared first.
EditorWindow::EditorWindow(std::unique_ptr<TopLevel> window)
    : topLevel(std::move(window)), content(static_cast<juce::AudioProcessorEditor*>(topLevel->getContentComponent()))
{
}

// Defined here because the unique_ptr needs the complete TopLevel to delete it.
EditorWindow::~EditorWindow() = default;

std::uint32_t EditorWindow::windowId() const
{
    const auto* peer = topLevel->getPeer();
    return peer != nullptr ? static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(peer->getNativeHandle())) : 0;
}

Size EditorWindow::windowSize() const
{
    return {topLevel->getWidth(), topLevel->getHeight()};
}

Size EditorWindow::editorSize() const
{
    return {content->getWidth(), content->getHeight()};
}

Point EditorWindow::editorOrigin() const
{
    auto* peer = topLevel->getPeer();
    // (0, 0) is also a real origin, so callers learn from windowId, not from this, that the window
    // is gone.
    if (peer == nullptr)
        return {};
    const auto logical = peer->getComponent().getLocalPoint(content, juce::Point<int>());
    const auto scale = peer->getPlatformScaleFactor() * peer->getComponent().getDesktopScaleFactor();
    return {juce::roundToInt(logical.x * scale), juce::roundToInt(logical.y * scale)};
}

juce::AudioProcessorEditor& EditorWindow::editor() const
{
    return *content;
}

juce::DocumentWindow& EditorWindow::window() const
{
    return *topLevel;
}

testsupport::WindowPixels EditorWindow::screenshot(testsupport::X11TestClient& x11) const
{
    const auto id = windowId();
    return id != 0 ? x11.grab(id) : testsupport::WindowPixels();
}

testsupport::WindowPixels EditorWindow::editorPixels(testsupport::X11TestClient& x11) const
{
    const auto whole = screenshot(x11);
    const auto origin = editorOrigin();
    const auto size = editorSize();
    testsupport::WindowPixels part;
    // The grab can lag behind a resize: with a 400 wide editor at x 0 and a 380 wide grab, 400 >
    // 380 returns the empty part instead of reading outside the grab.
    if (whole.empty() || origin.x + size.width > whole.width || origin.y + size.height > whole.height)
        return part;
    part.width = size.width;
    part.height = size.height;
    part.argb.reserve(static_cast<size_t>(size.width) * static_cast<size_t>(size.height));
    // Row by row, so (5, 2) of a 400 wide editor lands at index 2 * 400 + 5 = 805.
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            part.argb.push_back(whole.at(origin.x + x, origin.y + y));
    return part;
}

bool EditorWindow::moveInEditor(testsupport::X11TestClient& x11, int x, int y) const
{
    const auto id = windowId();
    const auto origin = editorOrigin();
    return id != 0 && x11.moveInWindow(id, origin.x + x, origin.y + y);
}

bool EditorWindow::clickInEditor(testsupport::X11TestClient& x11, int x, int y, int button) const
{
    // The button event carries no position and acts where the pointer is, so the move comes first.
    if (!moveInEditor(x11, x, y))
        return false;
    x11.click(button);
    return true;
}

bool writeArtifact(const testsupport::WindowPixels& pixels, const std::string& fileName)
{
    const char* folder = std::getenv("TAVELMOOR_TEST_ARTIFACTS");
    if (folder == nullptr || *folder == '\0')
        return true;
    const std::filesystem::path directory(folder);
    std::error_code failure;
    std::filesystem::create_directories(directory, failure);
    // The error code decides, because create_directories also returns false when the folder
    // already exists.
    return !failure && pixels.writePNG((directory / fileName).string());
}

}  // namespace juce_host
