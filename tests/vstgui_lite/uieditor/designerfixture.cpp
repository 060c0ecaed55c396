#include "designerfixture.h"
#include "vstgui_lite/lib/cdrawcontext.h"
#include "vstgui_lite/lib/coptionmenupopup.h"
#include "vstgui_lite/lib/ctextedit.h"
#include "vstgui_lite/uieditor/uiattributeinspector.h"
#include "vstgui_lite/uieditor/uieditmenubar.h"
#include "vstgui_lite/uieditor/uieditnodes.h"
#include "vstgui_lite/uieditor/uieditview.h"
#include <cmath>
#include <cstring>

namespace VSTGUI {
namespace Test {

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

class CountedController : public IController
{
public:
	explicit CountedController (int& live) : live (live) { ++live; }
	~CountedController () override { --live; }
	void valueChanged (CControl*) override {}

private:
	int& live;
};

CPoint centre (const CRect& r) { return r.getCenter (); }

CRect frameRect (CView* view)
{
	CPoint a = view->getViewSize ().getTopLeft ();
	CPoint b = view->getViewSize ().getBottomRight ();
	view->getParentView ()->localToFrame (a);
	view->getParentView ()->localToFrame (b);
	return CRect (a.x, a.y, b.x, b.y);
}

} // namespace

CView* PlainController::createView (const UIAttributes& attributes, const IUIDescription*)
{
	auto name = attributes.getAttributeValue (IUIDescription::kCustomViewName);
	if (!name || *name != "Swatch")
		return nullptr;
	return new Swatch (CRect ());
}

IController* PlainController::createSubController (UTF8StringPtr name, const IUIDescription*)
{
	if (std::strcmp (name, "Counted") != 0)
		return nullptr;
	++subControllersMade;
	return new CountedController (liveSubControllers);
}

//------------------------------------------------------------------------
void DesignerTest::SetUp () {}

void DesignerTest::TearDown ()
{
	driver.reset ();
	description = nullptr;
	EXPECT_EQ (controller.liveSubControllers, 0);
	EXPECT_EQ (baseline.alive (), 0);
}

void DesignerTest::openDesigner (const std::string& document)
{
	description = makeOwned<UIDescription> ();
	ASSERT_TRUE (description->parseData (document.data (), document.size ()));
	description->setController (&controller);
	editController = new UIEditController (description);
	editView = editController->createEditView ();
	ASSERT_NE (editView, nullptr);
	driver = std::make_unique<FrameDriver> (editView->getWidth (), editView->getHeight ());
	ASSERT_TRUE (driver->frame ()->addView (editView));
	driver->idle ();
}

UINode* DesignerTest::nodeWith (const std::string& key, const std::string& value) const
{
	UINode* found = nullptr;
	UIEditNodes::forEachViewNode (*templateNode (), [&] (UINode& node, int) {
		auto v = node.getAttributes ().getAttributeValue (key);
		if (!found && v && *v == value)
			found = &node;
	});
	return found;
}

CPoint DesignerTest::centreOf (const UINode* node) const
{
	return centre (editController->frameRectOf (node));
}

void DesignerTest::click (const CPoint& p, CButtonState buttons)
{
	driver->mouseMove (p.x, p.y, CButtonState (buttons.getModifierState ()));
	driver->click (p.x, p.y, buttons);
	driver->idle ();
}

void DesignerTest::drag (const CPoint& from, const CPoint& to, CButtonState buttons)
{
	driver->mouseDown (from.x, from.y, buttons);
	for (int step = 1; step <= 4; ++step)
	{
		const double t = step / 4.;
		driver->mouseMove (std::round (from.x + (to.x - from.x) * t), std::round (from.y + (to.y - from.y) * t),
		                   buttons);
	}
	driver->mouseUp (to.x, to.y, buttons);
	driver->idle ();
}

void DesignerTest::key (unsigned char virt, unsigned char modifiers)
{
	auto code = FrameDriver::virtualKey (virt, modifiers);
	driver->keyDown (code);
	driver->keyUp (code);
	driver->idle ();
}

void DesignerTest::character (int32 c, unsigned char modifiers)
{
	auto code = FrameDriver::character (c, modifiers);
	driver->keyDown (code);
	driver->keyUp (code);
	driver->idle ();
}

void DesignerTest::typeText (const std::string& text)
{
	for (char c : text)
		character (static_cast<unsigned char> (c));
}

void DesignerTest::editAttribute (const std::string& name, const std::string& text)
{
	auto inspector = static_cast<UIEditView*> (editView)->getInspector ();
	auto row = inspector->findRow (name);
	ASSERT_NE (row, nullptr) << name;
	CTextEdit* edit = row->edit;
	// Scrolled into view with the wheel, as a user would.
	const CRect visible = frameRect (inspector);
	for (int i = 0; i < 50 && frameRect (edit).bottom > visible.bottom; ++i)
		driver->wheel (visible.getCenter ().x, visible.getCenter ().y, -1.f);
	for (int i = 0; i < 50 && frameRect (edit).top < visible.top + UIAttributeInspector::kHeaderHeight +
	                                                     UIAttributeInspector::kInfoHeight; ++i)
		driver->wheel (visible.getCenter ().x, visible.getCenter ().y, 1.f);
	click (centre (frameRect (edit)));
	ASSERT_TRUE (edit->isTyping ()) << name;
	const size_t length = edit->getEditText ().getString ().size ();
	for (size_t i = 0; i < length; ++i)
		key (VKEY_BACK);
	typeText (text);
	key (VKEY_RETURN);
}

bool DesignerTest::chooseMenuEntry (const std::string& title, const std::string& entry,
                                    const std::string& submenu)
{
	auto bar = static_cast<UIEditView*> (editView)->getMenuBar ();
	const auto& menus = editController->getMenuController ()->getMenus ();
	size_t index = menus.size ();
	for (size_t i = 0; i < menus.size (); ++i)
		if (menus[i].title == title)
			index = i;
	if (index == menus.size ())
		return false;
	CPoint at = centre (bar->titleRect (index));
	click (at);
	auto overlay = driver->frame ()->getOverlayLayer ();
	if (!overlay || overlay->getNbViews () == 0)
		return false;
	auto popup = dynamic_cast<COptionMenuPopup*> (overlay->getView (overlay->getNbViews () - 1));
	if (!popup)
		return false;
	const auto find = [] (COptionMenu* menu, const std::string& text) {
		for (int32 i = 0; i < menu->getNbEntries (); ++i)
		{
			auto item = menu->getEntry (i);
			auto command = dynamic_cast<CCommandMenuItem*> (item);
			if (item->getTitle ().getString () == text ||
			    (command && command->getCommandName ().getString () == text))
				return i;
		}
		return -1;
	};
	int32 level = 0;
	if (!submenu.empty ())
	{
		const int32 sub = find (popup->getLevelMenu (0), submenu);
		if (sub < 0)
			return false;
		const CPoint p = centre (popup->getEntryRect (0, sub));
		driver->mouseMove (p.x, p.y, CButtonState ());
		level = 1;
		if (popup->getLevelCount () < 2)
			return false;
	}
	const int32 i = find (popup->getLevelMenu (level), entry);
	if (i < 0)
	{
		popup->dismiss ();
		return false;
	}
	const CPoint p = centre (popup->getEntryRect (level, i));
	driver->mouseMove (p.x, p.y, CButtonState ());
	click (p);
	return true;
}

} // Test
} // VSTGUI
