/*
 * Builds views from small XML descriptions and checks the result against a controller that records
 * what the build asked of it. A test wraps its templates with document, parses and builds them
 * through the fixture, then reads the views with child and the notices from the controller's
 * lists. Sub-controllers write to the same verified list as the main controller, so the order of
 * calls across all of them can be checked. The fixture finally expects that no sub-controller and
 * no toolkit object is left, so views held by a test must be gone when its body ends.
 */
#include "vstgui_lite/uidescription/uidescription.h"
#include "vstgui_lite/uidescription/uixml.h"
#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/vstgui.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

// Wraps the templates in a complete description with the names the tests refer to: tag "Gain" is
// 3, tag "Mix" is 4 and colour "back" is #102030ff. Extra control-tag elements can be added
// through `tags`.
std::string document (const std::string& templates, const std::string& tags = {})
{
	return "<vstgui-ui-description version=\"1\"><control-tags>"
	       "<control-tag name=\"Gain\" tag=\"3\"/><control-tag name=\"Mix\" tag=\"4\"/>" +
	       tags + "</control-tags><colors><color name=\"back\" rgba=\"#102030ff\"/></colors>" + templates +
	       "</vstgui-ui-description>";
}

// Records what a description asks of it; makes sub-controllers for names starting with "Sub".
class RecordingController : public IController
{
public:
	// One verifyView call. Size and tag are copied at the time of the call, so they show what had
	// been applied by then. A view that is no control gets tag -2, which keeps it apart from a
	// control without a tag, whose tag is -1.
	struct Verified
	{
		CView* view;
		CRect size;
		int32 tag;
		IController* by;
	};
	// One tag change, with the range the control had at that moment; reading the range later would
	// not show whether it was set before or after the tag.
	struct TagNotice
	{
		CControl* control;
		int32 tag;
		float min;
		float max;
	};

	// `verified` is kept by reference and must outlive the controller. `liveSubControllers` may be
	// null, in which case this object is not counted.
	explicit RecordingController (std::vector<Verified>& verified, int* liveSubControllers = nullptr,
	                              std::string name = "main")
	: verified (verified), live (liveSubControllers), name (std::move (name))
	{
		if (live)
			++*live;
	}
	~RecordingController () override
	{
		if (live)
			--*live;
	}

	void valueChanged (CControl*) override {}
	void controlTagDidChange (CControl* c) override
	{
		tagNotices.push_back ({c, c->getTag (), c->getMin (), c->getMax ()});
	}
	// Null means the controller does not build this node, and the factory makes the view from its
	// class.
	CView* createView (const UIAttributes& a, const IUIDescription* d) override
	{
		return makeView ? makeView (a, d) : nullptr;
	}
	// Returns the view it was given, so the build goes on with the same one; `this` tells which
	// controller was in force.
	CView* verifyView (CView* view, const UIAttributes&, const IUIDescription*) override
	{
		auto control = dynamic_cast<CControl*> (view);
		verified.push_back ({view, view->getViewSize (), control ? control->getTag () : -2, this});
		return view;
	}
	IController* createSubController (UTF8StringPtr subName, const IUIDescription*) override
	{
		// rfind with position 0 can only match at the start, so this is a prefix test: "SubLink"
		// passes and "NotOurs" gives null, which leaves the current controller in force.
		if (std::string (subName).rfind ("Sub", 0) != 0)
			return nullptr;
		// The sub-controller gets the same list and counter as its parent. It is handed over to
		// the caller, and the pointer kept in subControllers does not own it: once its view is
		// gone the entry must not be followed.
		auto sub = new RecordingController (verified, live, subName);
		subControllers.push_back (sub);
		return sub;
	}

	std::vector<Verified>& verified;
	int* live;
	std::string name;
	std::vector<TagNotice> tagNotices;
	std::vector<RecordingController*> subControllers;
	std::function<CView* (const UIAttributes&, const IUIDescription*)> makeView;
};

