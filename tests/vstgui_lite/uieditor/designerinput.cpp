/*
 * Works an open designer through simulated mouse, wheel and key events, and finds the places to
 * aim at by asking the designer's own parts. Single actions end with an idle call, and the longer
 * ones, editing an attribute or choosing a menu entry, are composed of these. Positions are
 * converted to frame pixels before they reach the driver.
 */
#include "designerinput.h"
#include "vstgui_lite/lib/coptionmenupopup.h"
#include "vstgui_lite/lib/ctextedit.h"
#include "vstgui_lite/uieditor/uiattributeinspector.h"
#include "vstgui_lite/uieditor/uieditmenubar.h"
#include "vstgui_lite/uieditor/uieditnodes.h"
#include "vstgui_lite/uieditor/uieditview.h"
#include <gtest/gtest.h>
#include <cmath>

namespace VSTGUI {
namespace Test {
namespace DesignerInput {

namespace {

// A view's size is given in the coordinates of its parent, so both corners are converted through
// the parent. The view must therefore be attached to one.
CRect frameRect (CView* view)
{
	CPoint a = view->getViewSize ().getTopLeft ();
	CPoint b = view->getViewSize ().getBottomRight ();
	view->getParentView ()->localToFrame (a);
	view->getParentView ()->localToFrame (b);
	return CRect (a.x, a.y, b.x, b.y);
}

} // namespace

// Gives null for a null view, for a view without a controller and for a controller of another
// type.
UIEditController* editControllerOf (CView* editView)
{
	return editView ? dynamic_cast<UIEditController*> (getViewController (editView, false)) : nullptr;
}

CPoint centreOf (const UIEditController& editor, const UINode* node)
{
	return editor.frameRectOf (node).getCenter ();
}

// The visit cannot be stopped from inside the callback, so the test on found keeps the first match
// while the remaining nodes are passed over.
UINode* findViewNode (UINode& root, const std::string& key, const std::string& value)
{
	UINode* found = nullptr;
	UIEditNodes::forEachViewNode (root, [&] (UINode& node, int) {
		auto v = node.getAttributes ().getAttributeValue (key);
		if (!found && v && *v == value)
			found = &node;
	});
	return found;
}

void click (FrameDriver& driver, const CPoint& p, CButtonState buttons)
{
	// Moves there first, as a real pointer would, with the modifier keys but without the mouse
	// button, which is not down yet.
	driver.mouseMove (p.x, p.y, CButtonState (buttons.getModifierState ()));
	driver.click (p.x, p.y, buttons);
	driver.idle ();
}

void drag (FrameDriver& driver, const CPoint& from, const CPoint& to, CButtonState buttons)
{
	driver.mouseDown (from.x, from.y, buttons);
	for (int step = 1; step <= 4; ++step)
	{
		// Four even steps, rounded to whole pixels: from 10 to 20 the moves go to 13, 15, 18 and
		// 20. The last one reaches the target before the button is released.
		const double t = step / 4.;
		driver.mouseMove (std::round (from.x + (to.x - from.x) * t), std::round (from.y + (to.y - from.y) * t),
		                  buttons);
	}
	driver.mouseUp (to.x, to.y, buttons);
	driver.idle ();
}

void key (FrameDriver& driver, unsigned char virt, unsigned char modifiers)
{
	auto code = FrameDriver::virtualKey (virt, modifiers);
	driver.keyDown (code);
	driver.keyUp (code);
	driver.idle ();
}

void character (FrameDriver& driver, int32 c, unsigned char modifiers)
{
	auto code = FrameDriver::character (c, modifiers);
	driver.keyDown (code);
	driver.keyUp (code);
	driver.idle ();
}

void typeText (FrameDriver& driver, const std::string& text)
{
	// The cast keeps bytes above 127 positive: c3 is sent as 195, where a signed char would give
	// -61.
	for (char c : text)
		character (driver, static_cast<unsigned char> (c));
}

void editAttribute (FrameDriver& driver, UIEditView& editView, const std::string& name,
                    const std::string& text)
{
	auto inspector = editView.getInspector ();
	auto row = inspector->findRow (name);
	ASSERT_NE (row, nullptr) << name;
	CTextEdit* edit = row->edit;
	// Scrolled into view with the wheel, as a user would.
	const CRect visible = frameRect (inspector);
	// Each loop stops after 50 turns, so a row that cannot be scrolled into place ends in a failed
	// check and not in an endless loop. The first brings the bottom edge into view, the second
	// moves the row out from under the header and info area.
	for (int i = 0; i < 50 && frameRect (edit).bottom > visible.bottom; ++i)
		driver.wheel (visible.getCenter ().x, visible.getCenter ().y, -1.f);
	for (int i = 0; i < 50 && frameRect (edit).top < visible.top + UIAttributeInspector::kHeaderHeight +
	                                                     UIAttributeInspector::kInfoHeight; ++i)
		driver.wheel (visible.getCenter ().x, visible.getCenter ().y, 1.f);
	click (driver, frameRect (edit).getCenter ());
	ASSERT_TRUE (edit->isTyping ()) << name;
	// Read once before deleting, because the text gets shorter with each key press and a loop over
	// its current size would stop halfway.
	const size_t length = edit->getEditText ().getString ().size ();
	for (size_t i = 0; i < length; ++i)
		key (driver, VKEY_BACK);
	typeText (driver, text);
	key (driver, VKEY_RETURN);
}

// Opens the menu with a click, finds the popup on the frame's overlay and looks up the entry by
// its text. The result tells whether the entry was found and clicked, not whether its command had
// an effect.
bool chooseMenuEntry (FrameDriver& driver, UIEditView& editView, const std::string& title,
                      const std::string& entry, const std::string& submenu)
{
	UIEditController* editor = editControllerOf (&editView);
	if (!editor)
		return false;
	auto bar = editView.getMenuBar ();
	const auto& menus = editor->getMenuController ()->getMenus ();
	// The number of menus serves as the mark for not found, as no valid index can have that value.
	size_t index = menus.size ();
	for (size_t i = 0; i < menus.size (); ++i)
		if (menus[i].title == title)
			index = i;
	if (index == menus.size ())
		return false;
	click (driver, bar->titleRect (index).getCenter ());
	auto overlay = driver.frame ()->getOverlayLayer ();
	if (!overlay || overlay->getNbViews () == 0)
		return false;
	// The view added last lies on top, which is where the popup just opened is expected.
	auto popup = dynamic_cast<COptionMenuPopup*> (overlay->getView (overlay->getNbViews () - 1));
	if (!popup)
		return false;
	// Accepts the shown title or the command name, so an entry whose title changes can still be
	// found by its command. Gives -1 when neither matches.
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
		const CPoint p = popup->getEntryRect (0, sub).getCenter ();
		// Hovering over the entry is what opens the submenu, so a second level must exist
		// afterwards before it is searched.
		driver.mouseMove (p.x, p.y, CButtonState ());
		level = 1;
		if (popup->getLevelCount () < 2)
			return false;
	}
	const int32 i = find (popup->getLevelMenu (level), entry);
	if (i < 0)
	{
		// Closes the popup so that it does not catch the input a test sends next.
		popup->dismiss ();
		return false;
	}
	const CPoint p = popup->getEntryRect (level, i).getCenter ();
	driver.mouseMove (p.x, p.y, CButtonState ());
	click (driver, p);
	return true;
}

} // DesignerInput
} // Test
} // VSTGUI
