// The editor view in-process on the product's plug-in object, headless (a null parent opens the
// frame offscreen): platform types, attaching and the size asked of the host, one update handler
// per bound parameter and what it carries, size negotiation, edits reaching the host, and
// removing and attaching again without leftovers.
#include "fakehostframe.h"
#include "plugineditor.h"
#include "testplugin.h"
#include "vst3updatehandler.h"

#include "guipluginconnector.h"

#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/support/testimages.h"
#include "vstgui_lite/lib/cframe.h"
#include "vstgui_lite/lib/cresourcedescription.h"
#include "vstgui_lite/lib/conoffbutton.h"
#include "vstgui_lite/lib/cfileselector.h"
#include "vstgui_lite/lib/coptionmenu.h"
#include "vstgui_lite/lib/coptionmenupopup.h"
#include "vstgui_lite/lib/cvstguitimer.h"
#include "vstgui_lite/lib/ctextlabel.h"

#include "public.sdk/source/vst/vstparameters.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Morvel;
using Vst3Harness::ComponentHandlerRecorder;

namespace {

// These ids are also the control-tag numbers in kDescription. A control tagged 131077 is bound to
// the parameter with id 131077, so an id and its tag have to change together.
constexpr ParamID kLoad01 = 0;
constexpr ParamID kScaleGUI = 131077;
constexpr ParamID kBypass = 131072;

// Collects depth first, each view ahead of its children and siblings in container order, so
// `.at(0)` is the first match as the tree is laid out. A subclass of T counts too, because the
// test is a dynamic_cast. With no match the result is empty and `.at(0)` throws, which fails the
// test instead of reading past the end.
template <class T>
std::vector<T*> viewsOf(VSTGUI::CView* root)
{
    std::vector<T*> found;
    if (auto* view = dynamic_cast<T*>(root))
        found.push_back(view);
    // A null root gives an empty result: the dynamic_cast above yields null for it, and this check
    // keeps asViewContainer from being called on it.
    if (auto* container = root ? root->asViewContainer() : nullptr)
    {
        for (VSTGUI::uint32 index = 0; index < container->getNbViews(); ++index)
            for (T* child : viewsOf<T>(container->getView(index)))
                found.push_back(child);
    }
    return found;
}

// Load01 on a switch and a label, Scale GUI on a menu; 400 x 200.
const char* const kDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <control-tags>
    <control-tag name="Load01" tag="0"/>
    <control-tag name="Scale" tag="131077"/>
  </control-tags>
  <template name="Editor" class="CViewContainer" size="400, 200" background-color="#102030ff">
    <view class="COnOffButton" origin="10, 10" size="40, 40" control-tag="Load01"/>
    <view class="CTextLabel" origin="60, 10" size="120, 20" control-tag="Load01"/>
    <view class="COptionMenu" origin="200, 10" size="120, 20" control-tag="Scale"/>
  </template>
</vstgui-ui-description>
)";

