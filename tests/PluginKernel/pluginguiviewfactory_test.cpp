// The custom view names of a UI description, row by row: what each name builds with which
// settings, what answers null and leaves nothing behind, registration of the views a core can
// feed, the knob link sub-controller, and what a removed view takes with it.
#include "pluginguitestsupport.h"

#include "animknobex.h"
#include "customknobview.h"
#include "kickbuttonex.h"
#include "knoblinkcontroller.h"
#include "sliderex.h"
#include "textbuttonex.h"
#include "vumeterex.h"
#include "waveview.h"
#include "xypadex.h"

#include "vstgui_lite/lib/cframe.h"
#include "vstgui_lite/uidescription/uiattributes.h"
#include "vstgui_lite/uidescription/uidescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace PluginGUITest;
using namespace VSTGUI;
using ::testing::ElementsAre;

namespace {

// Opens an offscreen controller on an empty editor template before each test and closes it
// afterwards. A test that needs another description closes and replaces gui, and TearDown then
// handles the replacement.
class ViewFactory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        knobStrip = description.bitmap("strip");
        handle = description.bitmap("handle");
        gui = std::make_unique<TestGUI>(description.path().c_str());
        ASSERT_TRUE(gui->openWith(parameters, &connector));
        // Opening has already reported didOpen; clearing it lets a test compare the whole event
        // list with its own steps.
        connector.events.clear();
    }
    void TearDown() override
    {
        // The controller and its views must be gone before alive() can be back at 0, so both steps
        // come before the count.
        gui->close();
        gui.reset();
        EXPECT_EQ(baseline.alive(), 0);
    }

    // What the factory answers for a node; the caller owns the view.
    CView* build(const UIAttributes& attributes)
    {
        return gui->createView(attributes, gui->getUIDescription());
    }
    // A node of a custom view name with origin, size and the given further attributes.
    UIAttributes node(const std::string& name, std::initializer_list<UIAttributes::Attribute> more = {})
    {
        // Origin (10, 20) plus size (30, 40) gives the rectangle (10, 20, 40, 60). Attributes in
        // more are set afterwards, so a size given there replaces this one.
        UIAttributes attributes {{"custom-view-name", name}, {"origin", "10, 20"}, {"size", "30, 40"}};
        for (const auto& attribute : more)
            attributes.setAttribute(attribute.first, attribute.second);
        return attributes;
    }

    // Declared first, so the manual run loop is in force before the controller opens and is still
    // there when gui, the last member, is destroyed.
    ManualTime time;
    VSTGUI::Test::LiveObjectBaseline baseline;
    Parameters parameters;
    RecordingConnector connector;
    Description description = Description::editor("");
    std::string knobStrip;
    std::string handle;
    std::unique_ptr<TestGUI> gui;
};

