/*
 * Builds a group of controls from an XML description and checks how KnobLinkController sits
 * between them and the parent controller. The parent creates the sub-controller while the views
 * are being built; afterwards the controls report to the sub-controller, which passes the reports
 * on. Tests turn a control through its listener and compare the order of controls the parent
 * recorded with the values the other knobs took.
 */
#include "knoblinkcontroller.h"
#include "customknobview.h"
#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/uidescription/uidescription.h"
#include "vstgui_lite/vstgui.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

// The GUI controller's part in linking: binds on tag changes (the link button's parameter is
// on), makes knob link sub-controllers and custom knob views, records what reaches it.
class ParentController : public IController
{
public:
	// The listener is stored at the time of the call, because it is a different one once the
	// notice is over.
	struct TagNotice
	{
		CControl* control;
		bool did;
		IControlListener* listenerDuringCall;
	};

	void valueChanged (CControl* control) override { reported.push_back (control); }
	void controlBeginEdit (CControl* control) override { begun.push_back (control); }
	void controlTagWillChange (CControl* c) override { tagNotices.push_back ({c, false, c->getListener ()}); }
	void controlTagDidChange (CControl* c) override
	{
		tagNotices.push_back ({c, true, c->getListener ()});
		// Tag 9 is Link in kGroup. Setting the value while the button is being bound lets a group
		// start out linked.
		if (c->getTag () == 9)
			c->setValue (linkParameter);
	}
	CView* createView (const UIAttributes& a, const IUIDescription*) override
	{
		auto name = a.getAttributeValue (IUIDescription::kCustomViewName);
		// Null leaves the view to be built from its class attribute, as happens for the plain
		// knobs.
		if (!name || *name != "CustomKnobView")
			return nullptr;
		++customViews;
		return new CustomKnobView (CRect (0, 0, 10, 10), nullptr, -1, 3, 10., nullptr, CPoint (), false);
	}
	IController* createSubController (UTF8StringPtr name, const IUIDescription*) override
	{
		// A substring match, so LeftKnobLinkController and KnobLinkController both get a
		// sub-controller.
		if (std::string (name).find ("KnobLinkController") == std::string::npos)
			return nullptr;
		sub = new KnobLinkController (this);
		return sub;
	}

	float linkParameter {0.f};
	int customViews {0};
	KnobLinkController* sub {nullptr};
	std::vector<CControl*> reported;
	std::vector<CControl*> begun;
	std::vector<TagNotice> tagNotices;
};

// Tests address the controls by position in the group: 0, 1 and 5 are film strip knobs, 2 is the
// link button, 3 the slider and 4 a plain knob. Knobs 0 and 5 have the ranges 0 to 10 and -1 to 1,
// so copying raw values instead of normalized ones would show.
const char* const kGroup = R"(<vstgui-ui-description version="1">
	<control-tags>
		<control-tag name="A" tag="1"/><control-tag name="B" tag="2"/><control-tag name="C" tag="3"/>
		<control-tag name="Link" tag="9"/><control-tag name="S" tag="4"/><control-tag name="K" tag="5"/>
	</control-tags>
	<template name="Editor" size="300, 100">
		<view class="CViewContainer" origin="0, 0" size="300, 100" sub-controller="LeftKnobLinkController">
			<view class="CAnimKnob" origin="0, 0" size="10, 10" control-tag="A" min-value="0" max-value="10"/>
			<view class="CAnimKnob" custom-view-name="CustomKnobView" origin="20, 0" size="10, 10" control-tag="B"/>
			<view class="CTextButton" origin="40, 0" size="30, 10" control-tag="Link" title="Link"/>
			<view class="CSlider" origin="80, 0" size="50, 10" control-tag="S"/>
			<view class="CKnob" origin="140, 0" size="10, 10" control-tag="K"/>
			<view class="CAnimKnob" origin="160, 0" size="10, 10" control-tag="C" min-value="-1" max-value="1"/>
		</view>
	</template>
</vstgui-ui-description>)";

