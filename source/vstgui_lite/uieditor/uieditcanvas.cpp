/*
 * Shows the preview of the edited template and turns mouse gestures over it into selections, moves
 * and resizes. The stage holds the preview and ignores the mouse; the input layer above it handles
 * the events and draws the selection, handles, hover and marquee. A press picks a mode, moves
 * change the preview's views on screen, and the release asks the controller for the lasting change
 * to the description. Hit tests use frame coordinates and drawing uses the layer's, while margin
 * and scroll live in the stage's transform.
 */
#include "uieditcanvas.h"
#include "uieditcontroller.h"
#include "uieditnodes.h"
#include "vstgui_lite/lib/cdrawcontext.h"
#include "vstgui_lite/lib/cframe.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

// Drag distances are kept in whole units, so whole coordinates stay whole.
CPoint rounded (const CPoint& p) { return CPoint (std::round (p.x), std::round (p.y)); }

// Moves the edges a handle drags by `delta`; the size stays at least 1.
CRect resized (CRect r, UIEditCanvas::Handle handle, const CPoint& delta)
{
	using H = UIEditCanvas;
	// The four tests are independent, so a corner handle passes two and moves two edges. An edge
	// dragged past its opposite stops 1 before it: with left 10, right 50 and a delta.x of 60,
	// left becomes min (70, 49) = 49.
	if (handle == H::kTopLeft || handle == H::kLeft || handle == H::kBottomLeft)
		r.left = std::min (r.left + delta.x, r.right - 1.);
	if (handle == H::kTopRight || handle == H::kRight || handle == H::kBottomRight)
		r.right = std::max (r.right + delta.x, r.left + 1.);
	if (handle == H::kTopLeft || handle == H::kTop || handle == H::kTopRight)
		r.top = std::min (r.top + delta.y, r.bottom - 1.);
	if (handle == H::kBottomLeft || handle == H::kBottom || handle == H::kBottomRight)
		r.bottom = std::max (r.bottom + delta.y, r.top + 1.);
	return r;
}

} // namespace

// The layer over the stage: every mouse event of the canvas ends here.
class UIEditCanvas::InputLayer : public CView
{
public:
	InputLayer (const CRect& size, UIEditCanvas& canvas, UIEditController* controller)
	: CView (size), canvas (canvas), controller (controller)
	{
		setAutosizeFlags (kAutosizeAll);
	}

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	CMouseEventResult onMouseExited (CPoint& where, const CButtonState& buttons) override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	CBaseObject* newCopy () const override { return nullptr; }

private:
	enum class Mode
	{
		kNone,
		kMove,
		kResize,
		kMarquee,
	};
	// A node being dragged and its view's rectangle at the press, from which each step is
	// computed.
	struct Moving
	{
		SharedPointer<UINode> node;
		CRect viewRect;
	};

	// A frame rectangle in this layer's coordinates (its parent's, the canvas content).
	CRect toLocal (const CRect& frameRect) const;
	// localToFrame changes the point it is given, so it works on a copy and the caller's point
	// stays local.
	CPoint toFrame (const CPoint& local) const
	{
		CPoint p (local);
		return localToFrame (p);
	}
	Handle handleAt (const CPoint& where) const;
	void beginMove (const CPoint& where);
	void applyLive (const CPoint& delta);
	void finishMarquee ();
	void reset ();

	UIEditCanvas& canvas;
	SharedPointer<UIEditController> controller;
	Mode mode {Mode::kNone};
	CPoint start;
	// The rounded distance from start that was last applied. Zero at the release means there was
	// no drag to commit.
	CPoint delta;
	std::vector<Moving> moving;
	// The node under the press; with reduceOnRelease set, a release without a drag narrows the
	// selection to it.
	SharedPointer<UINode> pressed;
	bool reduceOnRelease {false};
	Handle handle {kNoHandle};
	CRect marquee;
	bool marqueeAdds {false};
	// Follows the pointer and not a gesture, so reset leaves it alone.
	SharedPointer<UINode> hover;
};

