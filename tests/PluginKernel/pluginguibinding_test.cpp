// The GUI controller's binding headless: controls bound by tag while the description builds,
// values from the plug-in side and from the user, what each kind of control shows, the XY pad's
// two tags, meters on the timer, the reserved tags, and controls under the mouse.
#include "pluginguitestsupport.h"

#include "guiconstants.h"
#include "xypadex.h"

#include "vstgui_lite/lib/cframe.h"
#include "vstgui_lite/lib/ckickbutton.h"
#include "vstgui_lite/lib/cknob.h"
#include "vstgui_lite/lib/coptionmenu.h"
#include "vstgui_lite/lib/ctextedit.h"
#include "vstgui_lite/lib/ctextlabel.h"
#include "vstgui_lite/lib/cvumeter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace PluginGUITest;
using namespace VSTGUI;

namespace {

// The description order fixes the indices of the fixture's vectors: knobs[0] is the knob at 10,
// 10, meters[0] sits on Level and meters[1] on Gain, buttons[0] is Preset and buttons[1] is
// Bypass. Gain carries four controls, two knobs, a text edit and a meter, so a change made through
// one can be watched on the others. The mouse test hits views by these coordinates, so moving a
// view here means adapting the points there.
const std::string kViews = R"(
    <view class="CKnob" origin="10, 10" size="60, 60" control-tag="Gain"/>
    <view class="CKnob" origin="80, 10" size="60, 60" control-tag="Gain"/>
    <view class="CTextEdit" origin="10, 80" size="100, 20" control-tag="Gain"/>
    <view class="COptionMenu" origin="150, 10" size="100, 20" control-tag="Mode"/>
    <view class="CTextLabel" origin="150, 40" size="100, 20" control-tag="Mode"/>
    <view class="CVuMeter" origin="270, 10" size="10, 100" control-tag="Level" num-led="10"/>
    <view class="CVuMeter" origin="290, 10" size="10, 100" control-tag="Gain" num-led="10"/>
    <view class="COptionMenu" origin="310, 10" size="100, 20" control-tag="Scale"/>
    <view class="CKickButton" origin="310, 40" size="40, 40" control-tag="Preset"/>
    <view class="CKickButton" origin="360, 40" size="40, 40" control-tag="Bypass"/>
    <view custom-view-name="TrackPad_X5_Y6" class="CXYPad" origin="420, 10" size="100, 100" control-tag="Pad"/>
)";

// Opens a fresh GUI for each test and collects its views as raw pointers. The frame owns the
// views, so the pointers hold only until the GUI is closed or rebuilt.
class Binding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The values have to be in place before openWith, because the controls read them from the
        // connector while they are bound. On Gain's range of 0 to 100 the 0.2 becomes 20 dB; on
        // the menus 0.5 selects index 1 of three and 0.6 index 3 of six.
        connector.values[kGainTag] = 0.2;
        connector.values[kModeTag] = 0.5; // "Soft"
        connector.values[kScaleTag] = 0.6; // "normal"
        gui = std::make_unique<TestGUI>(description.path().c_str());
        ASSERT_TRUE(gui->openWith(parameters, &connector));
        gui->setGUIWindowFrame(&window);
        CFrame* frame = gui->getGUIFrame();
        knobs = viewsOf<CKnob>(frame);
        edits = viewsOf<CTextEdit>(frame);
        menus = viewsOf<COptionMenu>(frame);
        // A text edit is a text label by inheritance, so it is collected here too and comes first.
        // The label on Mode is therefore labels[1].
        labels = viewsOf<CTextLabel>(frame);
        meters = viewsOf<CVuMeter>(frame);
        buttons = viewsOf<CKickButton>(frame);
        pads = viewsOf<CXYPadEx>(frame);
        // The tests index these vectors directly. A fatal failure in SetUp keeps the test body
        // from running, so a missing view ends here and not in an access past the end.
        ASSERT_EQ(knobs.size(), 2u);
        ASSERT_EQ(menus.size(), 2u);
        ASSERT_EQ(meters.size(), 2u);
        ASSERT_EQ(pads.size(), 1u);
    }
    void TearDown() override
    {
        // The views go with close and the controller with reset; only then can the count of live
        // objects be back at the baseline. A reference left behind by a binding shows up here for
        // whichever test caused it.
        gui->close();
        gui.reset();
        EXPECT_EQ(baseline.alive(), 0);
    }

    ControlUpdateReceiver* receiver(int tag) { return gui->getControlUpdateReceiver(tag); }
    // A drag of the user: the control reports a new value inside an edit bracket.
    void userEdit(CControl* control, float value)
    {
        // setValue alone tells no one; valueChanged is what notifies the listener. The value is in
        // the control's own range: 0 to 1 for a knob, the entry's index for a menu.
        control->beginEdit();
        control->setValue(value);
        control->valueChanged();
        control->endEdit();
    }

    ManualTime time;
    VSTGUI::Test::LiveObjectBaseline baseline;
    Parameters parameters;
    RecordingConnector connector;
    RecordingWindowFrame window;
    Description description = Description::editor(kViews);
    std::unique_ptr<TestGUI> gui;
    std::vector<CKnob*> knobs;
    std::vector<CTextEdit*> edits;
    std::vector<COptionMenu*> menus;
    std::vector<CTextLabel*> labels;
    std::vector<CVuMeter*> meters;
    std::vector<CKickButton*> buttons;
    std::vector<CXYPadEx*> pads;
};

