/*
 * Draws a row of menu titles and turns a press on one of them into a popup below it. Titles and
 * menus come from the controller's menu controller on each call, and drawing and hit testing both
 * go through titleRect, so the painted area and the pressable area stay the same. openIndex links
 * the two: openMenu sets it, the popup's callback resets it, and draw highlights the title it
 * names.
 */
#include "uieditmenubar.h"
#include "uieditcontroller.h"
#include "vstgui_lite/lib/cdrawcontext.h"
#include "vstgui_lite/lib/cframe.h"

namespace VSTGUI {

UIEditMenuBar::UIEditMenuBar (const CRect& size, UIEditController* controller)
: CView (size), controller (controller)
{
}

CRect UIEditMenuBar::titleRect (size_t index) const
{
	const auto& menus = controller->getMenuController ()->getMenus ();
	if (index >= menus.size ())
		return {};
	const auto& font = controller->getLook ().font;
	CCoord x = getViewSize ().left + 4.;
	// Titles have no stored positions; the widths before `index` are added up on each call. With
	// the bar at left 0, a first text 30 wide gives a title from 4 to 58 (30 + 2 * 12), and the
	// second starts at 58.
	for (size_t i = 0; i < menus.size (); ++i)
	{
		const CCoord width = font->getStringWidth (menus[i].title.c_str ()) + 2. * kTitlePadding;
		if (i == index)
			return CRect (x, getViewSize ().top, x + width, getViewSize ().bottom);
		x += width;
	}
	return {};
}

bool UIEditMenuBar::openMenu (size_t index)
{
	const auto& menus = controller->getMenuController ()->getMenus ();
	CFrame* frame = getFrame ();
	if (index >= menus.size () || !frame)
		return false;
	CRect title = titleRect (index);
	CPoint below = title.getBottomLeft ();
	localToFrame (below);
	// The callback keeps a reference to the bar, so openIndex can still be written if the bar is
	// released elsewhere while the popup is open.
	SharedPointer<UIEditMenuBar> self (this);
	if (!menus[index].menu->popup (frame, below, [self] (COptionMenu*) {
		    self->openIndex = -1;
		    self->invalid ();
	    }))
		return false;
	openIndex = static_cast<int32> (index);
	invalid ();
	return true;
}

void UIEditMenuBar::draw (CDrawContext* context)
{
	const auto& look = controller->getLook ();
	const CRect& r = getViewSize ();
	context->setFillColor (look.header);
	context->drawRect (r, kDrawFilled);
	context->setFrameColor (look.separator);
	context->drawLine (CPoint (r.left, r.bottom - 1.), CPoint (r.right, r.bottom - 1.));

	context->setFont (look.font);
	const auto& menus = controller->getMenuController ()->getMenus ();
	for (size_t i = 0; i < menus.size (); ++i)
	{
		const CRect title = titleRect (i);
		if (static_cast<int32> (i) == openIndex)
		{
			context->setFillColor (look.rowSelected);
			context->drawRect (title, kDrawFilled);
		}
		// A menu without entries is drawn dimmed, as "File" is until its owner fills it.
		context->setFontColor (menus[i].menu->getNbEntries () > 0 ? look.text : look.dimText);
		context->drawString (menus[i].title.c_str (), title, kCenterText);
	}

	std::string name = "Template: " + controller->getTemplateName ();
	context->setFont (look.smallFont);
	context->setFontColor (look.dimText);
	CRect right (r);
	right.right -= 10.;
	context->drawString (name.c_str (), right, kRightText);
	setDirty (false);
}

CMouseEventResult UIEditMenuBar::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!(buttons & (kLButton | kRButton)))
		return kMouseEventNotHandled;
	const size_t count = controller->getMenuController ()->getMenus ().size ();
	for (size_t i = 0; i < count; ++i)
		if (titleRect (i).pointInside (where))
		{
			openMenu (i);
			break;
		}
	// A press beside the titles, or one whose popup did not open, is used up here as well.
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

} // VSTGUI
