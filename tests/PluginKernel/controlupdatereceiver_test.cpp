// One tag's receiver on its own: what each kind of control shows for a value, which updates are
// dropped, the references it holds, and which bound control lies under the mouse.
#include "controlupdatereceiver.h"

#include "guiconstants.h"
#include "pluginparameter.h"
#include "xypadex.h"

#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/lib/cframe.h"
#include "vstgui_lite/lib/cknob.h"
#include "vstgui_lite/lib/coptionmenu.h"
#include "vstgui_lite/lib/ctextlabel.h"
#include "vstgui_lite/lib/cvumeter.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

// Holds one receiver and the controls bound to it, and checks after each test that nothing stays
// alive. Controls passed through make() keep their creation reference until TearDown; controls
// owned by a frame must not go through make(), or they would be released twice.
class Receiver : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The receiver gives up its references first, so that the forget() calls below release the
        // last ones.
        receiver.reset();
        for (CControl* control : controls)
            control->forget();
        EXPECT_EQ(baseline.alive(), 0);
    }
    template <class T>
    T* make(T* control)
    {
        controls.push_back(control);
        return control;
    }

    VSTGUI::Test::LiveObjectBaseline baseline;
    // Four entries give actual values 0 to 3. The default "Log" is index 1, or 1/3 when
    // normalized.
    PluginParameter list {7, "Curve", "Lin,Log,Exp,S", "Log"};
    std::vector<CControl*> controls;
    std::unique_ptr<ControlUpdateReceiver> receiver;
};

TEST_F(Receiver, EachKindOfControlShowsTheValueInItsOwnForm)
{
    auto* knob = make(new CKnob(CRect(0, 0, 10, 10), nullptr, 7, nullptr, nullptr));
    auto* label = make(new CTextLabel(CRect(0, 0, 10, 10)));
    auto* menu = make(new COptionMenu(CRect(0, 0, 10, 10), nullptr, 7));
    auto* meter = make(new CVuMeter(CRect(0, 0, 10, 10), nullptr, nullptr, 4));
    auto* pad = make(new CXYPadEx(CRect(0, 0, 10, 10)));
    pad->setTagX(7);
    pad->setTagY(9);
    // A pad packs both axes into one float: here x is 0.1 and y is 0.8. Tag 7 on the x axis is the
    // receiver's own, and tag 9 on y belongs to another parameter.
    pad->setValue(CXYPadEx::calculateValue(0.1f, 0.8f));
    meter->setValue(0.25f);
    receiver = std::make_unique<ControlUpdateReceiver>(knob, &list, true);
    for (CControl* control : {static_cast<CControl*>(label), static_cast<CControl*>(menu),
                              static_cast<CControl*>(meter), static_cast<CControl*>(pad)})
        receiver->addControl(control);
    // One reference from the fixture and one from the receiver.
    EXPECT_EQ(knob->getNbReference(), 2);
    EXPECT_FLOAT_EQ(knob->getDefaultValue(), 1.f / 3.f) << "the list's default, normalized";

    // Index 2 of 0 to 3 reads as 2/3 on the knob, "Exp" on the label and entry 2 in the menu. The
    // meter is left at its 0.25.
    receiver->updateControlsWithActualValue(2.f);
    EXPECT_FLOAT_EQ(knob->getValueNormalized(), 2.f / 3.f);
    EXPECT_EQ(label->getText(), "Exp");
    ASSERT_EQ(menu->getNbEntries(), 4);
    EXPECT_EQ(menu->getEntry(3)->getTitle(), "S");
    EXPECT_EQ(menu->getCurrentIndex(), 2);
    EXPECT_EQ(menu->getMin(), 0.f);
    EXPECT_EQ(menu->getMax(), 3.f);
    EXPECT_EQ(meter->getValue(), 0.25f);
    float x = 0.f;
    float y = 0.f;
    // Only x takes the new 2/3; y is unpacked and packed again with its old 0.8. The tolerance
    // allows for the precision lost in packing.
    CXYPadEx::calculateXY(pad->getValue(), x, y);
    EXPECT_NEAR(x, 0.667f, 1e-3);
    EXPECT_NEAR(y, 0.8f, 1e-3);
    EXPECT_EQ(receiver->getGuiParameter().getControlValue(), 2.0);
    EXPECT_EQ(receiver->getActualValueWithNormalizedValue(1.f), 3.f);
}

TEST_F(Receiver, APadWithATagMissingKeepsItsValue)
{
    auto* pad = make(new CXYPadEx(CRect(0, 0, 10, 10)));
    // The x tag matches the receiver, but without a y tag the pad is not written at all, hence the
    // exact comparison below.
    pad->setTagX(7);
    const float before = CXYPadEx::calculateValue(0.1f, 0.8f);
    pad->setValue(before);
    receiver = std::make_unique<ControlUpdateReceiver>(pad, &list, true);
    receiver->updateControlsWithActualValue(3.f);
    EXPECT_EQ(pad->getValue(), before);
}