TEST_F(Binding, EachTagGetsOneReceiverHoldingItsControlsAndTheyShowThePluginsValues)
{
    // The receivers are visited in ascending order of tag, so the list can be compared in
    // sequence. The pad adds two tags, kXTag and kYTag, but none for its own 131073.
    std::vector<int> tags;
    for (const auto& entry : gui->getControlUpdateReceivers())
        tags.push_back(entry.first);
    EXPECT_THAT(tags, ::testing::ElementsAre(kGainTag, kModeTag, kLevelTag, kXTag, kYTag, 131072, 131076, 131077));
    EXPECT_EQ(receiver(kGainTag)->getControls().size(), 4u);
    EXPECT_EQ(receiver(kXTag)->getControls(), std::vector<CControl*> {pads[0]});
    EXPECT_EQ(receiver(kYTag)->getControls(), std::vector<CControl*> {pads[0]});
    EXPECT_EQ(gui->getControlUpdateReceiver(131073), nullptr) << "a pad is bound by its x and y tags";
    EXPECT_EQ(gui->getControlUpdateReceiver(-1), nullptr);
    // Each binding holds a reference: container + receivers (+ the meter list).
    EXPECT_EQ(knobs[0]->getNbReference(), 2);
    EXPECT_EQ(pads[0]->getNbReference(), 3);
    EXPECT_EQ(meters[0]->getNbReference(), 3);
    // The meter on Gain is missing from this list although it has a receiver: a meter is written
    // by the timer only if its parameter is a meter parameter.
    EXPECT_EQ(gui->getWriteableControls(), std::vector<CControl*> {meters[0]});

    // Bound controls show the connector's values at once.
    EXPECT_FLOAT_EQ(knobs[0]->getValueNormalized(), 0.2f);
    EXPECT_FLOAT_EQ(knobs[1]->getValueNormalized(), 0.2f);
    EXPECT_EQ(edits[0]->getText(), "20.00 dB");
    EXPECT_EQ(menus[0]->getNbEntries(), 3);
    EXPECT_EQ(menus[0]->getCurrentIndex(), 1);
    EXPECT_EQ(labels[1]->getText(), "Soft");
    EXPECT_EQ(menus[1]->getNbEntries(), 6);
    EXPECT_EQ(menus[1]->getCurrentIndex(), 3);
    EXPECT_EQ(gui->getZoomFactor(), 1.0);
    // The default value is the parameter's normalized default.
    EXPECT_FLOAT_EQ(knobs[0]->getDefaultValue(), 0.5f);
}

