// The product's editor in JUCE's window under Xvfb, opened as a JUCE-based DAW opens it: it shows
// at the "Editor" template's size, an XTEST click on the "Load01" switch reaches the parameter as
// JUCE sees it, choosing another "Scale GUI" entry resizes JUCE's window to that scale's size, a
// parameter set from the host side shows in the editor, the editor closes and opens again, and a
// shift + right click opens the designer, which JUCE's window takes the size of until the
// designer's "Close Editor" (chosen in its "File" menu, or control + e once its canvas was clicked)
// brings the normal editor back. Screenshots at "normal", "giant" and of the designer are written
// as artifacts.
//
// Where the controls are comes from the bundle's own UI description, so the test follows the
// product's layout; the entries of the "Scale GUI" menu and of the designer's context menu are
// where the toolkit's in-frame popup lists them (one 20 pixel row per entry below the click or
// menu, or above it when there is no room).
#include "juce_editor_test_support.h"

#include "vstgui_lite/uidescription/uidescription.h"
#include "vstgui_lite/uieditor/uieditcontroller.h"
#include "vstgui_lite/uieditor/uieditmenubar.h"
#include "vstgui_lite/uieditor/uieditview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

using juce_host::EditorWindow;
using juce_host::HostedPlugin;
using juce_host::Size;
using juce_host::test_support::JuceEditorTest;
using juce_host::test_support::runtime;
using juce_host::test_support::bundleUnderTest;

constexpr int kLoad01Tag = 0;
constexpr int kScaleGUITag = 131077;
constexpr int kNormal = 3;
constexpr int kGiant = 5;
const double kScalePercent[] = {65, 75, 85, 100, 125, 150};

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    int centreX() const { return static_cast<int>(std::lround((left + right) / 2)); }
    int centreY() const { return static_cast<int>(std::lround((top + bottom) / 2)); }
};

// The product's layout as its description says: the template's size and where the controls
// bound to a tag are (in template coordinates, containers' origins added up).
class Layout {
public:
    explicit Layout(const std::string& bundlePath)
        : description(VSTGUI::CResourceDescription(bundlePath + "/Contents/Resources/PluginGUI.uidesc"))
    {
        ok = description.parse();
        if (const VSTGUI::UIAttributes* editor = ok ? description.getViewAttributes("Editor") : nullptr)
            editor->getPointAttribute("size", size);
    }

    bool valid() const { return ok && size.x > 0 && size.y > 0; }
    // The designer's size: the "EditorSize" the description keeps for it.
    Size designerSize() const
    {
        VSTGUI::CRect rect(0, 0, 1024, 768);
        if (const VSTGUI::UIAttributes* editor = description.getCustomAttributes("UIEditController"))
            editor->getRectAttribute("EditorSize", rect);
        return {static_cast<int>(rect.getWidth()), static_cast<int>(rect.getHeight())};
    }
    Size editorSize(int scale) const
    {
        const double zoom = static_cast<double>(static_cast<float>(kScalePercent[scale]) / 100.f);
        return {static_cast<int>(size.x * zoom), static_cast<int>(size.y * zoom)};
    }
    // The first view bound to `tag` whose class or custom view name contains `kind` (any when
    // empty).
    std::optional<Box> control(int tag, const std::string& kind = {}) const
    {
        const VSTGUI::UINode* editor = description.getTemplateNode("Editor");
        return editor ? find(*editor, 0, 0, tag, kind) : std::nullopt;
    }

private:
    std::optional<Box> find(const VSTGUI::UINode& node, double x, double y, int tag, const std::string& kind) const
    {
        for (const auto& child : node.getChildren()) {
            if (child->getName() != "view")
                continue;
            const VSTGUI::UIAttributes& attributes = child->getAttributes();
            VSTGUI::CPoint origin;
            VSTGUI::CPoint extent;
            attributes.getPointAttribute("origin", origin);
            attributes.getPointAttribute("size", extent);
            const Box box{x + origin.x, y + origin.y, x + origin.x + extent.x, y + origin.y + extent.y};
            const std::string* tagName = attributes.getAttributeValue("control-tag");
            const std::string* viewClass = attributes.getAttributeValue("class");
            const std::string* customName = attributes.getAttributeValue("custom-view-name");
            const auto mentions = [&](const std::string* text) { return text && text->find(kind) != std::string::npos; };
            if (tagName && description.getTagForName(tagName->c_str()) == tag
                && (kind.empty() || mentions(viewClass) || mentions(customName)))
                return box;
            if (auto inside = find(*child, box.left, box.top, tag, kind))
                return inside;
        }
        return std::nullopt;
    }

    VSTGUI::UIDescription description;
    VSTGUI::CPoint size;
    bool ok = false;
};