// Members are built in declaration order, so `baseline` starts after the plug-in, the folder and
// the host exist. TearDown reads it while the plug-in is still alive but the editor is gone, so
// what is left over then came from the editor. Moving `baseline` up would change what it counts.
class EditorView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here leaves SetUp early. GoogleTest then skips the test body but still
        // runs TearDown, with `editor` still null.
        ASSERT_EQ(plugin.initialize(), kResultOk);
        // The temporary stream is destroyed at the end of this statement, so the text is flushed
        // and the file closed before an editor is made from its path.
        std::ofstream(description) << kDescription;
        editor = makeEditor(description);
        // Set before setFrame, so queries made while the editor takes the frame are counted as
        // well. From here on a query for anything but the run loop, FUnknown and IPlugFrame
        // included, raises unexpectedQueries, which TearDown expects to be 0.
        host->onlyRunLoopQueries = true;
        ASSERT_EQ(editor->setFrame(host), kResultTrue);
    }
    void TearDown() override
    {
        if (editor)
        {
            // Runs after every test, whether the editor is attached, was never attached or was
            // already removed, so removed() has to cope with all three. The frame is taken back
            // before the editor's last reference goes, and the host is released after both.
            editor->removed();
            editor->setFrame(nullptr);
            editor->release();
        }
        EXPECT_EQ(host->unexpectedQueries, 0);
        // Gives up the reference the host was created with (refs starts at 1). If it is the last
        // one the host deletes itself, so unexpectedQueries has to be read before this line.
        host->release();
        EXPECT_EQ(baseline.alive(), 0);
    }

    // The caller owns the new editor's first reference and gives it back with release(). A test
    // that wants another description releases the fixture's editor, stores the new one in `editor`
    // and calls setFrame again, because this method does not.
    PluginEditor* makeEditor(const std::string& path)
    {
        return new PluginEditor(path.c_str(), plugin->getPluginCore(), plugin->getGUIPluginConnector(),
                                plugin->getPluginHostConnector(), &plugin.object());
    }
    tresult attach() { return editor->attached(nullptr, kPlatformTypeX11EmbedWindowID); }
    Parameter* parameterObject(ParamID id) { return plugin->getParameterObject(id); }

    VstSourceTest::TestPlugin plugin;
    VSTGUI::Test::TempFolder folder;
    std::string description = folder.file("PluginGUI.uidesc");
    // On the heap because FakeHost deletes itself when its last reference goes. It is made with
    // `false`, so a query for IRunLoop gets kNoInterface, and the tests send timer messages to the
    // editor by hand. Its resizeView calls onSize before returning, so a size request is complete
    // when the editor's call comes back.
    FakeHost* host = new FakeHost(false);
    PluginEditor* editor = nullptr;
    VSTGUI::Test::LiveObjectBaseline baseline;
};

TEST_F(EditorView, OnlyX11EmbedWindowIDIsSupported)
{
    struct Case
    {
        FIDString type;
        tresult answer;
    };
    // The literal beside the constant shows that the text is compared, not the pointer, and the
    // lower-case spelling shows that case matters.
    const Case cases[] = {
        {kPlatformTypeX11EmbedWindowID, kResultTrue}, {"X11EmbedWindowID", kResultTrue},
        {kPlatformTypeNSView, kInvalidArgument},      {kPlatformTypeHWND, kInvalidArgument},
        {"x11embedwindowid", kInvalidArgument},       {"", kInvalidArgument},
        {nullptr, kInvalidArgument},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(editor->isPlatformTypeSupported(c.type), c.answer) << (c.type ? c.type : "null");
        if (c.answer != kResultTrue)
        {
            // The two calls refuse differently: isPlatformTypeSupported answers kInvalidArgument,
            // attached answers kResultFalse. A refused attach must also leave no frame behind.
            EXPECT_EQ(editor->attached(nullptr, c.type), kResultFalse);
            EXPECT_EQ(editor->getGUIFrame(), nullptr);
        }
    }
}

TEST_F(EditorView, AttachedOpensTheGUIAndAsksTheHostForItsSize)
{
    ViewRect before;
    ASSERT_EQ(editor->getSize(&before), kResultTrue);
    EXPECT_EQ(before.getWidth(), 0) << "no size before the GUI is built";
    EXPECT_EQ(editor->getSize(nullptr), kInvalidArgument);

    ASSERT_EQ(attach(), kResultTrue);
    ASSERT_NE(editor->getGUIFrame(), nullptr);
    // Exactly one request, with the template's 400 x 200. A second one during attach would fail
    // here, and the scale and designer tests count on from this first entry.
    ASSERT_EQ(host->resizes.size(), 1u);
    EXPECT_EQ(host->resizes[0].left, 0);
    EXPECT_EQ(host->resizes[0].top, 0);
    EXPECT_EQ(host->resizes[0].right, 400);
    EXPECT_EQ(host->resizes[0].bottom, 200);
    ViewRect size;
    editor->getSize(&size);
    EXPECT_EQ(size.getWidth(), 400);
    EXPECT_EQ(size.getHeight(), 200);
    // The first picture is drawn at once, run loop or not.
    VSTGUI::Test::FrameDriver driver(editor->getGUIFrame());
    // The point (390, 190) lies clear of the three controls, whose lowest edge is y = 50 and
    // rightmost x = 320, so it shows the template's background colour #102030.
    EXPECT_EQ(driver.pixel(390, 190), VSTGUI::CColor(0x10, 0x20, 0x30));
    EXPECT_EQ(driver.drawPasses(), 1u);
    driver.release();
    EXPECT_EQ(attach(), kResultFalse) << "attached twice";
}