TEST_F(Binding, ASecondControlBoundLaterJoinsTheReceiverAndShowsTheCurrentValue)
{
    // The value is changed in the connector without telling the GUI. The knobs still show 0.2 at
    // this point, so 0.9 can only reach them through the sync that the new binding starts.
    connector.values[kGainTag] = 0.9;
    // Created with tag -1, the knob is unbound at first. Its listener is the controller, which
    // hears of the tag change in setTag and binds it then. The container takes over the reference
    // from addView on, so the test does not release it.
    auto* extra = new CKnob(CRect(0, 0, 10, 10), gui.get(), -1, nullptr, nullptr);
    gui->getGUIFrame()->addView(extra);
    extra->setTag(kGainTag);
    EXPECT_TRUE(receiver(kGainTag)->hasControl(extra));
    EXPECT_FLOAT_EQ(extra->getValueNormalized(), 0.9f);
    EXPECT_FLOAT_EQ(knobs[0]->getValueNormalized(), 0.9f) << "the sync reaches every control of the tag";
}

TEST_F(Binding, APluginSideValueWhileTheUserDragsIsDroppedAndTheNextOneTakesEffect)
{
    // The open bracket on one knob guards the whole tag: the second knob, the text and the
    // receiver's parameter copy stay at 20 as well. The value is not kept for later, so it has to
    // be sent again after endEdit.
    knobs[0]->beginEdit();
    gui->updateGUIControlVST(kGainTag, 0.7f);
    EXPECT_FLOAT_EQ(knobs[1]->getValueNormalized(), 0.2f);
    EXPECT_EQ(edits[0]->getText(), "20.00 dB");
    EXPECT_FLOAT_EQ(receiver(kGainTag)->getGuiParameter().getControlValue(), 20.0);
    knobs[0]->endEdit();
    gui->updateGUIControlVST(kGainTag, 0.7f);
    EXPECT_FLOAT_EQ(knobs[0]->getValueNormalized(), 0.7f);
    EXPECT_FLOAT_EQ(knobs[1]->getValueNormalized(), 0.7f);
    EXPECT_EQ(edits[0]->getText(), "70.00 dB");
}

TEST_F(Binding, AUserEditUpdatesTheOtherControlsOfTheTagAndIsReported)
{
    // The bracket stays open during the checks, which shows that the other controls and the
    // connector get the value with valueChanged and do not wait for endEdit.
    knobs[0]->beginEdit();
    knobs[0]->setValue(0.4f);
    knobs[0]->valueChanged();
    EXPECT_FLOAT_EQ(knobs[1]->getValueNormalized(), 0.4f);
    EXPECT_EQ(edits[0]->getText(), "40.00 dB");
    ASSERT_EQ(connector.changes.size(), 1u);
    EXPECT_EQ(connector.changes[0].tag, kGainTag);
    EXPECT_NEAR(connector.changes[0].actual, 40.0, 1e-4);
    EXPECT_FLOAT_EQ(connector.changes[0].normalized, 0.4f);
    knobs[0]->endEdit();
}