// Member order matters here. The baseline comes first, so it is taken before the other members
// exist, and `verified` and `liveSubControllers` come before the controller that refers to them,
// so they are still there when it is destroyed.
class CreateViewTest : public ::testing::Test
{
protected:
	void TearDown () override
	{
		// The fixture holds the description itself, so it has to let go before the live objects
		// are counted.
		description = nullptr;
		EXPECT_EQ (liveSubControllers, 0);
		EXPECT_EQ (baseline.alive (), 0);
	}
	// Parses the text and builds one template with the fixture's controller; a parse failure gives
	// an empty pointer. owned takes over the reference createView returns without adding one, so
	// the view goes with the last SharedPointer. The description stays in the fixture, where the
	// test can still ask it for nodes.
	SharedPointer<CView> build (const std::string& text, const char* templateName = "Editor")
	{
		description = makeOwned<UIDescription> ();
		if (!description->parseData (text.data (), text.size ()))
			return {};
		return owned (description->createView (templateName, &controller));
	}

	LiveObjectBaseline baseline;
	int liveSubControllers {0};
	std::vector<RecordingController::Verified> verified;
	RecordingController controller {verified};
	SharedPointer<UIDescription> description;
};

// The view at `index` as a T, or null when the parent is null, is no container or holds another
// type there. A non-null result therefore also checks the class that was built; a class derived
// from T passes too.
template <class T>
T* child (CView* parent, uint32 index)
{
	auto container = parent ? parent->asViewContainer () : nullptr;
	return container ? dynamic_cast<T*> (container->getView (index)) : nullptr;
}