TEST_F(EditorView, ParametersWithBoundControlsGetOneHandlerEachAndHostChangesReachEveryControl)
{
    // Read before attaching, so the checks below measure only what the editor adds. Two controls
    // show Load01, yet the count may rise by one only: the handler belongs to the parameter, not
    // to each control.
    const int32 load01References = parameterObject(kLoad01)->getRefCount();
    ASSERT_EQ(attach(), kResultTrue);
    EXPECT_EQ(editor->getUpdateHandlerCount(), 2u);
    ASSERT_NE(editor->getUpdateHandler(kLoad01), nullptr);
    ASSERT_NE(editor->getUpdateHandler(kScaleGUI), nullptr);
    // kDescription has no control with the bypass tag, so that parameter gets no handler.
    EXPECT_EQ(editor->getUpdateHandler(kBypass), nullptr);
    EXPECT_EQ(parameterObject(kLoad01)->getRefCount(), load01References + 1);

    auto* button = viewsOf<VSTGUI::COnOffButton>(editor->getGUIFrame()).at(0);
    auto* label = viewsOf<VSTGUI::CTextLabel>(editor->getGUIFrame()).at(0);
    EXPECT_EQ(label->getText(), "SWITCH OFF");
    // The new value reaches the switch and the label within this call; no timer tick is needed.
    // The label shows the parameter's own text for the value, not the number.
    ASSERT_EQ(plugin->setParamNormalized(kLoad01, 1.0), kResultTrue);
    EXPECT_EQ(button->getValue(), 1.f);
    EXPECT_EQ(label->getText(), "SWITCH ON");

    editor->removed();
    EXPECT_EQ(editor->getUpdateHandlerCount(), 0u);
    EXPECT_EQ(parameterObject(kLoad01)->getRefCount(), load01References);
    // No listener left: a change now touches nothing (the views are gone too).
    EXPECT_EQ(plugin->setParamNormalized(kLoad01, 0.0), kResultTrue);
}

TEST_F(EditorView, AUserEditReachesTheControllerAndTheHost)
{
    ASSERT_EQ(attach(), kResultTrue);
    auto* button = viewsOf<VSTGUI::COnOffButton>(editor->getGUIFrame()).at(0);
    auto* label = viewsOf<VSTGUI::CTextLabel>(editor->getGUIFrame()).at(0);
    VSTGUI::Test::FrameDriver driver(editor->getGUIFrame());
    // The point (20, 20) is inside the switch, which covers 10 to 50 both ways. The one click has
    // to turn the switch, set the controller's value, update the label with the same tag and give
    // the host a single performEdit.
    driver.click(20, 20);
    driver.release();
    EXPECT_EQ(button->getValue(), 1.f);
    EXPECT_EQ(plugin->getParamNormalized(kLoad01), 1.0);
    EXPECT_EQ(label->getText(), "SWITCH ON");
    const auto edits = plugin.handler().callsOf(ComponentHandlerRecorder::Kind::kPerformEdit);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].id, kLoad01);
    EXPECT_EQ(edits[0].value, 1.0);
    // This edit is reported by performEdit alone; the test pins that no beginEdit goes with it.
    EXPECT_EQ(plugin.handler().count(ComponentHandlerRecorder::Kind::kBeginEdit), 0u);
}

TEST_F(EditorView, ChoosingAScaleAsksTheHostForThatSize)
{
    ASSERT_EQ(attach(), kResultTrue);
    auto* menu = viewsOf<VSTGUI::COptionMenu>(editor->getGUIFrame()).at(0);
    // Index 3 of the entries 0 to 5 is the starting scale, at which the GUI has the template's
    // size.
    EXPECT_EQ(menu->getCurrentIndex(), 3);
    menu->beginEdit();
    // The menu's value is the entry's index, not a normalized value. Index 5 is the last entry, so
    // the parameter ends at 5 / 5 = 1.0, and the GUI grows by half: 400 x 200 becomes 600 x 300.
    menu->setValue(5.f);
    menu->valueChanged();
    menu->endEdit();
    // Entry 0 is the request made by attached, entry 1 the one for the new scale.
    ASSERT_EQ(host->resizes.size(), 2u);
    EXPECT_EQ(host->resizes[1].right, 600);
    EXPECT_EQ(host->resizes[1].bottom, 300);
    EXPECT_EQ(editor->getGUIFrame()->getWidth(), 600.0);
    EXPECT_EQ(plugin->getParamNormalized(kScaleGUI), 1.0);
    // The host's answer (onSize) left the frame at the new size.
    ViewRect size;
    editor->getSize(&size);
    EXPECT_EQ(size.getWidth(), 600);
}