// Where the toolkit's popup shows entry `index` of a menu at `menu` in a frame of `frame` pixels.
juce_host::Point popupEntry(const Box& menu, Size frame, int entries, int index)
{
    constexpr double kPadding = 3;
    constexpr double kRow = 20;
    const double height = 2 * kPadding + entries * kRow;
    double top = std::floor(menu.bottom);
    if (top + height > frame.height && menu.top - height >= 0)
        top = std::floor(menu.top - height);
    top = std::max(0.0, std::min(top, frame.height - height));
    const double left = std::max(0.0, std::floor(menu.left));
    return {static_cast<int>(left) + 6, static_cast<int>(top + kPadding + index * kRow + kRow / 2)};
}

class TavelmoorInJuce : public JuceEditorTest {
protected:
    void SetUp() override
    {
        JuceEditorTest::SetUp();
        ASSERT_TRUE(layout.valid()) << "no Editor template in " << bundle;
        loadPlugin(bundle);
    }

    EditorWindow* openAndShow()
    {
        EditorWindow* editor = openEditorShown();
        if (editor == nullptr)
            return nullptr;
        // The GUI timer has drawn (a pixel that is no longer the window's empty black).
        EXPECT_TRUE(runtime().pumpUntil([&] { return !editor->editorPixels(x11()).empty(); }, kWait));
        runtime().pump(std::chrono::milliseconds(150));
        return editor;
    }
    // The editor's pixels inside a box (editor coordinates at `scale`).
    std::vector<std::uint32_t> pixelsIn(const EditorWindow& editor, const Box& box, int scale = kNormal)
    {
        const double zoom = kScalePercent[scale] / 100.0;
        const auto pixels = editor.editorPixels(x11());
        std::vector<std::uint32_t> inside;
        for (int y = static_cast<int>(box.top * zoom) + 1; y < static_cast<int>(box.bottom * zoom) - 1; ++y)
            for (int x = static_cast<int>(box.left * zoom) + 1; x < static_cast<int>(box.right * zoom) - 1; ++x)
                if (x < pixels.width && y < pixels.height)
                    inside.push_back(pixels.at(x, y));
        return inside;
    }
    // The switch is a film-strip switch knob: dragged to the right it turns on, downwards off (a
    // whole drag range, so it reaches the end step; the screen goes on below the window).
    // A click as a user toggles the switch: press and release over its centre.
    void clickSwitch(EditorWindow& editor, const Box& box)
    {
        ASSERT_TRUE(editor.moveInEditor(x11(), box.centreX(), box.centreY()));
        runtime().pump(std::chrono::milliseconds(50));
        ASSERT_TRUE(editor.clickInEditor(x11(), box.centreX(), box.centreY()));
        runtime().pump(std::chrono::milliseconds(50));
    }
    bool waitForChange(const EditorWindow& editor, const Box& box, const std::vector<std::uint32_t>& before)
    {
        return runtime().pumpUntil([&] { return pixelsIn(editor, box) != before; }, kWait);
    }
    void chooseScale(EditorWindow& editor, int scale)
    {
        const auto menu = layout.control(kScaleGUITag, "OptionMenu");
        ASSERT_TRUE(menu) << "no option menu for Scale GUI";
        const Size frame = editor.editorSize();
        const double zoom = frame.width / static_cast<double>(layout.editorSize(kNormal).width);
        const Box shown{menu->left * zoom, menu->top * zoom, menu->right * zoom, menu->bottom * zoom};
        ASSERT_TRUE(editor.clickInEditor(x11(), shown.centreX(), shown.centreY()));
        runtime().pump(std::chrono::milliseconds(200));
        const juce_host::Point entry = popupEntry(shown, frame, 6, scale);
        ASSERT_TRUE(editor.moveInEditor(x11(), entry.x, entry.y));
        runtime().pump(std::chrono::milliseconds(100));
        ASSERT_TRUE(editor.clickInEditor(x11(), entry.x, entry.y));
    }