CRect UIEditCanvas::InputLayer::toLocal (const CRect& frameRect) const
{
	// An empty rectangle stays empty, so callers can still test for a node with nothing on screen
	// after the conversion.
	if (frameRect.isEmpty ())
		return {};
	CPoint a = frameRect.getTopLeft ();
	CPoint b = frameRect.getBottomRight ();
	frameToLocal (a);
	frameToLocal (b);
	return CRect (a.x, a.y, b.x, b.y).normalize ();
}

UIEditCanvas::Handle UIEditCanvas::InputLayer::handleAt (const CPoint& where) const
{
	// Handles belong to a single selected node; with several selected, a press goes to the nodes.
	if (controller->getSelection ().size () != 1)
		return kNoHandle;
	UINode* node = controller->getPrimarySelection ();
	const CRect frameRect = controller->frameRectOf (node);
	if (frameRect.isEmpty ())
		return kNoHandle;
	const bool isTemplate = node == controller->getTemplateNode ();
	const CPoint frameWhere = toFrame (where);
	// Relies on the handles from kTopLeft to kLeft having consecutive values. The first hit wins,
	// which matters on a small view whose handles overlap.
	for (int h = kTopLeft; h <= kLeft; ++h)
	{
		auto candidate = static_cast<Handle> (h);
		if (!handleAllowed (candidate, isTemplate))
			continue;
		// Built in frame units as in draw, so the area that reacts lies around the handle that is
		// seen.
		CRect r = handleRect (frameRect, candidate);
		r.extend (2., 2.); // a little easier to hit than to see
		if (r.pointInside (frameWhere))
			return candidate;
	}
	return kNoHandle;
}

void UIEditCanvas::InputLayer::beginMove (const CPoint& where)
{
	mode = Mode::kMove;
	start = where;
	delta = CPoint ();
	moving.clear ();
	// The template itself is left out, since a drag moves what is inside it. moving serves the
	// on-screen drag only: the release passes just the distance to moveSelection.
	UINode* root = controller->getTemplateNode ();
	for (const auto& node : controller->getSelection ())
	{
		if (node == root)
			continue;
		// A node inside another selected one already moves with it; moving it as well would shift
		// it by 10 for a drag of 5.
		bool ancestorSelected = false;
		for (const auto& other : controller->getSelection ())
			ancestorSelected |= UIEditNodes::isAncestor (*other, node);
		CView* view = controller->getViewForNode (node);
		if (!ancestorSelected && view)
			moving.push_back ({node, view->getViewSize ()});
	}
}

void UIEditCanvas::InputLayer::applyLive (const CPoint& newDelta)
{
	delta = newDelta;
	if (mode == Mode::kMove)
	{
		// Views are looked up by node at each step and not kept, as a rebuilt preview has new
		// views for the same nodes.
		for (auto& m : moving)
			if (CView* view = controller->getViewForNode (m.node))
			{
				if (auto container = view->asViewContainer ())
					container->setAutosizingEnabled (false);
				// Starts from the rectangle at the press: distances of 3 and then 5 put the view
				// at +5, not +8.
				CRect r (m.viewRect);
				view->setViewSize (r.offset (delta));
			}
	}
	else if (mode == Mode::kResize && !moving.empty ())
	{
		if (CView* view = controller->getViewForNode (moving[0].node))
		{
			// Children are placed from the description when the preview is built again.
			if (auto container = view->asViewContainer ())
				container->setAutosizingEnabled (false);
			view->setViewSize (resized (moving[0].viewRect, handle, delta));
		}
	}
	invalid ();
}