TEST_F(EditorView, SizeNegotiationKeepsTheGUIsSizeOutsideTheDesigner)
{
    ASSERT_EQ(attach(), kResultTrue);
    EXPECT_EQ(editor->canResize(), kResultTrue);
    ViewRect wanted(0, 0, 900, 700);
    // kResultFalse says that the wanted size was not accepted, and the rectangle now holds the
    // size the GUI keeps.
    EXPECT_EQ(editor->checkSizeConstraint(&wanted), kResultFalse);
    EXPECT_EQ(wanted.right, 400);
    EXPECT_EQ(wanted.bottom, 200);
    ViewRect shifted(5, 6, 900, 700);
    editor->checkSizeConstraint(&shifted);
    // The host's left and top stay as given, while right and bottom are replaced by the GUI's own
    // numbers with no offset added.
    EXPECT_EQ(shifted.left, 5);
    EXPECT_EQ(shifted.top, 6);
    EXPECT_EQ(shifted.right, 400);
    EXPECT_EQ(editor->checkSizeConstraint(nullptr), kInvalidArgument);

    // The position is dropped and the far edges are cut to whole pixels: 10, 20, 500.9, 300.2
    // becomes 0, 0, 500, 300. The width is 500, not 490.9, as the left edge is not subtracted.
    EXPECT_TRUE(editor->setWindowFrameSize(10, 20, 500.9, 300.2));
    ViewRect size;
    editor->getSize(&size);
    EXPECT_EQ(size.left, 0);
    EXPECT_EQ(size.top, 0);
    EXPECT_EQ(size.right, 500);
    EXPECT_EQ(size.bottom, 300);
    double left = -1, top = -1, right = -1, bottom = -1;
    EXPECT_TRUE(editor->getWindowFrameSize(left, top, right, bottom));
    EXPECT_EQ(left, 0.0);
    EXPECT_EQ(top, 0.0);
    EXPECT_EQ(right, 500.0);
    EXPECT_EQ(bottom, 300.0);
    EXPECT_EQ(host->resizes.back().right, 500);
    EXPECT_EQ(editor->getGUIFrame()->getWidth(), 500.0) << "the host's onSize";
    // 1e12 does not fit the 32-bit fields of ViewRect, and converting such a double directly is
    // undefined in C++. The width has to end at the largest int32 instead.
    EXPECT_TRUE(editor->setWindowFrameSize(0, 0, 1e12, -5));
    editor->getSize(&size);
    EXPECT_EQ(size.right, 2147483647);

    // This local hides the fixture's `host` for the rest of the test. It is a size sent straight
    // to onSize, which the frame takes as it is, without the limit that checkSizeConstraint
    // applies.
    ViewRect host(0, 0, 321, 123);
    EXPECT_EQ(editor->onSize(&host), kResultTrue);
    EXPECT_EQ(editor->getGUIFrame()->getWidth(), 321.0);
    EXPECT_EQ(editor->onSize(nullptr), kInvalidArgument);
    EXPECT_EQ(editor->onWheel(1.f), kResultFalse);
    EXPECT_EQ(editor->onFocus(true), kResultFalse);
}

// The designer opened by a shift + right click and closed by its shortcut, each on the next tick
// of the GUI timer.
class DesignerInEditor
{
public:
    // The driver is tied to the frame that exists now, so build this object after attaching and
    // let it go out of scope before the editor is removed. The tests use an inner block for that.
    explicit DesignerInEditor(PluginEditor& editor) : editor(editor), driver(editor.getGUIFrame()) {}
    ~DesignerInEditor() { driver.release(); }

