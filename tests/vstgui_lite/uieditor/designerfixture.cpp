/*
 * Sets up a designer around a parsed description and forwards test input to it. openDesigner
 * parses the text, connects the plain controller, creates the edit controller and its view, and
 * places that view in a driven frame; the other helpers need this to have succeeded. The helpers
 * pass the fixture's objects on to DesignerInput. TearDown releases everything in a fixed order
 * and then checks that no sub-controller or counted object is left.
 */
#include "designerfixture.h"
#include "designerinput.h"
#include "vstgui_lite/lib/cdrawcontext.h"
#include "vstgui_lite/uieditor/uieditview.h"
#include <cstring>

namespace VSTGUI {
namespace Test {

// Apart from ordinary views it holds cases an editor must get through: a class without a creator,
// a custom view, a sub-controller, and elements such as vendor-notes and layout-hint that only
// need to be preserved.
const char* const kDesignerDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
	<bitmaps>
		<bitmap name="knob" path="knob.png"/>
	</bitmaps>
	<colors>
		<color name="back" rgba="#203040ff"/>
		<color name="panel" rgba="#405060ff"/>
		<color name="accent" rgba="#e0a020ff"/>
	</colors>
	<control-tags>
		<control-tag name="Gain" tag="3"/>
	</control-tags>
	<custom>
		<attributes name="UIEditController" EditorSize="0,0,1024,768"/>
		<attributes name="Settings" KnobAction="2"/>
	</custom>
	<vendor-notes author="test">
		<note>kept as it is</note>
	</vendor-notes>
	<template name="Editor" class="CViewContainer" size="400,300" background-color="back">
		<view class="CTextLabel" origin="20,20" size="120,24" title="Tavelmoor" back-color="accent" font-color="~ BlackCColor"/>
		<view class="CViewContainer" origin="20,60" size="200,150" background-color="panel" sub-controller="Counted">
			<view class="CKnob" origin="10,10" size="40,40" control-tag="Gain"/>
			<view class="CTextButton" origin="60,10" size="80,24" title="Press"/>
		</view>
		<view class="CView" custom-view-name="Swatch" origin="250,60" size="60,60"/>
		<view class="NoSuchWidget" origin="250,150" size="50,50"/>
		<layout-hint kind="grid" step="10"/>
	</template>
	<template name="Other" size="100, 100"/>
</vstgui-ui-description>
)";

namespace {

// Fills its whole area with one known colour, so a test can recognise the custom view by its
// pixels.
class Swatch : public CView
{
public:
	using CView::CView;
	void draw (CDrawContext* context) override
	{
		context->setFillColor (kSwatchColor);
		context->drawRect (getViewSize (), kDrawFilled);
		setDirty (false);
	}
};

// Adds one to the given counter while it exists. It keeps a reference to the counter, so the
// PlainController that owns it must live longer than every sub-controller.
class CountedController : public IController
{
public:
	explicit CountedController (int& live) : live (live) { ++live; }
	~CountedController () override { --live; }
	void valueChanged (CControl*) override {}

private:
	int& live;
};

} // namespace

// Answers null for any node without the Swatch name, which also covers nodes that have no custom
// name.
CView* PlainController::createView (const UIAttributes& attributes, const IUIDescription*)
{
	auto name = attributes.getAttributeValue (IUIDescription::kCustomViewName);
	if (!name || *name != "Swatch")
		return nullptr;
	// Starts with an empty rectangle, as the origin and size in the attributes are not read here.
	return new Swatch (CRect ());
}

IController* PlainController::createSubController (UTF8StringPtr name, const IUIDescription*)
{
	if (std::strcmp (name, "Counted") != 0)
		return nullptr;
	// Counts all that were ever made and never goes down, unlike the live count, so a test can see
	// that a sub-controller was made again.
	++subControllersMade;
	return new CountedController (liveSubControllers);
}

//------------------------------------------------------------------------
void DesignerTest::SetUp () {}

// The frame holds the edit view and goes first, then the description. The counts are read only
// afterwards, since both would still keep objects alive.
void DesignerTest::TearDown ()
{
	driver.reset ();
	description = nullptr;
	EXPECT_EQ (controller.liveSubControllers, 0);
	EXPECT_EQ (baseline.alive (), 0);
}

// A failed ASSERT leaves only this function, not the test that called it, and the members after
// that point stay unset.
void DesignerTest::openDesigner (const std::string& document)
{
	description = makeOwned<UIDescription> ();
	ASSERT_TRUE (description->parseData (document.data (), document.size ()));
	// Set before the edit view is created, so that the controller can already be asked for Swatch
	// and Counted when the preview is built.
	description->setController (&controller);
	editController = new UIEditController (description);
	editView = editController->createEditView ();
	ASSERT_NE (editView, nullptr);
	driver = std::make_unique<FrameDriver> (editView->getWidth (), editView->getHeight ());
	ASSERT_TRUE (driver->frame ()->addView (editView));
	driver->idle ();
}

// Searches the template currently being edited, so the designer must be open. The result is null
// when no view node matches.
UINode* DesignerTest::nodeWith (const std::string& key, const std::string& value) const
{
	return DesignerInput::findViewNode (*templateNode (), key, value);
}

CPoint DesignerTest::centreOf (const UINode* node) const
{
	return DesignerInput::centreOf (*editController, node);
}

void DesignerTest::click (const CPoint& p, CButtonState buttons)
{
	DesignerInput::click (*driver, p, buttons);
}

void DesignerTest::drag (const CPoint& from, const CPoint& to, CButtonState buttons)
{
	DesignerInput::drag (*driver, from, to, buttons);
}

void DesignerTest::key (unsigned char virt, unsigned char modifiers)
{
	DesignerInput::key (*driver, virt, modifiers);
}

void DesignerTest::character (int32 c, unsigned char modifiers)
{
	DesignerInput::character (*driver, c, modifiers);
}

void DesignerTest::typeText (const std::string& text)
{
	DesignerInput::typeText (*driver, text);
}

// The member is kept as a plain CView, and the cast is unchecked: it relies on the view having
// come from createEditView.
void DesignerTest::editAttribute (const std::string& name, const std::string& text)
{
	DesignerInput::editAttribute (*driver, *static_cast<UIEditView*> (editView), name, text);
}

bool DesignerTest::chooseMenuEntry (const std::string& title, const std::string& entry,
                                    const std::string& submenu)
{
	return DesignerInput::chooseMenuEntry (*driver, *static_cast<UIEditView*> (editView), title, entry,
	                                       submenu);
}

} // Test
} // VSTGUI