// Each row is a node and a check. The loop builds the node, runs the check, then tests the
// rectangle, the reference count and the live object count. A row with an empty check must answer
// null and leave the live count unchanged.
TEST_F(ViewFactory, EveryNameBuildsItsViewOrNothing)
{
    struct Case
    {
        const char* name;
        std::vector<UIAttributes::Attribute> attributes;
        // Checks the view built; null when the name must answer null.
        std::function<void(CView*)> check;
    };
    const auto isNull = std::function<void(CView*)>();
    const auto kick = [](uint32 mode) {
        return [mode](CView* view) {
            auto* button = dynamic_cast<CKickButtonEx*>(view);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getMouseMode(), mode);
            EXPECT_EQ(button->getTag(), kGainTag);
        };
    };
    const auto text = [](uint32 mode) {
        return [mode](CView* view) {
            auto* button = dynamic_cast<TextButtonEx*>(view);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getMouseMode(), mode);
            EXPECT_EQ(button->getTitle(), "Go");
            EXPECT_EQ(button->getStyle(), CTextButton::kKickStyle);
        };
    };
    const auto pad = [](int32 x, int32 y) {
        return [x, y](CView* view) {
            auto* xy = dynamic_cast<CXYPadEx*>(view);
            ASSERT_NE(xy, nullptr);
            EXPECT_EQ(xy->getTagX(), x);
            EXPECT_EQ(xy->getTagY(), y);
            EXPECT_EQ(xy->getTag(), -1) << "the description sets the pad's own tag";
        };
    };
    // The height and zero values come from the _H and _Z parts of the name and are 0 where a part
    // is absent: AnalogMeterView_H40.5 gives 40.5 and 0. The 24 is num-led from the node and must
    // reach both the image count and the LED count.
    const auto analog = [](bool inverted, double height, double zero) {
        return [=](CView* view) {
            auto* meter = dynamic_cast<CVuMeterEx*>(view);
            ASSERT_NE(meter, nullptr);
            EXPECT_TRUE(meter->isAnalog());
            EXPECT_EQ(meter->isInverted(), inverted);
            EXPECT_EQ(meter->getHtOneImage(), height);
            EXPECT_EQ(meter->getZero_dB_Frame(), zero);
            EXPECT_EQ(meter->getImageCount(), 24.0);
            EXPECT_EQ(meter->getNbLed(), 24);
        };
    };
    // The node holds no detector settings. Attack 10, release 500, peak detection and the log
    // scale equal what the Level parameter was constructed with, so they must come from the
    // parameter its tag names.
    const auto led = [](bool inverted) {
        return [=](CView* view) {
            auto* meter = dynamic_cast<CVuMeterEx*>(view);
            ASSERT_NE(meter, nullptr);
            EXPECT_FALSE(meter->isAnalog());
            EXPECT_EQ(meter->isInverted(), inverted);
            EXPECT_EQ(meter->getStyle() & kVertical, kVertical);
            const CMeterDetector& detector = meter->getDetector();
            EXPECT_EQ(detector.getRate(), 20.f);
            EXPECT_EQ(detector.getAttackTime(), 10.f);
            EXPECT_EQ(detector.getReleaseTime(), 500.f);
            EXPECT_TRUE(detector.getTCModeAnalog());
            EXPECT_EQ(detector.getDetectMode(), static_cast<uint32>(kDetectModePeak));
            EXPECT_TRUE(detector.getLogMeter());
        };
    };
    const std::string strip = knobStrip;
    const std::string handleBitmap = handle;
    const std::vector<UIAttributes::Attribute> button {{"bitmap", strip}, {"control-tag", "Gain"}};
    const std::vector<UIAttributes::Attribute> titled {{"title", "Go"}, {"control-tag", "Gain"}};
    const std::vector<UIAttributes::Attribute> knob {
        {"bitmap", strip}, {"control-tag", "Mode"}, {"height-of-one-image", "40"}, {"sub-pixmaps", "3"}};
    const std::vector<UIAttributes::Attribute> slider {
        {"bitmap", strip}, {"handle-bitmap", handleBitmap}, {"control-tag", "Gain"}};
    const std::vector<UIAttributes::Attribute> meter {
        {"bitmap", strip}, {"off-bitmap", handleBitmap}, {"num-led", "24"}, {"control-tag", "Level"}};
    auto with = [](std::vector<UIAttributes::Attribute> list, UIAttributes::Attribute extra) {
        list.push_back(std::move(extra));
        return list;
    };

    // The rows pin how strictly names are read. Tags in a track pad name may carry a sign, but X
    // must come before Y and both must be present. For kick buttons no ending or U means up, D
    // down, DU both, and UD is no name at all. MeterView2 shows that text after MeterView is not
    // ignored, whereas MyTrackPad shows that text before TrackPad is.
    const Case cases[] = {
        {"CustomWaveView", {}, [](CView* view) { EXPECT_NE(dynamic_cast<WaveView*>(view), nullptr); }},
        {"CustomSpectrumView", {{"control-tag", "Gain"}},
         [](CView* view) {
             ASSERT_NE(dynamic_cast<WaveView*>(view), nullptr);
             EXPECT_EQ(dynamic_cast<CControl*>(view)->getTag(), kGainTag);
         }},
        {"TrackPad_X3_Y7", {}, pad(3, 7)},
        {"MyTrackPad_X12_Y13", {}, pad(12, 13)},
        {"TrackPad_X-2_Y+4", {}, pad(-2, 4)},
        {"TrackPad_Y7_X3", {}, isNull},
        {"TrackPad_X3", {}, isNull},
        {"CustomKickButton", button, kick(kMouseModeUp)},
        {"CustomKickButtonU", button, kick(kMouseModeUp)},
        {"CustomKickButtonD", button, kick(kMouseModeDown)},
        {"CustomKickButtonDU", button, kick(kMouseModeDownUp)},
        {"CustomKickButtonUD", button, isNull},
        {"CustomKickButton", {{"control-tag", "Gain"}}, isNull},
        {"CustomTextButton", titled, text(kMouseModeUp)},
        {"CustomTextButtonD", titled, text(kMouseModeDown)},
        {"CustomTextButtonDU", titled, text(kMouseModeDownUp)},
        {"CustomTextButton", {{"control-tag", "Gain"}}, isNull},
        {"KnobSwitchView", knob,
         [](CView* view) {
             auto* k = dynamic_cast<CAnimKnobEx*>(view);
             ASSERT_NE(k, nullptr);
             EXPECT_TRUE(k->isSwitchKnob());
             // The Mode parameter has three strings at positions 0, 1 and 2, so the largest switch
             // value is 3 - 1 = 2. UniversalAPIKnob gets the same node and keeps a maximum of 1.
             EXPECT_EQ(k->getSwitchMax(), 2.f);
             EXPECT_EQ(k->getNumSubPixmaps(), 3);
             EXPECT_EQ(k->getHeightOfOneImage(), 40.0);
         }},
        {"UniversalAPIKnob", knob,
         [](CView* view) {
             auto* k = dynamic_cast<CAnimKnobEx*>(view);
             ASSERT_NE(k, nullptr);
             EXPECT_FALSE(k->isSwitchKnob());
             EXPECT_EQ(k->getSwitchMax(), 1.f);
         }},
        {"CustomKnobView", knob, [](CView* view) { EXPECT_NE(dynamic_cast<CustomKnobView*>(view), nullptr); }},
        {"UniversalAPISlider", with(slider, {"orientation", "vertical"}),
         [](CView* view) {
             auto* s = dynamic_cast<CVerticalSliderEx*>(view);
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(s->getStyle() & kBottom, kBottom);
         }},
        {"UniversalAPISlider", with(slider, {"orientation", "Vertical"}),
         [](CView* view) {
             // The orientation is compared with case: "Vertical" is not "vertical", so this row
             // gets a horizontal slider. Null is the answer when the node has no orientation, as
             // in the next row.
             auto* s = dynamic_cast<CHorizontalSliderEx*>(view);
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(s->getStyle() & kLeft, kLeft);
         }},
        {"UniversalAPISlider", slider, isNull},
        {"InvertedAnalogMeterView_H65_Z52", meter, analog(true, 65, 52)},
        {"AnalogMeterView_H40_Z30", meter, analog(false, 40, 30)},
        {"AnalogMeterView_H40.5", meter, analog(false, 40.5, 0)},
        {"AnalogMeterView", meter, analog(false, 0, 0)},
        {"MeterView", meter, led(false)},
        {"InvertedMeterView", meter, led(true)},
        {"MeterView2", meter, isNull},
        {"SomethingElse", meter, isNull},
    };
    for (const Case& c : cases)
    {
        UIAttributes attributes = node(c.name);
        for (const auto& attribute : c.attributes)
            attributes.setAttribute(attribute.first, attribute.second);
        const int64 before = baseline.alive();
        CView* view = build(attributes);
        if (!c.check)
        {
            EXPECT_EQ(view, nullptr) << c.name;
            EXPECT_EQ(baseline.alive(), before) << c.name << ": something stayed alive";
            continue;
        }
        ASSERT_NE(view, nullptr) << c.name;
        {
            SCOPED_TRACE(c.name);
            c.check(view);
        }
        EXPECT_EQ(view->getViewSize(), CRect(10, 20, 40, 60)) << c.name;
        // One reference means the caller is the sole owner, so the forget below destroys the view
        // and the live count must fall back to its value before the build.
        EXPECT_EQ(view->getNbReference(), 1) << c.name;
        view->forget();
        EXPECT_EQ(baseline.alive(), before) << c.name << ": the view's bitmaps outlived it";
    }
}