    // An ASSERT that fails in here returns from this helper only; the calling test goes on.
    void open()
    {
        // In kDescription the point (100, 150) is below every control, so the click lands on the
        // background.
        ASSERT_EQ(driver.mouseDown(100, 150, VSTGUI::kRButton | VSTGUI::kShift), VSTGUI::kMouseEventHandled);
        driver.mouseUp(100, 150, VSTGUI::kRButton | VSTGUI::kShift);
        VSTGUI::CViewContainer* overlay = editor.getGUIFrame()->getOverlayLayer();
        ASSERT_EQ(overlay->getNbViews(), 1u);
        auto* popup = dynamic_cast<VSTGUI::COptionMenuPopup*>(overlay->getView(0));
        ASSERT_NE(popup, nullptr);
        // The popup is the single view in the overlay layer. Asking it for the entry's rectangle
        // keeps the click independent of where the popup was placed and how large its rows are.
        const VSTGUI::CPoint entry = popup->getEntryRect(0, 0).getCenter();
        driver.mouseMove(entry.x, entry.y, VSTGUI::CButtonState());
        driver.click(entry.x, entry.y);
        tick();
        ASSERT_TRUE(editor.isGUIDesignerShown());
    }
    void close()
    {
        const auto key = VSTGUI::Test::FrameDriver::character('e', VSTGUI::MODIFIER_CONTROL);
        driver.keyDown(key);
        driver.keyUp(key);
        tick();
        ASSERT_FALSE(editor.isGUIDesignerShown());
    }
    // Delivers the message a GUI timer would send, with no sender, so the pending step runs at a
    // known point in the test and not after a wait.
    void tick() { editor.notify(nullptr, VSTGUI::CVSTGUITimer::kMsgTimer); }
    VSTGUI::Test::FrameDriver& frame() { return driver; }

private:
    PluginEditor& editor;
    VSTGUI::Test::FrameDriver driver;
};

TEST_F(EditorView, TheDesignersSizeReachesTheHostWhichMayResizeItFreely)
{
    ASSERT_EQ(attach(), kResultTrue);
    ASSERT_EQ(host->resizes.size(), 1u);
    {
        DesignerInEditor designer(*editor);
        designer.open();
        ASSERT_GE(host->resizes.size(), 2u);
        // Starts at 1 to skip the request from attached. Opening may ask more than once, but each
        // request has to be for the designer's 1024 x 768.
        for (size_t index = 1; index < host->resizes.size(); ++index)
        {
            EXPECT_EQ(host->resizes[index].right, 1024) << index;
            EXPECT_EQ(host->resizes[index].bottom, 768) << index;
        }
        ViewRect size;
        editor->getSize(&size);
        EXPECT_EQ(size.getWidth(), 1024);
        EXPECT_EQ(editor->getGUIFrame()->getWidth(), 1024.0);

        // The user drags the host window: any size, and the designer follows it.
        ViewRect wanted(0, 0, 1200, 900);
        // With the designer shown the same call accepts the size and leaves the rectangle as the
        // host wanted it.
        EXPECT_EQ(editor->checkSizeConstraint(&wanted), kResultTrue);
        EXPECT_EQ(wanted.right, 1200);
        EXPECT_EQ(wanted.bottom, 900);
        ASSERT_EQ(editor->onSize(&wanted), kResultTrue);
        EXPECT_EQ(editor->getGUIFrame()->getView(0)->getWidth(), 1200.0);

        // "Increase Width" (shift + '>') asks for the next designer size.
        const size_t before = host->resizes.size();
        const auto wider = VSTGUI::Test::FrameDriver::character('>', VSTGUI::MODIFIER_SHIFT);
        designer.frame().keyDown(wider);
        designer.frame().keyUp(wider);
        designer.tick();
        ASSERT_EQ(host->resizes.size(), before + 1) << "the designer stayed shown: one request";
        // 1024 x 1.1 = 1126.4, cut to 1126. The step starts from the designer's own size, not from
        // the dragged 1200 x 900, which is why the height is 768 again.
        EXPECT_EQ(host->resizes.back().right, 1126);
        EXPECT_EQ(host->resizes.back().bottom, 768);

        designer.close();
        EXPECT_EQ(host->resizes.back().right, 400);
        EXPECT_EQ(host->resizes.back().bottom, 200);
        editor->getSize(&size);
        EXPECT_EQ(size.getWidth(), 400);
        EXPECT_EQ(editor->getGUIFrame()->getWidth(), 400.0);
    }
    // The free resizing has to end with the designer: the normal GUI's fixed size applies again.
    ViewRect wanted(0, 0, 900, 700);
    EXPECT_EQ(editor->checkSizeConstraint(&wanted), kResultFalse);
    EXPECT_EQ(wanted.right, 400);
    EXPECT_EQ(wanted.bottom, 200);
    // Opening, resizing and closing the designer must not look like a parameter edit to the host.
    EXPECT_EQ(plugin.handler().count(ComponentHandlerRecorder::Kind::kPerformEdit), 0u);
}