TEST_F(Receiver, AnOutsideValueIsDroppedWhileAControlIsEditedButTheEditorsOwnIsNot)
{
    auto* a = make(new CKnob(CRect(0, 0, 10, 10), nullptr, 7, nullptr, nullptr));
    auto* b = make(new CKnob(CRect(0, 0, 10, 10), nullptr, 7, nullptr, nullptr));
    auto* label = make(new CTextLabel(CRect(0, 0, 10, 10)));
    receiver = std::make_unique<ControlUpdateReceiver>(a, &list, true);
    receiver->addControl(b);
    receiver->addControl(label);
    // Adding a control twice must neither list it twice nor take a second reference.
    receiver->addControl(b);
    EXPECT_EQ(receiver->getControls().size(), 3u);
    EXPECT_EQ(b->getNbReference(), 2);

    b->beginEdit();
    EXPECT_TRUE(receiver->controlInRxGroupIsEditing());
    // No originator is named, so the update counts as coming from outside and is dropped as a
    // whole: the parameter keeps its default index 1 and the label stays empty.
    receiver->updateControlsWithActualValue(3.f);
    EXPECT_EQ(receiver->getGuiParameter().getControlValue(), 1.0) << "nothing stored";
    EXPECT_EQ(label->getText(), "");
    // Differs from the 1.0 that index 3 would give, so a write back to b would show.
    b->setValue(0.f);
    // Naming b as the originator lets the value through during b's edit. The other controls follow
    // it: a goes to 3/3 = 1.
    receiver->updateControlsWithActualValue(3.f, b);
    EXPECT_EQ(a->getValue(), 1.f);
    EXPECT_EQ(b->getValue(), 0.f) << "the originator keeps its own state";
    EXPECT_EQ(label->getText(), "S");
    b->endEdit();
    receiver->removeControl(b);
    // The second removal must not release again; the one reference left is the fixture's.
    receiver->removeControl(b);
    EXPECT_EQ(b->getNbReference(), 1);
}

TEST_F(Receiver, WithoutParameterTheControlsShareADefaultParameter)
{
    // 131072 is the first reserved tag. With no parameter given, the receiver reports -1 as its ID
    // and leaves the knob's default value alone.
    auto* knob = make(new CKnob(CRect(0, 0, 10, 10), nullptr, 131072, nullptr, nullptr));
    const float defaultBefore = knob->getDefaultValue();
    receiver = std::make_unique<ControlUpdateReceiver>(knob, nullptr, true);
    EXPECT_EQ(receiver->getControlID(), -1);
    EXPECT_EQ(knob->getDefaultValue(), defaultBefore);
    receiver->updateControlsWithNormalizedValue(0.75f);
    EXPECT_EQ(knob->getValueNormalized(), 0.75f);
}

TEST_F(Receiver, TheControlUnderTheMouseIsTheFirstVisibleOne)
{
    auto frame = owned(new CFrame(CRect(0, 0, 200, 100), nullptr));
    auto* box = new CViewContainer(CRect(100, 0, 200, 100));
    frame->addView(box);
    auto* inFrame = new CKnob(CRect(10, 10, 50, 50), nullptr, 7, nullptr, nullptr);
    // The rectangle is relative to the box, which starts at x = 100, so in the frame this knob
    // covers 110 to 150 and the point (120, 20) hits it.
    auto* inBox = new CKnob(CRect(10, 10, 50, 50), nullptr, static_cast<int32>(kScaleGUITag), nullptr, nullptr);
    frame->addView(inFrame);
    box->addView(inBox);
    receiver = std::make_unique<ControlUpdateReceiver>(inFrame, &list, true);
    receiver->addControl(inBox);

    EXPECT_EQ(receiver->getControl_WithMouseCoords(CPoint(20, 20)), inFrame);
    EXPECT_EQ(receiver->getControlID_WithMouseCoords(CPoint(20, 20)), 7);
    EXPECT_EQ(receiver->getControl_WithMouseCoords(CPoint(120, 20)), inBox);
    // The control is still found; only its ID is withheld.
    EXPECT_EQ(receiver->getControlID_WithMouseCoords(CPoint(120, 20)), -1) << "a reserved tag";
    EXPECT_EQ(receiver->getControl_WithMouseCoords(CPoint(50, 50)), nullptr) << "right and bottom excluded";
    // The knob's own alpha is unchanged, so this shows that a transparent container hides its
    // children.
    box->setAlphaValue(0.f);
    EXPECT_FALSE(ControlUpdateReceiver::controlAndContainerVisible(inBox));
    EXPECT_EQ(receiver->getControl_WithMouseCoords(CPoint(120, 20)), nullptr);
    EXPECT_FALSE(ControlUpdateReceiver::controlAndContainerVisible(nullptr));
    // The frame is released at the end of this scope, before TearDown runs, so the receiver lets
    // go of the frame's knobs first.
    receiver.reset();
}

TEST(ReservedTags, AreTheFrameworksRange)
{
    // The range is half open: 131072 is in, 132000 is out, and the -1 used for "no tag" is not
    // reserved.
    EXPECT_FALSE(isReservedTag(-1));
    EXPECT_FALSE(isReservedTag(131071));
    EXPECT_TRUE(isReservedTag(131072));
    EXPECT_TRUE(isReservedTag(131999));
    EXPECT_FALSE(isReservedTag(132000));
}

} // namespace