// Knobs, sliders and meters need a parameter for their tag. Two ways of having none are tried:
// Bypass has a control tag in the description but no parameter in the list, and Unknown has no
// control tag either.
TEST_F(ViewFactory, RowsThatNeedAParameterCopyAnswerNullWithoutOneAndLeaveNothingBehind)
{
    const std::vector<std::vector<UIAttributes::Attribute>> missing = {
        {{"custom-view-name", "KnobSwitchView"}, {"height-of-one-image", "40"}, {"sub-pixmaps", "3"}},
        {{"custom-view-name", "CustomKnobView"}, {"height-of-one-image", "40"}, {"sub-pixmaps", "3"}},
        {{"custom-view-name", "UniversalAPISlider"}, {"handle-bitmap", "h"}, {"orientation", "vertical"}},
        {{"custom-view-name", "MeterView"}, {"off-bitmap", "h"}, {"num-led", "3"}},
        {{"custom-view-name", "AnalogMeterView_H40_Z30"}, {"off-bitmap", "h"}, {"num-led", "3"}},
    };
    for (const char* tagName : {"Bypass", "Unknown"})
    {
        for (const auto& attributes : missing)
        {
            UIAttributes node {{"origin", "0, 0"}, {"size", "10, 10"}, {"bitmap", knobStrip}, {"control-tag", tagName}};
            for (const auto& attribute : attributes)
                node.setAttribute(attribute.first, attribute.second);
            const int64 before = baseline.alive();
            EXPECT_EQ(build(node), nullptr) << attributes[0].second << " " << tagName;
            EXPECT_EQ(baseline.alive(), before) << attributes[0].second << " " << tagName;
        }
    }
    // Buttons and wave views need no copy: built with tag -1 for an unknown tag name.
    CView* button = build(node("CustomKickButton", {{"bitmap", knobStrip}, {"control-tag", "Unknown"}}));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(dynamic_cast<CControl*>(button)->getTag(), -1);
    button->forget();
}