TEST_F (CreateViewTest, BuildsNestedContainersAndLibraryControlsWithTheirAttributes)
{
	auto root = build (document (R"(
	<template name="Editor" size="400, 300" background-color="back">
		<view class="CTextLabel" origin="10, 10" size="100, 20" title="Level" font-color="#ff0000ff" back-color="back"/>
		<view class="CViewContainer" origin="0, 40" size="400, 200" transparent="true">
			<view class="CSlider" origin="5, 5" size="20, 100" orientation="vertical" control-tag="Gain"
			      min-value="-10" max-value="10" default-value="0"/>
			<view class="CSlider" origin="30, 5" size="100, 20" control-tag="Mix"/>
			<view class="CKnob" origin="140, 5" size="40, 40" angle-start="135" angle-range="270" corona-drawing="true"/>
			<view class="CAnimKnob" origin="190, 5" size="40, 40" height-of-one-image="40" sub-pixmaps="31" inverse-bitmap="true"/>
		</view>
		<view class="CKickButton" origin="0, 250" size="20, 20" control-tag="Gain"/>
		<view class="COnOffButton" origin="30, 250" size="20, 20"/>
		<view class="CTextButton" origin="60, 250" size="60, 20" title="Link" kick-style="false"/>
		<view class="CTextEdit" origin="130, 250" size="60, 20" title="edit me"/>
		<view class="CParamDisplay" origin="200, 250" size="40, 20" value-precision="1" text-alignment="left"/>
		<view class="COptionMenu" origin="250, 250" size="40, 20" menu-check-style="true"/>
		<view class="CVuMeter" origin="300, 250" size="10, 40" num-led="12" orientation="vertical"/>
		<view class="CXYPad" origin="320, 250" size="40, 40"/>
		<view class="CControl" origin="370, 250" size="10, 10" max-value="5"/>
		<view class="CView" origin="385, 250" size="10, 10" opacity="0.5" autosize="left bottom"/>
	</template>)"));
	ASSERT_TRUE (root);
	auto container = root->asViewContainer ();
	ASSERT_NE (container, nullptr);
	EXPECT_EQ (root->getViewSize (), CRect (0, 0, 400, 300));
	EXPECT_EQ (container->getBackgroundColor (), CColor (0x10, 0x20, 0x30, 0xff));
	// Twelve direct children; the four controls inside the nested container are not counted here.
	EXPECT_EQ (container->getNbViews (), 12u);

	auto label = child<CTextLabel> (root, 0);
	ASSERT_NE (label, nullptr);
	EXPECT_EQ (label->getText (), "Level");
	// Origin and size become edges: 10 + 100 gives right 110 and 10 + 20 gives bottom 30.
	EXPECT_EQ (label->getViewSize (), CRect (10, 10, 110, 30));
	EXPECT_EQ (label->getFontColor (), kRedCColor);
	EXPECT_EQ (label->getBackColor (), CColor (0x10, 0x20, 0x30, 0xff));

	auto inner = child<CViewContainer> (root, 1);
	ASSERT_NE (inner, nullptr);
	EXPECT_TRUE (inner->getTransparency ());
	auto vertical = child<CVerticalSlider> (inner, 0);
	// One class name, "CSlider", leads to two C++ classes: orientation="vertical" gives a
	// CVerticalSlider, and the node without an orientation gives a CHorizontalSlider.
	ASSERT_NE (vertical, nullptr);
	EXPECT_EQ (vertical->getTag (), 3);
	EXPECT_EQ (vertical->getListener (), &controller);
	EXPECT_EQ (vertical->getMin (), -10.f);
	EXPECT_EQ (vertical->getMax (), 10.f);
	EXPECT_EQ (vertical->getDefaultValue (), 0.f);
	EXPECT_EQ (vertical->getStyle () & (kVertical | kBottom), kVertical | kBottom);
	auto horizontal = child<CHorizontalSlider> (inner, 1);
	ASSERT_NE (horizontal, nullptr);
	EXPECT_EQ (horizontal->getTag (), 4);
	auto knob = child<CKnob> (inner, 2);
	ASSERT_NE (knob, nullptr);
	// The description's degrees run against the knob's radians: 135 degrees becomes -3/4 pi,
	// written here as 5/4 pi - 2 pi, and the range of 270 becomes -1.5 pi. The tolerance allows
	// for float rounding.
	EXPECT_NEAR (knob->getStartAngle (), 5. * M_PI / 4. - 2. * M_PI, 1e-5);
	EXPECT_NEAR (knob->getRangeAngle (), -1.5 * M_PI, 1e-5);
	EXPECT_TRUE (knob->getDrawStyle () & CKnob::kCoronaDrawing);
	auto anim = child<CAnimKnob> (inner, 3);
	ASSERT_NE (anim, nullptr);
	EXPECT_EQ (anim->getHeightOfOneImage (), 40.);
	EXPECT_EQ (anim->getNumSubPixmaps (), 31);
	EXPECT_TRUE (anim->getInverseBitmap ());

	EXPECT_EQ (child<CKickButton> (root, 2)->getTag (), 3);
	// Without a control-tag the control keeps tag -1 and gets no listener, even though a
	// controller was given.
	EXPECT_EQ (child<COnOffButton> (root, 3)->getTag (), -1);
	EXPECT_EQ (child<COnOffButton> (root, 3)->getListener (), nullptr);
	EXPECT_EQ (child<CTextButton> (root, 4)->getTitle (), "Link");
	// kick-style="false" selects the on/off style.
	EXPECT_EQ (child<CTextButton> (root, 4)->getStyle (), CTextButton::kOnOffStyle);
	EXPECT_EQ (child<CTextEdit> (root, 5)->getText (), "edit me");
	EXPECT_EQ (child<CParamDisplay> (root, 6)->getPrecision (), 1);
	EXPECT_EQ (child<CParamDisplay> (root, 6)->getHoriAlign (), kLeftText);
	EXPECT_TRUE (child<COptionMenu> (root, 7)->getStyle () & COptionMenu::kCheckStyle);
	EXPECT_EQ (child<CVuMeter> (root, 8)->getNbLed (), 12);
	EXPECT_NE (child<CXYPad> (root, 9), nullptr);
	EXPECT_EQ (child<CControl> (root, 10)->getMax (), 5.f);
	auto last = container->getView (container->getNbViews () - 1);
	EXPECT_EQ (last->getAlphaValue (), 0.5f);
	EXPECT_EQ (last->getAutosizeFlags (), kAutosizeLeft | kAutosizeBottom);
}

// The notice must carry the range -24 to 12. If attributes were applied in document order, the tag
// would be set first and the notice would report the range from before min-value and max-value
// were read.
TEST_F (CreateViewTest, TheControlTagIsAppliedLastSoBindingSeesTheFinalRange)
{
	// The tag stands first in the node, the range after it.
	auto root = build (document (R"(<template name="Editor" size="100, 100">
		<view class="CKnob" control-tag="Gain" origin="0, 0" size="40, 40" min-value="-24" max-value="12"/>
	</template>)"));
	ASSERT_TRUE (root);
	ASSERT_EQ (controller.tagNotices.size (), 1u);
	EXPECT_EQ (controller.tagNotices[0].tag, 3);
	EXPECT_EQ (controller.tagNotices[0].min, -24.f);
	EXPECT_EQ (controller.tagNotices[0].max, 12.f);
}

// The recorded sizes are the final ones, for example origin 3, 4 and size 10, 10 as (3, 4, 13,
// 14), which shows that the attributes were in place before the call. The indexes follow the build
// order: knob, plain view, their container, label, template.
TEST_F (CreateViewTest, VerifyViewSeesEveryViewAfterItsAttributes)
{
	auto root = build (document (R"(<template name="Editor" size="100, 100">
		<view class="CViewContainer" origin="1, 2" size="50, 50">
			<view class="CKnob" origin="3, 4" size="10, 10" control-tag="Mix"/>
			<view class="CView" origin="5, 6" size="7, 8"/>
		</view>
		<view class="CTextLabel" origin="9, 9" size="20, 10" control-tag="Gain"/>
	</template>)"));
	ASSERT_TRUE (root);
	ASSERT_EQ (verified.size (), 5u);
	// Children before their container, the template last.
	EXPECT_EQ (verified[0].size, CRect (3, 4, 13, 14));
	EXPECT_EQ (verified[0].tag, 4);
	EXPECT_EQ (verified[1].size, CRect (5, 6, 12, 14));
	EXPECT_EQ (verified[2].size, CRect (1, 2, 51, 52));
	EXPECT_EQ (verified[3].tag, 3);
	EXPECT_EQ (verified[4].view, root.get ());
	EXPECT_EQ (verified[4].size, CRect (0, 0, 100, 100));
}

// A designer finds the node of every built view; nodes that build nothing are not reported,
// and a node naming another template is reported with the view that template made.
TEST_F (CreateViewTest, TheBuildReportsEveryViewWithItsNode)
{
	// Built by hand instead of with build, because createView also gets a callback here.
	description = makeOwned<UIDescription> ();
	const std::string text = document (R"(<template name="Editor" size="100, 100">
		<view class="CViewContainer" origin="1, 2" size="50, 50">
			<view class="CView" origin="5, 6" size="7, 8"/>
			<view class="NoSuchClass" origin="5, 6" size="7, 8"/>
		</view>
		<view template="Part" origin="60, 0"/>
	</template>
	<template name="Part" size="10, 10"/>)");
	ASSERT_TRUE (description->parseData (text.data (), text.size ()));
	std::vector<std::pair<CView*, const UINode*>> reported;
	auto root = owned (description->createView ("Editor", &controller, [&] (CView* view, const UINode& node) {
		reported.emplace_back (view, &node);
	}));
	ASSERT_TRUE (root);
	UINode* editor = description->getTemplateNode ("Editor");
	UINode* group = editor->getChild (0);
	// Five reports for six view and template nodes, as "NoSuchClass" builds nothing. The view of
	// "Part" appears twice in a row: first with the template's own node, then with the node that
	// names it, whose origin 60, 0 it has.
	ASSERT_EQ (reported.size (), 5u);
	EXPECT_EQ (reported[0].second, group->getChild (0));
	EXPECT_EQ (reported[0].first, child<CView> (root, 0)->asViewContainer ()->getView (0));
	EXPECT_EQ (reported[1].second, group);
	EXPECT_EQ (reported[2].second, description->getTemplateNode ("Part"));
	EXPECT_EQ (reported[3].second, editor->getChild (1));
	EXPECT_EQ (reported[3].first, reported[2].first);
	EXPECT_EQ (reported[3].first->getViewSize ().getTopLeft (), CPoint (60, 0));
	EXPECT_EQ (reported[4].first, root.get ());
	EXPECT_EQ (reported[4].second, editor);
}

TEST_F (CreateViewTest, ASubControllerIsInForceExactlyForItsSubtreeAndDiesWithItsView)
{
	// Set only now, when the main controller already exists, so its constructor did not count it
	// and the counter holds sub-controllers alone. Its destructor does count down, but that runs
	// after TearDown has checked the number.
	controller.live = &liveSubControllers;
	auto root = build (document (R"(<template name="Editor" size="200, 100">
		<view class="CKnob" origin="0, 0" size="10, 10" control-tag="Gain"/>
		<view class="CViewContainer" origin="20, 0" size="100, 100" sub-controller="SubLink">
			<view class="CKnob" origin="0, 0" size="10, 10" control-tag="Gain"/>
			<view class="CViewContainer" origin="0, 20" size="50, 50">
				<view class="CKnob" origin="0, 0" size="10, 10" control-tag="Mix"/>
			</view>
		</view>
		<view class="CKnob" origin="130, 0" size="10, 10" control-tag="Mix"/>
		<view class="CViewContainer" origin="150, 0" size="10, 10" sub-controller="NotOurs"/>
		<view class="NoSuchClass" origin="150, 0" size="10, 10" sub-controller="SubGone"/>
	</template>)"));
	ASSERT_TRUE (root);
	// Two were made, for "SubLink" and "SubGone"; "NotOurs" was answered with null. Only the first
	// entry may be followed, as the second object is already deleted.
	ASSERT_EQ (controller.subControllers.size (), 2u);
	RecordingController* sub = controller.subControllers[0];
	EXPECT_EQ (sub->name, "SubLink");
	EXPECT_EQ (liveSubControllers, 1); // "SubGone" had no view to belong to

	auto group = child<CViewContainer> (root, 1);
	ASSERT_NE (group, nullptr);
	EXPECT_EQ (getViewController (group), sub);
	EXPECT_EQ (child<CKnob> (root, 0)->getListener (), &controller);
	EXPECT_EQ (child<CKnob> (group, 0)->getListener (), sub);
	EXPECT_EQ (child<CKnob> (child<CViewContainer> (group, 1), 0)->getListener (), sub);
	EXPECT_EQ (child<CKnob> (root, 2)->getListener (), &controller);
	// Each of the two heard of its own two knobs: the sub-controller of those inside the group,
	// nested container included, and the main controller of those before and after it.
	EXPECT_EQ (sub->tagNotices.size (), 2u);
	EXPECT_EQ (controller.tagNotices.size (), 2u);
	for (const auto& v : verified)
	{
		// The group itself belongs to its sub-controller too, not just the views below it; `true`
		// makes isChild search all levels.
		const bool inGroup = v.view == group || group->isChild (v.view, true);
		EXPECT_EQ (v.by, inGroup ? static_cast<IController*> (sub) : &controller);
	}

	// Removing the group destroys it and its sub-controller with it, so neither `group` nor `sub`
	// may be used after this line.
	root->asViewContainer ()->removeView (group);
	EXPECT_EQ (liveSubControllers, 0);
}

TEST_F (CreateViewTest, TheControllerMayBuildNodesItselfAndTheFactoryAppliesTheRest)
{
	// Only the node named "Special" is built here. For the other node the null answer lets the
	// factory build the label from its class.
	controller.makeView = [] (const UIAttributes& a, const IUIDescription*) -> CView* {
		auto name = a.getAttributeValue (IUIDescription::kCustomViewName);
		if (!name || *name != "Special")
			return nullptr;
		return new CTextLabel (CRect (0, 0, 1, 1), "made by the controller");
	};
	auto root = build (document (R"(<template name="Editor" size="100, 100">
		<view class="CTextLabel" custom-view-name="Special" origin="10, 20" size="30, 40" control-tag="Gain" font-color="#00ff00ff"/>
		<view class="CTextLabel" custom-view-name="Other" title="plain"/>
	</template>)"));
	ASSERT_TRUE (root);
	auto special = child<CTextLabel> (root, 0);
	ASSERT_NE (special, nullptr);
	EXPECT_EQ (special->getText (), "made by the controller");
	// The 1 x 1 size given by the controller is replaced by the node's origin and size: 10 + 30 =
	// 40 and 20 + 40 = 60. The text stays, since that node has no title.
	EXPECT_EQ (special->getViewSize (), CRect (10, 20, 40, 60));
	EXPECT_EQ (special->getTag (), 3);
	EXPECT_EQ (special->getFontColor (), kGreenCColor);
	EXPECT_EQ (child<CTextLabel> (root, 1)->getText (), "plain");
}

TEST_F (CreateViewTest, TheControllerOfSetControllerIsUsedWhenNoneIsGivenAndMayRemapTags)
{
	// Answers a tag lookup with the registered number plus 100, so the tag that reaches a control
	// shows whether the controller was asked.
	struct Remapping : RecordingController
	{
		using RecordingController::RecordingController;
		int32 getTagForName (UTF8StringPtr, int32 registeredTag) const override { return registeredTag + 100; }
	};
	Remapping remapping (verified);
	description = makeOwned<UIDescription> ();
	const std::string text = document (R"(<template name="Editor" size="10, 10">
		<view class="CKnob" size="5, 5" control-tag="Gain"/><view class="CKnob" size="5, 5" control-tag="Unknown"/></template>)");
	ASSERT_TRUE (description->parseData (text.data (), text.size ()));
	// createView gets a null controller below, so this one has to be set before the build.
	description->setController (&remapping);
	auto root = owned (description->createView ("Editor", nullptr));
	ASSERT_TRUE (root);
	EXPECT_EQ (child<CKnob> (root, 0)->getTag (), 103);
	EXPECT_EQ (child<CKnob> (root, 0)->getListener (), &remapping);
	EXPECT_EQ (child<CKnob> (root, 1)->getTag (), 99); // -1 as the description's, remapped
	EXPECT_EQ (description->getController (), &remapping);
}

// One faulty description and what is left of it: whether a root view comes out at all, and how
// many direct children it then has. Deeper views are not part of `children`.
struct BadBuild
{
	const char* what;
	std::string templates;
	bool built;
	uint32 children;
};

// chain (2) gives T0 holding T1 and T1 holding T2. The last name is never defined, so the chain
// ends in an unknown template even where no depth limit applies.
std::string chain (int length)
{
	// Template T0 holds T1, which holds T2, ...: deeper than any tree may go.
	std::string text;
	for (int i = 0; i < length; ++i)
		text += "<template name=\"T" + std::to_string (i) + "\" size=\"10, 10\"><view template=\"T" +
		        std::to_string (i + 1) + "\"/></template>";
	return text;
}

std::string fanOut ()
{
	// Each template holds ten of the next: 10^6 views if nothing stopped it.
	std::string text;
	for (int i = 0; i < 6; ++i)
	{
		text += "<template name=\"F" + std::to_string (i) + "\" size=\"10, 10\">";
		for (int k = 0; k < 10; ++k)
			text += "<view template=\"F" + std::to_string (i + 1) + "\"/>";
		text += "</template>";
	}
	// F6 is a plain view and ends the nesting; the six levels above it multiply to 10 * 10 * 10 *
	// 10 * 10 * 10 uses of it.
	return text + "<template name=\"F6\" class=\"CView\" size=\"1, 1\"/>";
}

TEST_F (CreateViewTest, BadNodesAreSkippedAndNothingLeaks)
{
	// A bad node costs only itself and what is below it: its siblings are still built, and only a
	// bad class on the template itself gives no root. A template that leads back to itself is cut
	// where it repeats, so "Editor" holding "B" keeps one child. Unreadable values do not stop a
	// view from being built. The fan-out keeps one child out of ten because the first F1 alone
	// would need 1 + 10 + 100 + 1000 + 10000 + 100000 = 111111 views, which uses up the limit.
	const BadBuild cases[] = {
	    {"unknown class", R"(<template name="Editor"><view class="Nope"><view class="CView"/></view><view class="CView"/></template>)", true, 1},
	    {"no class", R"(<template name="Editor"><view origin="1, 1"/></template>)", true, 0},
	    {"unknown template class", R"(<template name="Editor" class="Nope"/>)", false, 0},
	    {"children of a plain view", R"(<template name="Editor"><view class="CView"><view class="CView"/></view></template>)", true, 1},
	    {"unknown elements", R"(<template name="Editor"><widget class="CView"/><view class="CView"/></template>)", true, 1},
	    {"a template naming itself", R"(<template name="Editor"><view template="Editor"/><view class="CView"/></template>)", true, 1},
	    {"templates naming each other", R"(<template name="Editor"><view template="B"/></template><template name="B"><view template="Editor"/></template>)", true, 1},
	    {"an unknown template", R"(<template name="Editor"><view template="Nope"/></template>)", true, 0},
	    {"bad values", R"(<template name="Editor" size="abc"><view class="CKnob" size="1, x" min-value="low" control-tag="Nope" angle-start="nan" sub-pixmaps="1e9"/></template>)", true, 1},
	    {"huge sizes", R"(<template name="Editor" size="1e300, 1e300"><view class="CTextLabel" origin="-1e308, 1e308" size="1e308, 1e308" title="x" round-rect-radius="1e308"/><view class="CVuMeter" size="10, 1e300" num-led="2147483647"/><view class="CParamDisplay" value-precision="2147483647"/></template>)", true, 3},
	    {"deep template chain", chain (300), true, 1},
	    {"template fan-out", fanOut (), true, 1},
	};
	for (const auto& c : cases)
	{
		// A baseline for each case, so a leak is reported under the case that caused it and not
		// just at the end of the test.
		LiveObjectBaseline before;
		// The two generated descriptions have no "Editor"; they start at their outermost template,
		// F0 or T0.
		const char* name = std::string (c.what) == "template fan-out" ? "F0" : std::string (c.what) == "deep template chain" ? "T0" : "Editor";
		auto root = build (document (c.templates), name);
		EXPECT_EQ (bool (root), c.built) << c.what;
		if (root && root->asViewContainer ())
		{
			EXPECT_EQ (root->asViewContainer ()->getNbViews (), c.children) << c.what;
		}
		if (std::string (c.what) == "template fan-out")
		{
			std::vector<CView*> all;
			root->asViewContainer ()->getChildViewsOfType<CView> (all, true);
			// The list holds the views below the root, so one is added for the root itself.
			EXPECT_LE (all.size () + 1, UIDescription::kMaxViewsPerBuild);
		}
		// Both the views and the description must be released before the count, or they would show
		// up as still alive.
		root = nullptr;
		description = nullptr;
		EXPECT_EQ (before.alive (), 0) << c.what;
	}
}

} // namespace