TEST_F(Binding, TypedTextIsReadAsANumberAndShownInTheParametersOwnForm)
{
    // For input that is not reported, the actual value is a filler that no check reads; only the
    // text shown counts.
    struct Case
    {
        const char* typed;
        bool reported;
        double actual;
        const char* shown;
    };
    // The text shown cuts digits off and does not round: 12.349 gives 12.34, while the connector
    // still gets 12.349. 1e39 would fit a double but not a float, and 1e400 fits neither. Leading
    // blanks, a plus sign and a trailing unit are accepted, but a blank between sign and digits is
    // not.
    const Case cases[] = {
        {"42", true, 42.0, "42.00 dB"},
        {"  7.5 dB", true, 7.5, "7.50 dB"},
        {"+12.349", true, 12.349, "12.34 dB"},
        {"1e1", true, 10.0, "10.00 dB"},
        // Beyond the range: limited to it, so label, copy and plug-in agree.
        {"500", true, 100.0, "100.00 dB"},
        {"-3", true, 0.0, "0.00 dB"},
        // No number: nothing changes, the label shows the value again.
        {"loud", false, 0.0, "20.00 dB"},
        {"", false, 0.0, "20.00 dB"},
        {"nan", false, 0.0, "20.00 dB"},
        {"inf", false, 0.0, "20.00 dB"},
        {"1e39", false, 0.0, "20.00 dB"},
        {"1e400", false, 0.0, "20.00 dB"},
        {"- 5", false, 0.0, "20.00 dB"},
    };
    for (const Case& c : cases)
    {
        // Each case starts from 20 dB again. This works because the previous case closed its edit
        // bracket; inside one the value would be dropped.
        gui->updateGUIControlVST(kGainTag, 0.2f);
        connector.changes.clear();
        edits[0]->setText(c.typed);
        edits[0]->beginEdit();
        edits[0]->valueChanged();
        edits[0]->endEdit();
        EXPECT_EQ(edits[0]->getText(), c.shown) << c.typed;
        // A rejected input leaves no entry in changes, so the loop has to move on before
        // changes[0] is read.
        ASSERT_EQ(connector.changes.size(), c.reported ? 1u : 0u) << c.typed;
        if (!c.reported)
        {
            EXPECT_FLOAT_EQ(knobs[0]->getValueNormalized(), 0.2f) << c.typed;
            continue;
        }
        EXPECT_NEAR(connector.changes[0].actual, c.actual, 1e-4) << c.typed;
        EXPECT_NEAR(connector.changes[0].normalized, c.actual / 100.0, 1e-6) << c.typed;
        EXPECT_NEAR(knobs[0]->getValueNormalized(), c.actual / 100.0, 1e-6) << c.typed;
    }
}

TEST_F(Binding, OptionMenusAreRefilledOnEveryUpdateAndShowTheIndex)
{
    // The wrong entry stands for a menu whose contents no longer match the parameter. One update
    // from the plug-in side has to bring back Off, Soft and Hard before it selects index 2.
    menus[0]->removeAllEntry();
    menus[0]->addEntry("stale");
    gui->updateGUIControlVST(kModeTag, 1.0f);
    ASSERT_EQ(menus[0]->getNbEntries(), 3);
    EXPECT_EQ(menus[0]->getEntry(0)->getTitle(), "Off");
    EXPECT_EQ(menus[0]->getEntry(2)->getTitle(), "Hard");
    EXPECT_EQ(menus[0]->getCurrentIndex(), 2);
    EXPECT_EQ(labels[1]->getText(), "Hard");

    // A user choice reports the index as actual value; the chosen menu keeps its own entries.
    menus[0]->addEntry("own");
    userEdit(menus[0], 0.f);
    ASSERT_EQ(connector.changes.size(), 1u);
    EXPECT_EQ(connector.changes[0].tag, kModeTag);
    EXPECT_EQ(connector.changes[0].actual, 0.0);
    EXPECT_EQ(labels[1]->getText(), "Off");
    // Three parameter entries plus the added one: the menu being operated is left out of the
    // refill, so its entries do not change under the user's choice.
    EXPECT_EQ(menus[0]->getNbEntries(), 4);
}

TEST_F(Binding, MetersOfMeterParametersMoveOnlyOnTimerTicksOutsideTheDesigner)
{
    // Both meters start from a known zero, so any movement is due to the calls below.
    meters[0]->setValue(0.f);
    meters[1]->setValue(0.f);
    gui->updateGUIControlVST(kLevelTag, 0.8f);
    gui->updateGUIControlVST(kGainTag, 0.8f);
    EXPECT_EQ(meters[0]->getValue(), 0.f) << "a receiver never sets a meter";
    EXPECT_EQ(meters[1]->getValue(), 0.f);

    // The tick reads the connector, not the 0.8 sent before: the meter ends at 0.6.
    connector.values[kLevelTag] = 0.6;
    time.loop->advance(50);
    EXPECT_FLOAT_EQ(meters[0]->getValue(), 0.6f);
    EXPECT_EQ(meters[1]->getValue(), 0.f) << "a meter on another parameter is no meter control";

    gui->showGUIDesigner = true;
    connector.values[kLevelTag] = 0.3;
    // While the designer flag is set, idle neither moves meters nor pings the connector, which is
    // why the ping count must stay the same.
    const int pings = connector.pings;
    gui->idle();
    EXPECT_FLOAT_EQ(meters[0]->getValue(), 0.6f);
    EXPECT_EQ(connector.pings, pings);
    gui->showGUIDesigner = false;
    gui->idle();
    EXPECT_FLOAT_EQ(meters[0]->getValue(), 0.3f);
}