// Fractions are cut off, not rounded, a sign and blanks are accepted, and text that is no number
// counts as 0. So "-5, x" is width -5 and height 0, which turns the origin (10, 20) into the
// rectangle (10, 20, 5, 20). A size that cannot be read still gives a view, with zero extent.
TEST_F(ViewFactory, NumbersAreReadByTheFactorysOwnRules)
{
    struct Case
    {
        const char* size;
        CRect rect;
    };
    const Case cases[] = {
        {"30, 40", CRect(10, 20, 40, 60)},
        {"30,40", CRect(10, 20, 40, 60)},
        {"30.9, 40.9", CRect(10, 20, 40, 60)},
        {"100", CRect(10, 20, 10, 20)}, // no comma: (0, 0)
        {"-5, x", CRect(10, 20, 5, 20)},
        {" +7 ,  8", CRect(10, 20, 17, 28)},
    };
    for (const Case& c : cases)
    {
        CView* view = build(node("CustomWaveView", {{"size", c.size}}));
        ASSERT_NE(view, nullptr) << c.size;
        EXPECT_EQ(view->getViewSize(), c.rect) << c.size;
        view->forget();
    }
    CPoint point(3, 4);
    // Without a comma parseSize answers false and leaves the point as it was, so a caller must
    // test the result or preset the point.
    EXPECT_FALSE(PluginGUI::parseSize("12", point));
    EXPECT_EQ(point, CPoint(3, 4));
    EXPECT_TRUE(PluginGUI::parseSize("10.7,20.9", point));
    EXPECT_EQ(point, CPoint(10, 20));
}

// A missing origin, an empty name and a missing name all answer null, so there is no view to
// release here.
TEST_F(ViewFactory, ANameWithoutOriginIsNoWaveView)
{
    UIAttributes attributes {{"custom-view-name", "CustomWaveView"}, {"size", "10, 10"}};
    EXPECT_EQ(build(attributes), nullptr);
    EXPECT_EQ(build(UIAttributes {{"custom-view-name", ""}, {"origin", "0, 0"}, {"size", "1, 1"}}), nullptr);
    EXPECT_EQ(build(UIAttributes {{"origin", "0, 0"}, {"size", "1, 1"}}), nullptr);
}