class KnobLinkTest : public ::testing::Test
{
protected:
	void build (const char* text = kGroup, float link = 0.f)
	{
		// Has to be set before createView, since the button reads it while its tag is bound.
		parent.linkParameter = link;
		description = makeOwned<UIDescription> ();
		ASSERT_TRUE (description->parseData (text, std::strlen (text)));
		// owned takes over the reference createView returns without adding one, so clearing root
		// in TearDown gives it back.
		root = owned (description->createView ("Editor", &parent));
		ASSERT_TRUE (root);
		group = root->asViewContainer ()->getView (0)->asViewContainer ();
		ASSERT_NE (group, nullptr);
		ASSERT_NE (parent.sub, nullptr);
	}
	template <class T = CControl>
	T* control (uint32 index)
	{
		// Null when the view at this index is not a T.
		return dynamic_cast<T*> (group->getView (index));
	}
	// A user turn: the control's new value reported to its listener.
	static void turn (CControl* c, float normalized)
	{
		// Setting the value does not notify the listener, so the report is made by hand.
		c->setValueNormalized (normalized);
		c->getListener ()->valueChanged (c);
	}
	void TearDown () override
	{
		// The views go first, while the parent they were bound through still exists, and the count
		// is taken after both are released.
		root = nullptr;
		description = nullptr;
		EXPECT_EQ (baseline.alive (), 0);
	}

	LiveObjectBaseline baseline;
	ParentController parent;
	SharedPointer<UIDescription> description;
	SharedPointer<CView> root;
	CViewContainer* group {nullptr};
};

TEST_F (KnobLinkTest, CollectsFilmStripKnobsInBuildOrderAndTheLinkButton)
{
	build ();
	auto sub = parent.sub;
	EXPECT_EQ (getViewController (group), sub);
	EXPECT_EQ (parent.customViews, 1);
	// Three of the six controls: the custom view counts because it is a CAnimKnob too, while the
	// slider and the plain CKnob do not.
	ASSERT_EQ (sub->getKnobControls ().size (), 3u);
	EXPECT_EQ (sub->getKnobControls ()[0], control (0));
	EXPECT_EQ (sub->getKnobControls ()[1], control (1));
	EXPECT_NE (dynamic_cast<CustomKnobView*> (sub->getKnobControls ()[1]), nullptr);
	EXPECT_EQ (sub->getKnobControls ()[2], control (5));
	EXPECT_EQ (sub->getLinkControl (), control (2));
	EXPECT_FALSE (sub->isLinked ());
	EXPECT_FALSE (sub->isLinkedControl (control (3)));
	// Every control of the group reports to the sub-controller, bound through the parent.
	for (uint32 i = 0; i < group->getNbViews (); ++i)
		EXPECT_EQ (control (i)->getListener (), sub) << i;
	// Six controls with one notice before and one after binding. The parent is the listener during
	// each of them, although the sub-controller is the listener afterwards.
	ASSERT_EQ (parent.tagNotices.size (), 12u);
	for (const auto& notice : parent.tagNotices)
		EXPECT_EQ (notice.listenerDuringCall, &parent);
}

TEST_F (KnobLinkTest, WithTheLinkOffATurnReportsOnlyThatKnob)
{
	build ();
	turn (control (1), 0.3f);
	EXPECT_EQ (parent.reported, (std::vector<CControl*> {control (1)}));
	EXPECT_EQ (control (0)->getValue (), 0.f);
	EXPECT_EQ (control (5)->getValue (), 0.f);
}

TEST_F (KnobLinkTest, WithTheLinkOnTheOtherKnobsFollowInListOrderBeforeTheTurnedOne)
{
	build (kGroup, 1.f); // the link parameter is on when the button is bound
	ASSERT_TRUE (parent.sub->isLinked ());
	turn (control (1), 0.3f);
	// The followers are reported in list order, 0 then 5, and the turned knob comes last.
	EXPECT_EQ (parent.reported, (std::vector<CControl*> {control (0), control (5), control (1)}));
	EXPECT_FLOAT_EQ (control (0)->getValueNormalized (), 0.3f);
	// 0.3 of the range 0 to 10 is 3; on -1 to 1 it is -1 + 0.3 x 2 = -0.4.
	EXPECT_FLOAT_EQ (control (0)->getValue (), 3.f);
	EXPECT_FLOAT_EQ (control (5)->getValue (), -0.4f);
	// Redrawn: invalid brings the old value to the new one.
	EXPECT_FALSE (control (0)->isDirty ());
	EXPECT_FALSE (control (5)->isDirty ());
}