TEST_F(Binding, AnXYPadReportsBothTagsAndFollowsEachHalf)
{
    CXYPadEx* pad = pads[0];
    EXPECT_EQ(pad->getTag(), 131073);
    // The control has one float for both axes, so calculateValue packs x and y into it. One edit
    // then yields two reports, x first.
    userEdit(pad, CXYPadEx::calculateValue(0.3f, 0.6f));
    ASSERT_EQ(connector.changes.size(), 2u);
    EXPECT_EQ(connector.changes[0].tag, kXTag);
    EXPECT_NEAR(connector.changes[0].normalized, 0.3, 1e-6);
    EXPECT_NEAR(connector.changes[0].actual, 0.3, 1e-6);
    EXPECT_EQ(connector.changes[1].tag, kYTag);
    EXPECT_NEAR(connector.changes[1].normalized, 0.6, 1e-6);

    // A change of x has to unpack the current value, replace one half and pack it again; y stays
    // 0.6. The tolerance is wider here because the pair has passed through the packed float.
    gui->updateGUIControlVST(kXTag, 0.9f);
    float x = 0.f;
    float y = 0.f;
    CXYPadEx::calculateXY(pad->getValue(), x, y);
    EXPECT_NEAR(x, 0.9f, 1e-3);
    EXPECT_NEAR(y, 0.6f, 1e-3);

    // A new tag releases the pad from both receivers first.
    pad->setTag(kGainTag);
    EXPECT_FALSE(receiver(kXTag)->hasControl(pad));
    EXPECT_FALSE(receiver(kYTag)->hasControl(pad));
    EXPECT_TRUE(receiver(kGainTag)->hasControl(pad));
}

TEST_F(Binding, ThePresetSwitchResetsItselfAndReportsNothing)
{
    // Stands in for the file dialog, so it has to exist before the button is pressed.
    FileDialogs dialogs;
    CKickButton* preset = buttons[0];
    ASSERT_EQ(preset->getTag(), 131076);
    userEdit(preset, 1.f);
    EXPECT_EQ(preset->getValue(), 0.f);
    EXPECT_TRUE(connector.changes.empty());
    ASSERT_EQ(dialogs.asked.size(), 1u) << "the preset writer asked for a file";
    EXPECT_EQ(dialogs.asked[0].title, "Save Preset File");
}

TEST_F(Binding, TheScaleMenuRescalesTheGUIAndReportsTheChange)
{
    userEdit(menus[1], 5.f);
    // A choice by the user takes effect at once, with no tick: 600 x 300 times 1.5 gives 900 x
    // 450.
    EXPECT_EQ(gui->getZoomFactor(), 1.5);
    EXPECT_EQ(gui->getGUIFrame()->getWidth(), 900.0);
    ASSERT_FALSE(window.sizes.empty());
    EXPECT_EQ(window.sizes.back(), CRect(0, 0, 900, 450));
    ASSERT_EQ(connector.changes.size(), 1u);
    EXPECT_EQ(connector.changes[0].tag, kScaleTag);
    EXPECT_EQ(connector.changes[0].actual, 5.0);
    EXPECT_EQ(connector.changes[0].normalized, 1.0);
}

TEST_F(Binding, AScaleChangeFromTheHostSideResizesAtTheNextTick)
{
    gui->updateGUIControlVST(kScaleTag, 0.0f); // "tiny"
    EXPECT_EQ(menus[1]->getCurrentIndex(), 0);
    EXPECT_EQ(gui->getZoomFactor(), 1.0) << "not before the tick";
    time.loop->advance(50);
    // The zoom is a float widened to double, and 0.65f is not exactly 0.65, so the exact
    // comparison needs the same conversion.
    EXPECT_EQ(gui->getZoomFactor(), static_cast<double>(0.65f));
    EXPECT_EQ(window.sizes.back(), CRect(0, 0, 600 * static_cast<double>(0.65f), 300 * static_cast<double>(0.65f)));
    const size_t requests = window.sizes.size();
    time.loop->advance(200);
    EXPECT_EQ(window.sizes.size(), requests) << "only once";
}