void UIEditCanvas::InputLayer::finishMarquee ()
{
	CRect area (marquee);
	area.normalize ();
	// Smaller than 3 both ways counts as a click and leaves the selection as the press made it; a
	// strip of 2 by 40 still selects.
	if (area.getWidth () < 3. && area.getHeight () < 3.)
		return;
	std::vector<UINode*> inside;
	UINode* root = controller->getTemplateNode ();
	if (!root)
		return;
	// With shift the views inside join the selection.
	if (marqueeAdds)
		for (const auto& node : controller->getSelection ())
			inside.push_back (node);
	// Counts on parents being visited before their children, or a child would already be in the
	// list when its parent comes. Depth 0 is the template, which a marquee does not take.
	UIEditNodes::forEachViewNode (*root, [&] (UINode& node, int depth) {
		if (depth == 0)
			return;
		const CRect r = toLocal (controller->frameRectOf (&node));
		// A view must lie wholly inside; one whose edge is exactly on the marquee's still counts.
		if (r.isEmpty () || r.left < area.left || r.top < area.top || r.right > area.right ||
		    r.bottom > area.bottom)
			return;
		// Only the outermost views inside the rectangle: their children move with them.
		if (std::find (inside.begin (), inside.end (), &node) != inside.end ())
			return;
		for (auto other : inside)
			if (UIEditNodes::isAncestor (*other, &node))
				return;
		inside.push_back (&node);
	});
	// Called with an empty list too, so a marquee around nothing clears the selection unless shift
	// kept the old one.
	controller->setSelection (inside);
}

void UIEditCanvas::InputLayer::reset ()
{
	mode = Mode::kNone;
	moving.clear ();
	pressed = nullptr;
	reduceOnRelease = false;
	handle = kNoHandle;
	marquee = CRect ();
	marqueeAdds = false;
	delta = CPoint ();
}

CMouseEventResult UIEditCanvas::InputLayer::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	// A press starts afresh even if the last gesture never got its release.
	reset ();
	SharedPointer<UIEditController> keep (controller);
	// The canvas holds the keyboard focus from its first press on, so the window asks its host
	// for the keys and the designer's shortcuts, nudges and Delete arrive (a text field being
	// edited commits here).
	if (auto frame = getFrame ())
		frame->setFocusView (this);
	// Looked up after the focus change, because the commit this can cause may change the tree and
	// the preview.
	UINode* node = controller->nodeAtFramePoint (toFrame (where));
	if (buttons & kRButton)
	{
		// The menu acts on the selection, so an unselected node is selected first, while a press
		// on a selected one keeps the others.
		if (node && !controller->isSelected (node))
			controller->select (node);
		if (auto frame = getFrame ())
			controller->getMenuController ()->getEditMenu ()->popup (frame, toFrame (where));
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	}
	if (!(buttons & kLButton))
		return kMouseEventNotHandled;
	const bool shift = (buttons & kShift) != 0;

	// Handles come before nodes because they stick out over their view's edge, where another node
	// may lie. With shift they are skipped, so the press changes the selection.
	if (!shift)
	{
		handle = handleAt (where);
		if (handle != kNoHandle)
		{
			UINode* selected = controller->getPrimarySelection ();
			mode = Mode::kResize;
			start = where;
			moving.push_back ({selected, controller->getViewForNode (selected)->getViewSize ()});
			return kMouseEventHandled;
		}
	}

	UINode* root = controller->getTemplateNode ();
	// The template's background and the space around it both start a marquee. Without shift the
	// first selects the template and the second clears the selection; with shift the selection
	// stays for finishMarquee to add to.
	if (!node || node == root)
	{
		if (!shift)
		{
			if (node)
				controller->select (node);
			else
				controller->clearSelection ();
		}
		mode = Mode::kMarquee;
		marqueeAdds = shift;
		start = where;
		marquee = CRect (where, CPoint ());
		return kMouseEventHandled;
	}

	// A plain press on one of several selected nodes keeps them all, so they can be dragged
	// together; narrowing to the pressed one waits for a release without movement.
	if (shift)
		controller->select (node, true);
	else if (!controller->isSelected (node))
		controller->select (node);
	else
		reduceOnRelease = controller->getSelection ().size () > 1;
	pressed = node;
	// A shift press may have taken the node out of the selection, and then there is nothing to
	// drag.
	if (controller->isSelected (node))
		beginMove (where);
	else
		mode = Mode::kNone;
	return kMouseEventHandled;
}

