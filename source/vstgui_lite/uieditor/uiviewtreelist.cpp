/*
 * Flattens the template's node tree into rows and draws, scrolls and hit-tests from that snapshot,
 * so a changed template shows only after refresh. rowRect turns an index and the scroll offset
 * into the rectangle that drawing, clicking and reveal share, which keeps clicks in step with what
 * is painted. After construction the offset changes only in setScroll, which holds it within the
 * list.
 */
#include "uiviewtreelist.h"
#include "uieditcontroller.h"
#include "uieditnodes.h"
#include "vstgui_lite/lib/cdrawcontext.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI {

UIViewTreeList::UIViewTreeList (const CRect& size, UIEditController* controller)
: CView (size), controller (controller)
{
}

void UIViewTreeList::refresh ()
{
	rows.clear ();
	if (UINode* root = controller->getTemplateNode ())
		UIEditNodes::forEachViewNode (*root, [&] (UINode& node, int depth) {
			rows.push_back ({&node, depth, controller->getViewForNode (&node) != nullptr});
		});
	// A shorter list can leave the old offset past its end. setScroll redraws only when the offset
	// moves, hence the separate invalid.
	setScroll (scroll);
	invalid ();
}

CRect UIViewTreeList::rowRect (size_t index) const
{
	if (index >= rows.size ())
		return {};
	const CRect& r = getViewSize ();
	// With the view's top at 0 and scroll at 36, row 3 starts at 24 + 54 - 36 = 42.
	const CCoord top = r.top + kHeaderHeight + static_cast<CCoord> (index) * kRowHeight - scroll;
	return CRect (r.left, top, r.right, top + kRowHeight);
}

void UIViewTreeList::setScroll (CCoord value)
{
	const CCoord visible = getHeight () - kHeaderHeight;
	// Ten rows take 180: with 100 visible the limit is 80, with 200 it is 0. The max also keeps
	// clamp's upper bound from falling below its lower one, which is undefined.
	const CCoord maxScroll = std::max (0., static_cast<CCoord> (rows.size ()) * kRowHeight - visible);
	value = std::clamp (value, 0., maxScroll);
	if (value != scroll)
	{
		scroll = value;
		invalid ();
	}
}

void UIViewTreeList::reveal (size_t index)
{
	const CRect r = rowRect (index);
	if (r.isEmpty ())
		return;
	const CCoord top = getViewSize ().top + kHeaderHeight;
	if (r.top < top)
		setScroll (scroll - (top - r.top));
	else if (r.bottom > getViewSize ().bottom)
		setScroll (scroll + (r.bottom - getViewSize ().bottom));
}

void UIViewTreeList::setViewSize (const CRect& rect, bool invalidate)
{
	CView::setViewSize (rect, invalidate);
	// A taller view lowers the scroll limit, so the old offset is clamped again.
	setScroll (scroll);
}

void UIViewTreeList::draw (CDrawContext* context)
{
	const auto& look = controller->getLook ();
	const CRect& r = getViewSize ();
	context->saveGlobalState ();
	context->setDrawMode (kAliasing);
	context->setFillColor (look.panel);
	context->drawRect (r, kDrawFilled);

	CRect list (r);
	list.top += kHeaderHeight;
	CRect clip;
	context->getClipRect (clip);
	// Half-scrolled rows must not paint into the header or outside the area being redrawn.
	CRect rowClip (list);
	rowClip.bound (clip);
	context->setClipRect (rowClip);
	for (size_t i = 0; i < rows.size (); ++i)
	{
		const CRect row = rowRect (i);
		if (!row.rectOverlap (list))
			continue;
		const Row& entry = rows[i];
		if (controller->isSelected (entry.node))
		{
			context->setFillColor (look.rowSelected);
			context->drawRect (row, kDrawFilled);
		}
		CRect text (row);
		text.left += 8. + entry.depth * kIndent;
		const std::string name = UIEditNodes::className (*entry.node);
		context->setFont (look.font);
		context->setFontColor (entry.built ? look.text : look.dimText);
		context->drawString (name.c_str (), text, kLeftText);
		std::string detail = UIEditNodes::detailText (*entry.node);
		if (!entry.built)
			detail = detail.empty () ? "(not built)" : detail + " (not built)";
		if (!detail.empty ())
		{
			text.left += look.font->getStringWidth (name.c_str ()) + 8.;
			context->setFont (look.smallFont);
			context->setFontColor (look.dimText);
			context->drawString (detail.c_str (), text, kLeftText);
		}
	}
	context->setClipRect (clip);

	CRect header (r);
	header.bottom = header.top + kHeaderHeight;
	look.drawHeader (*context, header, "Views");
	context->setFrameColor (look.separator);
	context->setLineWidth (1.);
	context->drawLine (CPoint (r.right - 1., r.top), CPoint (r.right - 1., r.bottom));
	context->restoreGlobalState ();
	setDirty (false);
}

CMouseEventResult UIViewTreeList::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!(buttons & kLButton))
		return kMouseEventNotHandled;
	// Rows scrolled up have rectangles under the header, so clicks there are kept from selecting
	// them.
	if (where.y >= getViewSize ().top + kHeaderHeight)
		for (size_t i = 0; i < rows.size (); ++i)
			if (rowRect (i).pointInside (where))
			{
				// The local reference keeps the node alive even if the selection leads to refresh,
				// which clears rows.
				SharedPointer<UINode> node = rows[i].node;
				controller->select (node, (buttons & kShift) != 0);
				break;
			}
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool UIViewTreeList::onWheel (const CPoint&, const CMouseWheelAxis& axis, const float& distance,
                              const CButtonState&)
{
	if (axis != kMouseWheelAxisY)
		return false;
	// One unit of distance moves three rows, 54; positive distance goes towards the top.
	setScroll (scroll - distance * kRowHeight * 3.);
	return true;
}

} // VSTGUI