TEST_F(Binding, ABypassControlIsBoundWithoutParameterCopy)
{
    ControlUpdateReceiver* bypass = receiver(131072);
    ASSERT_NE(bypass, nullptr);
    // A control ID of -1 marks a receiver without a parameter behind it. The edit is still
    // reported, under the tag itself.
    EXPECT_EQ(bypass->getControlID(), -1);
    userEdit(buttons[1], 1.f);
    ASSERT_EQ(connector.changes.size(), 1u);
    EXPECT_EQ(connector.changes[0].tag, 131072);
    EXPECT_EQ(connector.changes[0].normalized, 1.0);
}

TEST_F(Binding, AControlUnderTheMouseIsFoundAndAReservedTagAnswersMinusOne)
{
    EXPECT_EQ(gui->getControlID_WithMouseCoords(CPoint(20, 20)), kGainTag);
    EXPECT_EQ(gui->getControl_WithMouseCoords(CPoint(20, 20)), knobs[0]);
    // The preset button is found as a control, but its reserved tag has no parameter ID to return.
    // Both lookups come back empty only at 5, 200, where no view lies.
    EXPECT_EQ(gui->getControlID_WithMouseCoords(CPoint(320, 50)), -1);
    EXPECT_EQ(gui->getControl_WithMouseCoords(CPoint(320, 50)), buttons[0]);
    EXPECT_EQ(gui->getControlID_WithMouseCoords(CPoint(5, 200)), -1);
    EXPECT_EQ(gui->getControl_WithMouseCoords(CPoint(5, 200)), nullptr);
    // In frame pixels: at 150 % the first knob covers 15..105.
    gui->scaleGUISize(5);
    EXPECT_EQ(gui->getControl_WithMouseCoords(CPoint(100, 100)), knobs[0]);
    knobs[0]->setVisible(false);
    EXPECT_EQ(gui->getControl_WithMouseCoords(CPoint(100, 100)), nullptr);
    // The mouse observer's hooks leave every event to the views.
    EXPECT_EQ(gui->onMouseDown(gui->getGUIFrame(), CPoint(130, 20), CButtonState(kLButton)), kMouseEventNotHandled);
    EXPECT_EQ(gui->onMouseMoved(gui->getGUIFrame(), CPoint(130, 20), CButtonState(kLButton)), kMouseEventNotHandled);
}

TEST_F(Binding, ARebuildUnbindsTheOldControlsAndBindsTheNewOnesToTheSameReceivers)
{
    ControlUpdateReceiver* gain = receiver(kGainTag);
    CKnob* old = knobs[0];
    // Keeps the knob alive past the rebuild, so that it can be inspected afterwards. The count of
    // 1 is this reference alone: container and receiver have let go. Without the forget at the end
    // the live object check would fail.
    old->remember();
    ASSERT_TRUE(gui->createGUI(false));
    EXPECT_EQ(receiver(kGainTag), gain);
    EXPECT_FALSE(gain->hasControl(old));
    EXPECT_EQ(gain->getControls().size(), 4u);
    EXPECT_EQ(old->getNbReference(), 1);
    EXPECT_EQ(gui->getWriteableControls().size(), 1u);
    old->forget();
}

TEST_F(Binding, WithoutConnectorEditsUpdateTheControlsAndNothingIsAsked)
{
    // The link is cut after opening, so the controls keep the values they were bound with. Edits
    // still spread within a tag, and the timer goes on running without a partner to ping.
    gui->guiPluginConnector = nullptr;
    userEdit(knobs[0], 0.9f);
    EXPECT_FLOAT_EQ(knobs[1]->getValueNormalized(), 0.9f);
    EXPECT_TRUE(connector.changes.empty());
    const int pings = connector.pings;
    time.loop->advance(100);
    EXPECT_EQ(connector.pings, pings);
}

} // namespace