CMouseEventResult UIEditCanvas::InputLayer::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!(buttons & CButtonState::kMouseButtons))
	{
		SharedPointer<UINode> under (controller->nodeAtFramePoint (toFrame (where)));
		if (under != hover)
		{
			hover = under;
			invalid ();
		}
		return kMouseEventHandled;
	}
	// Measured from the press and rounded: 3.4 gives 3, and a further step to 3.45 equals delta
	// and is skipped.
	const CPoint d = rounded (CPoint (where.x - start.x, where.y - start.y));
	switch (mode)
	{
		case Mode::kMove:
		case Mode::kResize:
			if (d != delta)
				applyLive (d);
			break;
		case Mode::kMarquee:
			// Dragging left or up makes the width or height negative; finishMarquee normalizes a
			// copy before it compares edges.
			marquee = CRect (start, CPoint ()).setBottomRight (where);
			invalid ();
			break;
		case Mode::kNone: break;
	}
	return kMouseEventHandled;
}

CMouseEventResult UIEditCanvas::InputLayer::onMouseUp (CPoint& where, const CButtonState& buttons)
{
	// Runs the release point through as a last move, so delta and marquee are up to date. The
	// button is added because a release may report none, and the move would then count as
	// hovering.
	onMouseMoved (where, buttons | kLButton);
	SharedPointer<UIEditController> keep (controller);
	// The gesture is copied out so that reset can come before the controller is called, whose
	// changes may rebuild the preview. finishMarquee still runs ahead of reset, as it reads
	// marquee and marqueeAdds.
	const Mode finished = mode;
	const CPoint d = delta;
	auto node = pressed;
	const bool reduce = reduceOnRelease;
	std::vector<Moving> was = std::move (moving);
	const Handle h = handle;
	if (finished == Mode::kMarquee)
		finishMarquee ();
	reset ();
	invalid ();
	if (finished == Mode::kMove)
	{
		if (d != CPoint ())
			controller->moveSelection (d);
		else if (reduce && node)
			controller->select (node);
	}
	else if (finished == Mode::kResize && !was.empty () && d != CPoint ())
	{
		// The drag resized the view's rectangle; the lasting change applies the same handle and
		// distance to the node's own origin and size.
		const CRect nodeRect (UIEditNodes::origin (*was[0].node), UIEditNodes::size (*was[0].node));
		controller->setNodeRect (was[0].node, resized (nodeRect, h, d));
	}
	return kMouseEventHandled;
}

CMouseEventResult UIEditCanvas::InputLayer::onMouseCancel ()
{
	// Worked out before reset, which clears both mode and delta.
	const bool live = (mode == Mode::kMove || mode == Mode::kResize) && delta != CPoint ();
	reset ();
	invalid ();
	// The views were moved on screen only: the description still has them where they were.
	if (live)
		controller->rebuildPreview ();
	return kMouseEventHandled;
}

CMouseEventResult UIEditCanvas::InputLayer::onMouseExited (CPoint&, const CButtonState&)
{
	if (hover)
	{
		hover = nullptr;
		invalid ();
	}
	return kMouseEventHandled;
}

bool UIEditCanvas::InputLayer::onWheel (const CPoint&, const CMouseWheelAxis& axis,
                                        const float& distance, const CButtonState& buttons)
{
	CPoint offset = canvas.getScrollOffset ();
	// Offsets are zero or negative, so a positive distance brings the preview back towards its
	// start. Shift turns a vertical wheel sideways.
	const CCoord step = distance * kScrollStep;
	if (axis == kMouseWheelAxisX || (buttons & kShift))
		offset.x += step;
	else
		offset.y += step;
	canvas.setScrollOffset (offset);
	return true;
}