// Follows the registration of two wave views and a knob through opening, rebuilding and opening
// without a connector. The track pad in the same template is the counterexample: it appears in no
// event.
TEST_F(ViewFactory, ViewsACoreCanFeedAreRegisteredWhenBuiltAndDeregisteredWhenRemoved)
{
    gui->close();
    connector.events.clear();
    Description feeds = Description::editor(R"(
        <view custom-view-name="CustomWaveView" class="CControl" origin="0, 0" size="50, 20"/>
        <view custom-view-name="CustomSpectrumView" class="CControl" origin="0, 30" size="50, 20" control-tag="Gain"/>
        <view custom-view-name="CustomKnobView" class="CAnimKnob" origin="60, 0" size="40, 40" control-tag="Mode"
              height-of-one-image="40" sub-pixmaps="1"/>
        <view custom-view-name="TrackPad_X5_Y6" class="CXYPad" origin="100, 0" size="50, 50" control-tag="Pad"/>)");
    // The knob's strip by absolute path.
    const std::string strip = feeds.bitmap("strip");
    {
        // The strip's path is known once the description has its folder, too late for the template
        // text. So the file is parsed, the knob's node (child 2, counted from 0) is given its
        // bitmap, and the file is saved before the controller reads it.
        UIDescription edited(CResourceDescription(feeds.path()));
        ASSERT_TRUE(edited.parse());
        edited.getTemplateNode("Editor")->getChildren()[2]->getAttributes().setAttribute("bitmap", strip);
        ASSERT_TRUE(edited.save(feeds.path().c_str()));
    }
    gui = std::make_unique<TestGUI>(feeds.path().c_str());
    ASSERT_TRUE(gui->openWith(parameters, &connector));
    // Registration follows the order of the views in the template and is complete before didOpen.
    EXPECT_THAT(connector.events, ElementsAre("register CustomWaveView", "register CustomSpectrumView",
                                              "register CustomKnobView", "didOpen"));
    auto waves = viewsOf<WaveView>(gui->getGUIFrame());
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves[0]->getTag(), -1);
    EXPECT_EQ(waves[0]->getListener(), static_cast<IControlListener*>(gui.get()));
    EXPECT_EQ(waves[1]->getTag(), kGainTag);
    EXPECT_EQ(connector.registered[0], static_cast<ICustomView*>(waves[0]));
    auto knobs = viewsOf<CustomKnobView>(gui->getGUIFrame());
    ASSERT_EQ(knobs.size(), 1u);
    EXPECT_TRUE(gui->getControlUpdateReceiver(kModeTag)->hasControl(knobs[0]));

    // A rebuild deregisters each view and registers its successor under the same name.
    connector.events.clear();
    // All three old views are deregistered before the first new one is registered. After this call
    // waves and knobs refer to removed views, so they serve as addresses to compare and must not
    // be dereferenced.
    ASSERT_TRUE(gui->createGUI(false));
    EXPECT_THAT(connector.events, ElementsAre("deregister", "deregister", "deregister", "register CustomWaveView",
                                              "register CustomSpectrumView", "register CustomKnobView"));
    EXPECT_EQ(connector.deregistered[0], static_cast<ICustomView*>(waves[0]));
    EXPECT_EQ(connector.deregistered[2], static_cast<ICustomView*>(knobs[0]));

    // Without connector the views are built and nothing is registered.
    gui->close();
    connector.events.clear();
    // The closed controller is destroyed by this assignment, after the events were cleared, so the
    // empty list at the end also says that its destruction reports nothing.
    gui = std::make_unique<TestGUI>(feeds.path().c_str());
    ASSERT_TRUE(gui->openWith(parameters, nullptr));
    EXPECT_EQ(viewsOf<CustomKnobView>(gui->getGUIFrame()).size(), 1u);
    EXPECT_TRUE(connector.events.empty());
}