TEST_F(EditorView, RemovingAndAttachingAgainBuildsEverythingAnew)
{
    // Each round has to end with no frame and no handlers, or the next attach would start from
    // leftovers. The attach after the loop shows that a rebuilt GUI is still bound to its
    // parameters.
    for (int round = 0; round < 20; ++round)
    {
        ASSERT_EQ(attach(), kResultTrue);
        ASSERT_EQ(editor->getUpdateHandlerCount(), 2u);
        ASSERT_EQ(editor->removed(), kResultTrue);
        ASSERT_EQ(editor->getGUIFrame(), nullptr);
        ASSERT_EQ(editor->getUpdateHandlerCount(), 0u);
    }
    ASSERT_EQ(attach(), kResultTrue);
    ASSERT_EQ(plugin->setParamNormalized(kLoad01, 1.0), kResultTrue);
    EXPECT_EQ(viewsOf<VSTGUI::CTextLabel>(editor->getGUIFrame()).at(0)->getText(), "SWITCH ON");
}

TEST_F(EditorView, WithoutDescriptionTheParentStaysEmptyAndRemovedIsHarmless)
{
    editor->release();
    editor = makeEditor(folder.file("missing.uidesc"));
    editor->setFrame(host);
    // A missing description is no failure to the host: attached answers kResultTrue, but there is
    // no frame, no handler and no size request.
    EXPECT_EQ(attach(), kResultTrue);
    EXPECT_EQ(editor->getGUIFrame(), nullptr);
    EXPECT_EQ(editor->getUpdateHandlerCount(), 0u);
    EXPECT_TRUE(host->resizes.empty());
    EXPECT_EQ(editor->removed(), kResultTrue);
}

TEST_F(EditorView, ABypassControlFollowsTheHostsBypass)
{
    std::string text = kDescription;
    // Replacing zero characters inserts the text before the match. The search strings include the
    // two leading spaces of kDescription; if its indentation changes, find gives npos and replace
    // throws.
    text.replace(text.find("  </control-tags>"), 0, "    <control-tag name=\"Bypass\" tag=\"131072\"/>\n");
    text.replace(text.find("  </template>"), 0,
                 "    <view class=\"COnOffButton\" origin=\"10, 100\" size=\"40, 40\" control-tag=\"Bypass\"/>\n");
    // Opening the stream empties the file SetUp wrote. The new text has to be in place before the
    // next editor is made from the same path.
    std::ofstream(description) << text;
    editor->release();
    editor = makeEditor(description);
    editor->setFrame(host);
    ASSERT_EQ(attach(), kResultTrue);
    ASSERT_NE(editor->getUpdateHandler(kBypass), nullptr);
    // The views come in the order of the description, so the Load01 switch is buttons[0] and the
    // bypass switch, inserted just before the template's end, is buttons[1].
    auto buttons = viewsOf<VSTGUI::COnOffButton>(editor->getGUIFrame());
    ASSERT_EQ(buttons.size(), 2u);
    ASSERT_EQ(plugin->setParamNormalized(kBypass, 1.0), kResultTrue);
    EXPECT_EQ(buttons[1]->getValue(), 1.f);
}