    // A real shift + right click on the normal editor and the one entry of the menu it opens;
    // the next GUI tick builds the designer, and JUCE's window takes its size.
    void openDesignerFromContextMenu(EditorWindow& editor)
    {
        const Size normal = layout.editorSize(kNormal);
        ASSERT_TRUE(waitForWindowSize(editor, normal));
        const xcb_keycode_t shift = keycode(0xffe1 /* Shift_L */);
        ASSERT_NE(shift, 0);
        const juce_host::Point at{100, 100};
        ASSERT_TRUE(editor.moveInEditor(x11(), at.x, at.y));
        runtime().pump(std::chrono::milliseconds(50));
        x11().key(shift, true);
        ASSERT_TRUE(editor.clickInEditor(x11(), at.x, at.y, 3));
        x11().key(shift, false);
        runtime().pump(std::chrono::milliseconds(200));
        EXPECT_TRUE(juce_host::writeArtifact(editor.screenshot(x11()), "tavelmoor_designer_menu.png"));
        const Box click{static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.x),
                        static_cast<double>(at.y)};
        const juce_host::Point entry = popupEntry(click, normal, 1, 0);
        ASSERT_TRUE(editor.moveInEditor(x11(), entry.x, entry.y));
        runtime().pump(std::chrono::milliseconds(100));
        ASSERT_TRUE(editor.clickInEditor(x11(), entry.x, entry.y));
        const Size designer = layout.designerSize();
        EXPECT_TRUE(waitForWindowSize(editor, designer));
        EXPECT_EQ(editor.editorSize(), designer);
    }
    xcb_keycode_t keycode(std::uint32_t keysym)
    {
        bool shifted = false;
        return x11().keycodeFor(keysym, shifted);
    }

    // Where the designer's menu bar shows "File" (editor coordinates): the toolkit's own edit
    // view laid out here at the designer's size on the bundle's description.
    VSTGUI::CRect fileMenuTitle(Size designer)
    {
        auto description = VSTGUI::makeOwned<VSTGUI::UIDescription>(
            VSTGUI::CResourceDescription(bundle + "/Contents/Resources/PluginGUI.uidesc"));
        if (!description->parse())
            return {};
        auto* controller = new VSTGUI::UIEditController(description);
        VSTGUI::CView* view = controller->createEditView();
        if (!view)
        {
            controller->forget();
            return {};
        }
        VSTGUI::CRect title;
        if (view->getWidth() == designer.width)
            title = static_cast<VSTGUI::UIEditView*>(view)->getMenuBar()->titleRect(0);
        view->forget();
        return title;
    }

    std::string bundle = bundleUnderTest(TAVELMOOR_BUNDLE_PATH);
    Layout layout{bundle};
};

TEST_F(TavelmoorInJuce, ShowsAtEveryScaleChosenInItsMenu)
{
    EditorWindow* editor = openAndShow();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->editorSize(), layout.editorSize(kNormal));
    EXPECT_TRUE(waitForWindowSize(*editor, layout.editorSize(kNormal)));
    EXPECT_TRUE(juce_host::writeArtifact(editor->screenshot(x11()), "tavelmoor_editor_normal.png"));

    chooseScale(*editor, kGiant);
    EXPECT_TRUE(waitForWindowSize(*editor, layout.editorSize(kGiant)));
    EXPECT_EQ(editor->editorSize(), layout.editorSize(kGiant));
    EXPECT_FLOAT_EQ(plugin->parameterValue("Scale GUI"), 1.0f);
    runtime().pump(std::chrono::milliseconds(200));
    EXPECT_TRUE(juce_host::writeArtifact(editor->screenshot(x11()), "tavelmoor_editor_giant.png"));

    chooseScale(*editor, 0);
    EXPECT_TRUE(waitForWindowSize(*editor, layout.editorSize(0)));
    runtime().pump(std::chrono::milliseconds(200));
    EXPECT_TRUE(juce_host::writeArtifact(editor->screenshot(x11()), "tavelmoor_editor_tiny.png"));
}

TEST_F(TavelmoorInJuce, ClickingTheLoad01SwitchReachesTheParameter)
{
    EditorWindow* editor = openAndShow();
    ASSERT_NE(editor, nullptr);
    const auto load01 = layout.control(kLoad01Tag, "COnOffButton");
    ASSERT_TRUE(load01) << "no switch for Load01";
    ASSERT_FLOAT_EQ(plugin->parameterValue("Load01"), 0.0f);
    const auto before = pixelsIn(*editor, *load01);
    clickSwitch(*editor, *load01);
    EXPECT_TRUE(runtime().pumpUntil([&] { return plugin->parameterValue("Load01") == 1.0f; }, kWait));
    EXPECT_TRUE(waitForChange(*editor, *load01, before));
    EXPECT_TRUE(juce_host::writeArtifact(editor->screenshot(x11()), "tavelmoor_editor_load01_on.png"));
}

TEST_F(TavelmoorInJuce, AHostSideChangeShowsInTheEditor)
{
    EditorWindow* editor = openAndShow();
    ASSERT_NE(editor, nullptr);
    const auto load01 = layout.control(kLoad01Tag, "COnOffButton");
    ASSERT_TRUE(load01);
    const auto before = pixelsIn(*editor, *load01);
    ASSERT_TRUE(plugin->setParameterValue("Load01", 1.0f));
    EXPECT_TRUE(waitForChange(*editor, *load01, before));
}