// Text before KnobLinkController is accepted, as LeftKnobLinkController shows, but the shortened
// KnobLink gives null, and so does a null name.
TEST_F(ViewFactory, KnobLinkControllersComeFromTheirNameAndAreNotRegistered)
{
    IController* link = gui->createSubController("LeftKnobLinkController", gui->getUIDescription());
    EXPECT_NE(dynamic_cast<KnobLinkController*>(link), nullptr);
    // Called directly, createSubController leaves the controller to its caller, who must delete
    // it.
    delete link;
    EXPECT_EQ(gui->createSubController("KnobLink", gui->getUIDescription()), nullptr);
    EXPECT_EQ(gui->createSubController(nullptr, gui->getUIDescription()), nullptr);
    EXPECT_TRUE(connector.events.empty());
    EXPECT_FALSE(PluginGUI::hasICustomView(static_cast<IController*>(gui.get())));
}

// Both knobs sit in a container whose sub-controller is a knob link. They must still be held by
// the receivers of their own tags, although the Gain knob's listener is no longer the GUI
// controller itself.
TEST_F(ViewFactory, KnobsUnderAKnobLinkControllerAreBoundToTheGUIController)
{
    gui->close();
    Description linked(R"(<template name="Editor" class="CViewContainer" size="200, 100">
        <view class="CViewContainer" origin="0, 0" size="200, 100" sub-controller="KnobLinkController">
          <view class="CKnob" origin="0, 0" size="40, 40" control-tag="Gain"/>
          <view class="CKnob" origin="50, 0" size="40, 40" control-tag="X"/>
        </view></template>)");
    gui = std::make_unique<TestGUI>(linked.path().c_str());
    ASSERT_TRUE(gui->openWith(parameters, &connector));
    ASSERT_NE(gui->getControlUpdateReceiver(kGainTag), nullptr);
    ASSERT_NE(gui->getControlUpdateReceiver(kXTag), nullptr);
    auto controls = gui->getControlUpdateReceiver(kGainTag)->getControls();
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_NE(controls[0]->getListener(), static_cast<IControlListener*>(gui.get())) << "the link reports first";
}

// A pad is tracked under its X and Y tags, not under its own. The first half removes a pad whose
// own tag is set and expects it unbound; the second leaves the own tag at -1 and expects the
// binding to stay.
TEST_F(ViewFactory, ARemovedPadLeavesTheReceiversOfItsOwnTwoTags)
{
    auto* pad = new CXYPadEx(CRect(0, 0, 50, 50));
    pad->setTagX(kXTag);
    pad->setTagY(-1);
    pad->setListener(gui.get());
    // The frame takes over the reference from new, so after removeView the pad may be gone and its
    // pointer is good for comparing only.
    gui->getGUIFrame()->addView(pad);
    pad->setTag(131073);
    ASSERT_TRUE(gui->getControlUpdateReceiver(kXTag)->hasControl(pad));
    // With the Y tag at -1 nothing binds the pad to tag 6, and its own tag 131073 gets no receiver
    // either.
    EXPECT_EQ(gui->getControlUpdateReceiver(kYTag), nullptr);
    EXPECT_EQ(gui->getControlUpdateReceiver(131073), nullptr);
    gui->getGUIFrame()->removeView(pad);
    EXPECT_FALSE(gui->getControlUpdateReceiver(kXTag)->hasControl(pad));

    // A pad whose own tag is -1 is not unbound at all.
    auto* loose = new CXYPadEx(CRect(0, 0, 50, 50));
    loose->setTagX(kXTag);
    loose->setTagY(kYTag);
    gui->getGUIFrame()->addView(loose);
    // A second reference keeps the pad alive past removeView, so it can still be looked up and
    // unbound by hand.
    loose->remember();
    gui->getControlUpdateReceiver(kXTag)->addControl(loose);
    gui->getGUIFrame()->removeView(loose);
    EXPECT_TRUE(gui->getControlUpdateReceiver(kXTag)->hasControl(loose));
    // The binding outlived the removal, so it is undone by hand before the last reference is
    // dropped.
    gui->getControlUpdateReceiver(kXTag)->removeControl(loose);
    loose->forget();
}

} // namespace