TEST_F (KnobLinkTest, ControlsThatAreNotFilmStripKnobsNeitherMoveNorAreMoved)
{
	build (kGroup, 1.f);
	turn (control (3), 0.7f); // slider
	turn (control (4), 0.6f); // plain knob
	// Each is reported once, with no followers, even though the link is on.
	EXPECT_EQ (parent.reported, (std::vector<CControl*> {control (3), control (4)}));
	EXPECT_EQ (control (0)->getValueNormalized (), 0.f);
	turn (control (0), 0.9f);
	EXPECT_FLOAT_EQ (control (3)->getValueNormalized (), 0.7f);
	EXPECT_FLOAT_EQ (control (4)->getValueNormalized (), 0.6f);
}

TEST_F (KnobLinkTest, TheLinkButtonSwitchesLinkingAndIsReportedLikeAnyControl)
{
	build ();
	auto button = control<CTextButton> (2);
	turn (button, 1.f);
	EXPECT_TRUE (parent.sub->isLinked ());
	turn (control (0), 0.5f);
	EXPECT_FLOAT_EQ (control (5)->getValueNormalized (), 0.5f);
	turn (button, 0.f);
	EXPECT_FALSE (parent.sub->isLinked ());
	turn (control (0), 0.1f);
	// Knob 0 has moved on to 0.1, but knob 5 keeps the 0.5 it took while linked.
	EXPECT_FLOAT_EQ (control (5)->getValueNormalized (), 0.5f);
	EXPECT_EQ (std::count (parent.reported.begin (), parent.reported.end (), button), 2);
	// A value set from the host side does not reach the sub-controller.
	button->setValue (1.f);
	EXPECT_FALSE (parent.sub->isLinked ());
}

TEST_F (KnobLinkTest, EditBracketsGoToTheParentAndATagChangeRebindsThroughIt)
{
	build ();
	auto knob = control (0);
	knob->beginEdit ();
	knob->endEdit ();
	EXPECT_EQ (parent.begun, (std::vector<CControl*> {knob}));
	// Drops the twelve notices from building, leaving only those of the tag change.
	parent.tagNotices.clear ();
	knob->setTag (7);
	ASSERT_EQ (parent.tagNotices.size (), 2u);
	EXPECT_FALSE (parent.tagNotices[0].did);
	EXPECT_TRUE (parent.tagNotices[1].did);
	EXPECT_EQ (parent.tagNotices[0].listenerDuringCall, &parent);
	EXPECT_EQ (parent.tagNotices[1].listenerDuringCall, &parent);
	// The parent is the listener only while the tag changes; then reports go through the
	// sub-controller again.
	EXPECT_EQ (knob->getListener (), parent.sub);
}

TEST_F (KnobLinkTest, WithoutATextButtonLinkingStaysOff)
{
	const char* text = R"(<vstgui-ui-description version="1"><template name="Editor" size="10, 10">
		<view class="CViewContainer" size="10, 10" sub-controller="KnobLinkController">
			<view class="CAnimKnob" size="5, 5"/><view class="COnOffButton" size="5, 5"/>
		</view></template></vstgui-ui-description>)";
	// The link value of 1 has no effect here: no control has tag 9, and a COnOffButton is not
	// taken as the link button.
	build (text, 1.f);
	EXPECT_FALSE (parent.sub->isLinked ());
	EXPECT_EQ (parent.sub->getLinkControl (), nullptr);
	EXPECT_EQ (parent.sub->getKnobControls ().size (), 1u);
}

} // namespace