TEST_F(TavelmoorInJuce, ClosesAndOpensAgain)
{
    EditorWindow* editor = openAndShow();
    ASSERT_NE(editor, nullptr);
    const auto embedded = embeddedWindows(*editor);
    ASSERT_EQ(embedded.size(), 1u);
    plugin->closeEditor();
    EXPECT_TRUE(runtime().pumpUntil([&] { return !windowExists(embedded[0]); }, kWait));
    runtime().pump(std::chrono::milliseconds(200));

    ASSERT_TRUE(plugin->setParameterValue("Load01", 1.0f));
    editor = openAndShow();
    ASSERT_NE(editor, nullptr);
    const auto load01 = layout.control(kLoad01Tag, "COnOffButton");
    ASSERT_TRUE(load01);
    const auto on = pixelsIn(*editor, *load01);
    clickSwitch(*editor, *load01);
    EXPECT_TRUE(runtime().pumpUntil([&] { return plugin->parameterValue("Load01") == 0.0f; }, kWait))
        << plugin->parameterValue("Load01");
    EXPECT_EQ(plugin->parameterText("Load01", plugin->parameterValue("Load01")), "SWITCH OFF");
    EXPECT_TRUE(waitForChange(*editor, *load01, on));
}

TEST_F(TavelmoorInJuce, AShiftRightClickOpensTheDesignerAndItsFileMenuClosesIt)
{
    EditorWindow* editor = openAndShow();
    ASSERT_NE(editor, nullptr);
    const Size normal = layout.editorSize(kNormal);
    openDesignerFromContextMenu(*editor);
    const Size designer = layout.designerSize();
    runtime().pump(std::chrono::milliseconds(300));
    const auto pixels = editor->editorPixels(x11());
    ASSERT_EQ(pixels.width, designer.width);
    // Its menu bar runs along the top, its status line along the bottom, in the designer's grey.
    EXPECT_EQ(pixels.at(designer.width - 5, 5), pixels.at(designer.width / 2, 5));
    EXPECT_NE(pixels.at(5, 5), 0xff000000u);
    EXPECT_TRUE(juce_host::writeArtifact(editor->screenshot(x11()), "tavelmoor_designer.png"));

    // "Close Editor" from the designer's "File" menu: the normal editor again.
    const VSTGUI::CRect file = fileMenuTitle(designer);
    ASSERT_FALSE(file.isEmpty());
    ASSERT_TRUE(editor->moveInEditor(x11(), static_cast<int>(file.getCenter().x), static_cast<int>(file.getCenter().y)));
    runtime().pump(std::chrono::milliseconds(50));
    ASSERT_TRUE(editor->clickInEditor(x11(), static_cast<int>(file.getCenter().x), static_cast<int>(file.getCenter().y)));
    runtime().pump(std::chrono::milliseconds(200));
    const Box below{file.left, file.bottom, file.left, file.bottom};
    // Save, Save As.., Close Editor, a separator, the four size steps.
    const juce_host::Point close = popupEntry(below, designer, 8, 2);
    ASSERT_TRUE(editor->moveInEditor(x11(), close.x + 20, close.y));
    runtime().pump(std::chrono::milliseconds(100));
    EXPECT_TRUE(juce_host::writeArtifact(editor->screenshot(x11()), "tavelmoor_designer_file_menu.png"));
    ASSERT_TRUE(editor->clickInEditor(x11(), close.x + 20, close.y));
    EXPECT_TRUE(waitForWindowSize(*editor, normal));
    EXPECT_EQ(editor->editorSize(), normal);
    runtime().pump(std::chrono::milliseconds(200));
    EXPECT_TRUE(juce_host::writeArtifact(editor->screenshot(x11()), "tavelmoor_after_designer.png"));
    EXPECT_FLOAT_EQ(plugin->parameterValue("Load01"), 0.0f) << "nothing was operated on the way";
}

TEST_F(TavelmoorInJuce, TheDesignersShortcutsReachItOnceItsCanvasWasClicked)
{
    EditorWindow* editor = openAndShow();
    ASSERT_NE(editor, nullptr);
    openDesignerFromContextMenu(*editor);
    // A click on an empty place of the canvas (below the preview, between the view list and
    // the inspector) gives the designer the keys; control + e is "Close Editor".
    const Size designer = layout.designerSize();
    ASSERT_TRUE(editor->clickInEditor(x11(), designer.width / 2, designer.height - 60));
    runtime().pump(std::chrono::milliseconds(100));
    const xcb_keycode_t control = keycode(0xffe3 /* Control_L */);
    const xcb_keycode_t e = keycode('e');
    ASSERT_NE(control, 0);
    ASSERT_NE(e, 0);
    x11().key(control, true);
    x11().key(e, true);
    x11().key(e, false);
    x11().key(control, false);
    EXPECT_TRUE(waitForWindowSize(*editor, layout.editorSize(kNormal)));
}

} // namespace