TEST_F(EditorView, TheHandlerCarriesOnlyChangeNotices)
{
    ASSERT_EQ(attach(), kResultTrue);
    VST3UpdateHandler* handler = editor->getUpdateHandler(kLoad01);
    auto* label = viewsOf<VSTGUI::CTextLabel>(editor->getGUIFrame()).at(0);
    // The qualified call skips any override in the plug-in's class, and the one below does the
    // same for the parameter object. The label still follows, so the update travels by the
    // parameter's change notice alone.
    plugin->EditController::setParamNormalized(kLoad01, 1.0);
    EXPECT_EQ(label->getText(), "SWITCH ON");
    parameterObject(kLoad01)->Parameter::setNormalized(0.0);
    EXPECT_EQ(label->getText(), "SWITCH OFF");
    // Other notices change nothing.
    label->setText("x");
    // The label was set to a text no value produces, so a refresh caused by either notice would
    // show.
    handler->update(parameterObject(kLoad01), IDependent::kWillChange);
    handler->update(parameterObject(kLoad01), IDependent::kDestroyed);
    EXPECT_EQ(label->getText(), "x");
    // A handler given null as its first argument, and then a notice with no sender, has to return
    // quietly. There is nothing to compare; the step passes by not crashing.
    VST3UpdateHandler unbound(nullptr, &plugin.object(), kLoad01);
    unbound.update(nullptr, IDependent::kChanged);
}

// The product's own description (as the built bundle holds it, bitmaps included) headless.
class ProductEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(plugin.initialize(), kResultOk);
        editor = new PluginEditor(kDescriptionPath.c_str(), plugin->getPluginCore(), plugin->getGUIPluginConnector(),
                                  plugin->getPluginHostConnector(), &plugin.object());
        // In process the module is this test program: the bundle's resources are set by hand.
        VSTGUI::setResourceFolder(std::string(TAVELMOOR_BUNDLE_PATH) + "/Contents/Resources");
        editor->setFrame(host);
    }
    void TearDown() override
    {
        editor->removed();
        editor->setFrame(nullptr);
        editor->release();
        host->release();
        EXPECT_EQ(baseline.alive(), 0);
    }

    const std::string kDescriptionPath = std::string(TAVELMOOR_BUNDLE_PATH) + "/Contents/Resources/PluginGUI.uidesc";
    VstSourceTest::TestPlugin plugin;
    FakeHost* host = new FakeHost(false);
    PluginEditor* editor = nullptr;
    VSTGUI::Test::LiveObjectBaseline baseline;
};

TEST_F(ProductEditor, BindsEveryControlOfTheDescription)
{
    ASSERT_EQ(editor->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultTrue);
    ASSERT_NE(editor->getGUIFrame(), nullptr);
    EXPECT_EQ(host->resizes.at(0).getWidth(), 420);
    EXPECT_EQ(host->resizes.at(0).getHeight(), 276);
    EXPECT_EQ(editor->getKnobMode(), VSTGUI::kLinearMode);
    EXPECT_EQ(editor->getGUIDesignerSize(), "0,0,1024,768");
    const auto& receivers = editor->getControlUpdateReceivers();
    // The receivers are keyed by control tag: 0, 131076 and 131077. There are three of them but
    // only two update handlers, since 131076 has a control and no handler.
    ASSERT_EQ(receivers.size(), 3u);
    EXPECT_EQ(receivers.at(0)->getControls().size(), 3u) << "the switch, its state label and its lamp";
    EXPECT_EQ(receivers.at(131076)->getControls().size(), 1u);
    EXPECT_EQ(receivers.at(131077)->getControls().size(), 1u);
    EXPECT_EQ(editor->getUpdateHandlerCount(), 2u) << "Load01 and Scale GUI; the Preset switch is the GUI's own";

    auto* menu = viewsOf<VSTGUI::COptionMenu>(editor->getGUIFrame()).at(0);
    ASSERT_EQ(menu->getNbEntries(), 6);
    EXPECT_EQ(menu->getEntry(5)->getTitle(), "giant");
    EXPECT_EQ(menu->getCurrentIndex(), 3);

    // The preset switch asks for a file (cancelled here), resets itself and tells the host nothing.
    std::vector<std::string> dialogTitles;
    // The responder stands in for the file dialog, and returning false means cancelled. It refers
    // to the local `dialogTitles`, so it is cleared again below before that goes out of scope.
    VSTGUI::CNewFileSelector::setResponder([&](const VSTGUI::CNewFileSelector& selector, std::vector<std::string>&) {
        dialogTitles.push_back(selector.getTitle().getString());
        return false;
    });
    auto* preset = dynamic_cast<VSTGUI::CControl*>(receivers.at(131076)->getControls().at(0));
    ASSERT_NE(preset, nullptr);
    preset->beginEdit();
    preset->setValue(1.f);
    preset->valueChanged();
    preset->endEdit();
    VSTGUI::CNewFileSelector::setResponder(nullptr);
    EXPECT_EQ(dialogTitles, std::vector<std::string> {"Save Preset File"});
    EXPECT_EQ(preset->getValue(), 0.f);
    EXPECT_EQ(plugin.handler().count(ComponentHandlerRecorder::Kind::kPerformEdit), 0u);

    // Its bitmaps are found among the bundle's resources: the switch is drawn, not empty.
    VSTGUI::Test::FrameDriver driver(editor->getGUIFrame());
    driver.redrawAll();
    EXPECT_TRUE(driver.writePNG(VSTGUI::Test::artifactPath("tavelmoor_editor_headless.png")));
    // Two points of the same row are compared, so the check does not depend on the exact colours
    // of the artwork.
    EXPECT_NE(driver.pixel(60, 142), driver.pixel(150, 142));
    driver.release();
}