void UIEditCanvas::InputLayer::draw (CDrawContext* context)
{
	const auto& look = controller->getLook ();
	context->saveGlobalState ();
	context->setDrawMode (kAliasing);

	// A selected node already has its outline, so hovering adds none.
	if (hover && !controller->isSelected (hover))
	{
		CRect r = toLocal (controller->frameRectOf (hover));
		if (!r.isEmpty ())
		{
			r.extend (1., 1.);
			context->setLineWidth (1.);
			context->setFrameColor (look.hover);
			context->drawRect (r, kDrawStroked);
		}
	}

	context->setLineWidth (2.);
	context->setFrameColor (look.selection);
	for (const auto& node : controller->getSelection ())
	{
		CRect r = toLocal (controller->frameRectOf (node));
		if (r.isEmpty ())
			continue;
		r.extend (1., 1.);
		context->drawRect (r, kDrawStroked);
	}

	if (controller->getSelection ().size () == 1)
	{
		UINode* node = controller->getPrimarySelection ();
		const CRect frameRect = controller->frameRectOf (node);
		const bool isTemplate = node == controller->getTemplateNode ();
		context->setLineWidth (1.);
		for (int h = kTopLeft; h <= kLeft && !frameRect.isEmpty (); ++h)
		{
			if (!handleAllowed (static_cast<Handle> (h), isTemplate))
				continue;
			const CRect r = toLocal (handleRect (frameRect, static_cast<Handle> (h)));
			context->setFillColor (look.handle);
			context->drawRect (r, kDrawFilled);
			context->setFrameColor (look.selection);
			context->drawRect (r, kDrawStroked);
		}
	}

	if (mode == Mode::kMarquee && !marquee.isEmpty ())
	{
		CRect r (marquee);
		r.normalize ();
		CColor fill = look.selection;
		// 40 of 255 is about 16 percent, so the views under the marquee stay visible.
		fill.alpha = 40;
		context->setFillColor (fill);
		context->drawRect (r, kDrawFilled);
		context->setLineWidth (1.);
		context->setFrameColor (look.selection);
		context->drawRect (r, kDrawStroked);
	}
	context->restoreGlobalState ();
	setDirty (false);
}

//------------------------------------------------------------------------
UIEditCanvas::UIEditCanvas (const CRect& size, UIEditController* controller)
: CViewContainer (size), controller (controller)
{
	const CRect inner (0., 0., size.getWidth (), size.getHeight ());
	stage = new CViewContainer (inner);
	stage->setTransparency (true);
	stage->setMouseEnabled (false);
	// The stage follows the canvas size, but the preview in it must keep the template's size.
	stage->setAutosizingEnabled (false);
	stage->setAutosizeFlags (kAutosizeAll);
	addView (stage);
	// Added after the stage, so it lies on top, gets the mouse first and draws over the preview.
	input = new InputLayer (inner, *this, controller);
	addView (input);
}

// Takes over the caller's reference: the stage owns the view once added, and a view it refuses is
// released here. Null leaves the canvas without a preview, and the note shows instead.
void UIEditCanvas::setPreview (CView* view)
{
	if (preview)
		stage->removeView (preview, true);
	preview = nullptr;
	if (view && stage->addView (view))
		preview = view;
	else if (view)
		view->forget ();
	placeStage ();
	invalid ();
}

void UIEditCanvas::setNote (const std::string& text)
{
	note = text;
	invalid ();
}

// Gives each axis a range from a negative minimum to 0. A preview that fits with both margins has
// a minimum of 0 and cannot be scrolled.
CPoint UIEditCanvas::clampScroll (const CPoint& offset) const
{
	if (!preview)
		return {};
	// The preview may be scrolled until its far edge reaches the margin, never beyond its start.
	const CCoord minX = std::min (0., getWidth () - 2. * kMargin - preview->getWidth ());
	const CCoord minY = std::min (0., getHeight () - 2. * kMargin - preview->getHeight ());
	return CPoint (std::clamp (offset.x, minX, 0.), std::clamp (offset.y, minY, 0.));
}

void UIEditCanvas::setScrollOffset (const CPoint& offset)
{
	const CPoint clamped = clampScroll (offset);
	// Compared after clamping, so turning the wheel at a limit redraws nothing.
	if (clamped == scroll)
		return;
	scroll = clamped;
	placeStage ();
	invalid ();
}