TEST_F(ProductEditor, TheDesignerOpensAtTheDescriptionsEditorSizeAndPresetsAreWritten)
{
    ASSERT_EQ(editor->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultTrue);
    {
        DesignerInEditor designer(*editor);
        designer.open();
        EXPECT_EQ(host->resizes.back().right, 1024);
        EXPECT_EQ(host->resizes.back().bottom, 768);
        designer.frame().redrawAll();
        EXPECT_TRUE(designer.frame().writePNG(VSTGUI::Test::artifactPath("tavelmoor_designer_headless.png")));
        designer.close();
        EXPECT_EQ(host->resizes.back().right, 420);
        EXPECT_EQ(host->resizes.back().bottom, 276);
    }
    EXPECT_EQ(editor->getControlUpdateReceivers().at(0)->getControls().size(), 3u) << "the normal GUI's alone";

    // "SAVE PRESET" clicked: the preset of the plug-in's values in the chosen file.
    plugin->setParamNormalized(kLoad01, 1.0);
    VSTGUI::Test::TempFolder presets;
    // The file's name without its extension becomes the preset's name in the written text:
    // Warm.txt gives "Warm->presetParameters".
    const std::string file = presets.file("Warm.txt");
    VSTGUI::CNewFileSelector::setResponder([&](const VSTGUI::CNewFileSelector&, std::vector<std::string>& selected) {
        selected.push_back(file);
        return true;
    });
    VSTGUI::Test::FrameDriver driver(editor->getGUIFrame());
    driver.click(78, 246);
    driver.release();
    VSTGUI::CNewFileSelector::setResponder(nullptr);
    // The file is read right after the click, with no tick between, so the preset has to be
    // written while the click is handled.
    std::ifstream written(file);
    std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\tsetPresetParameter(Warm->presetParameters, 0, 1);\t// --- Load01\n"), std::string::npos)
        << text;
    // Presets hold plain values: the scale is written as its index 3, not as the normalized 3 / 5
    // = 0.6.
    EXPECT_NE(text.find("\tsetPresetParameter(Warm->presetParameters, 131077, 3);\t// --- Scale GUI\n"),
              std::string::npos)
        << text;
}

TEST_F(ProductEditor, OpensAndClosesAHundredTimesWithoutGrowth)
{
    const int32 load01References = plugin->getParameterObject(kLoad01)->getRefCount();
    int64_t afterFirst = -1;
    for (int round = 0; round < 100; ++round)
    {
        ASSERT_EQ(editor->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultTrue);
        ASSERT_EQ(editor->getUpdateHandlerCount(), 2u);
        ASSERT_EQ(editor->removed(), kResultTrue);
        // The description keeps what it made for the first build (bitmaps, fonts).
        if (round == 0)
            afterFirst = baseline.alive();
        // Compared with the count after the first round, not with 0, because the editor still
        // holds what the description made. TearDown expects 0 once the editor is released, so
        // those objects have to go with it.
        ASSERT_EQ(baseline.alive(), afterFirst) << "round " << round;
        ASSERT_EQ(plugin->getParameterObject(kLoad01)->getRefCount(), load01References);
    }
}

} // namespace