void UIEditCanvas::placeStage ()
{
	// Clamped again because the canvas or the preview may have changed size since the offset was
	// set.
	scroll = clampScroll (scroll);
	// Taking off the preview's own origin puts its top left at margin plus scroll, wherever the
	// view's rectangle starts.
	const CPoint origin = preview ? preview->getViewSize ().getTopLeft () : CPoint ();
	stage->setTransform (
	    CGraphicsTransform ().translate (kMargin + scroll.x - origin.x, kMargin + scroll.y - origin.y));
}

void UIEditCanvas::setViewSize (const CRect& rect, bool invalidate)
{
	// The base goes first, as clampScroll reads the new width and height.
	CViewContainer::setViewSize (rect, invalidate);
	if (stage)
		placeStage ();
}

CRect UIEditCanvas::handleRect (const CRect& r, Handle handle)
{
	CPoint c;
	switch (handle)
	{
		case kTopLeft: c = r.getTopLeft (); break;
		case kTop: c = CPoint (r.getCenter ().x, r.top); break;
		case kTopRight: c = r.getTopRight (); break;
		case kRight: c = CPoint (r.right, r.getCenter ().y); break;
		case kBottomRight: c = r.getBottomRight (); break;
		case kBottom: c = CPoint (r.getCenter ().x, r.bottom); break;
		case kBottomLeft: c = r.getBottomLeft (); break;
		case kLeft: c = CPoint (r.left, r.getCenter ().y); break;
		case kNoHandle: return {};
	}
	// The floor keeps whole centres on whole edges: a size of 7 would give a half of 3 and span c
	// - 3 to c + 4.
	const CCoord half = std::floor (kHandleSize / 2.);
	return CRect (c.x - half, c.y - half, c.x - half + kHandleSize, c.y - half + kHandleSize);
}

bool UIEditCanvas::handleAllowed (Handle handle, bool isTemplate)
{
	if (handle == kNoHandle)
		return false;
	// The template can change its size but not its place, so it keeps the three handles that leave
	// its top left corner alone.
	return !isTemplate || handle == kRight || handle == kBottomRight || handle == kBottom;
}

// The input layer alone draws the selection, so the preview needs no new placement.
void UIEditCanvas::selectionChanged () { input->invalid (); }

void UIEditCanvas::drawBackgroundRect (CDrawContext* context, const CRect&)
{
	const auto& look = controller->getLook ();
	const CRect& r = getViewSize ();
	context->setFillColor (look.canvas);
	context->drawRect (r, kDrawFilled);

	// A grid of 10 template units, aligned with the preview's origin.
	context->setDrawMode (kAliasing);
	context->setLineWidth (1.);
	context->setFrameColor (look.grid);
	const CCoord step = 10.;
	// fmod keeps the sign: a margin plus scroll of -23 gives -3, so lines fall at -3, 7 and 17
	// from the left edge, in step with the preview's origin at -23.
	const CCoord x0 = r.left + std::fmod (kMargin + scroll.x, step);
	const CCoord y0 = r.top + std::fmod (kMargin + scroll.y, step);
	for (CCoord x = x0; x < r.right; x += step)
		context->drawLine (CPoint (x, r.top), CPoint (x, r.bottom));
	for (CCoord y = y0; y < r.bottom; y += step)
		context->drawLine (CPoint (r.left, y), CPoint (r.right, y));

	if (preview)
	{
		// The template's outline, one pixel outside it.
		CRect outline (r.left + kMargin + scroll.x, r.top + kMargin + scroll.y, 0., 0.);
		outline.setWidth (preview->getWidth ()).setHeight (preview->getHeight ());
		outline.extend (1., 1.);
		context->setFrameColor (look.separator);
		context->drawRect (outline, kDrawStroked);
	}
	else if (!note.empty ())
	{
		context->setFont (look.font);
		context->setFontColor (look.dimText);
		context->drawString (note.c_str (), r, kCenterText);
	}
}

} // VSTGUI
