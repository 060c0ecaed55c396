/*
 * Manages an ordered list of owned children and carries drawing, redraw requests, mouse events and
 * attachment between them and the container's parent. Calls going down to children pass through
 * the inverse of getContentTransform, and those going up pass through the transform itself.
 * Drawing walks the list forwards and hit testing walks it backwards, so the view painted last is
 * asked first. A handled press stores the child in mouseDownView, and moves, release and cancel
 * then go straight to it; in nested containers each level remembers its own child. Handlers may
 * change the list, so event and attachment loops run over a snapshot and recheck the parent.
 */
#include "cviewcontainer.h"
#include "cbitmap.h"
#include "cdrawcontext.h"
#include "cframe.h"
#include <algorithm>

namespace VSTGUI {

namespace {

// The children as they are now, each kept alive: a handler called for one child may remove
// others, and the walk must neither touch a freed view nor call one that left.
std::vector<SharedPointer<CView>> snapshot (const std::vector<CView*>& children)
{
	return {children.begin (), children.end ()};
}

} // namespace

CViewContainer::CViewContainer (const CRect& size) : CView (size) {}

CViewContainer::CViewContainer (const CViewContainer& other)
: CView (other)
, backgroundColor (other.backgroundColor)
, backgroundColorDrawStyle (other.backgroundColorDrawStyle)
, transform (other.transform)
, autosizingEnabled (other.autosizingEnabled)
{
	for (auto child : other.children)
	{
		if (auto copy = dynamic_cast<CView*> (child->newCopy ()))
		{
			// Ownership passes only on success, so a refused copy has to be released here.
			if (!addView (copy))
				copy->forget ();
		}
	}
}

CViewContainer::~CViewContainer () noexcept
{
	// Normally emptied in beforeDelete; a container destroyed without forget (on the stack)
	// still releases its children.
	for (auto child : children)
	{
		// A child that someone else still references outlives this container and must not keep a
		// pointer to it.
		child->setParentView (nullptr);
		child->forget ();
	}
	children.clear ();
}

void CViewContainer::beforeDelete ()
{
	// Done before destruction starts, while virtual calls such as removeView still reach a derived
	// class's override.
	removeAll (true);
	CView::beforeDelete ();
}

//------------------------------------------------------------------------
bool CViewContainer::addView (CView* view) { return addView (view, nullptr); }

bool CViewContainer::addView (CView* view, CView* before)
{
	if (!view || view == this || view->getParentView () || view->isAttached ())
		return false;
	// A null or unknown `before` is not found, so the insertion lands at the end, on top. With
	// children A, B and `before` B the order becomes A, view, B.
	auto position = std::find (children.begin (), children.end (), before);
	children.insert (position, view);
	view->setParentView (this);
	// In a detached container the child just gets its parent pointer; attached brings it into the
	// frame later.
	if (isAttached ())
	{
		view->attached (this);
		view->invalid ();
	}
	return true;
}

bool CViewContainer::addView (CView* view, const CRect& mouseableArea, bool mouseEnabled)
{
	if (!addView (view))
		return false;
	// Applied only after the view was accepted, so a refused view keeps its mouse settings.
	view->setMouseableArea (mouseableArea);
	view->setMouseEnabled (mouseEnabled);
	return true;
}

bool CViewContainer::removeView (CView* view, bool withForget)
{
	auto it = std::find (children.begin (), children.end (), view);
	if (it == children.end ())
		return false;
	// Keeps the view alive through the handlers and the forget below, even if the container held
	// the last reference.
	SharedPointer<CView> keep (view);
	if (mouseDownView == view)
	{
		// Cleared before the call, so a cancel handler that removes the view again does not
		// trigger a second cancel.
		mouseDownView = nullptr;
		view->onMouseCancel ();
		// The handler may have changed the children, which would leave the old iterator invalid.
		it = std::find (children.begin (), children.end (), view);
		if (it == children.end ())
			return false; // the cancel handler removed it already
	}
	// Has to come before removed, because a detached view no longer passes redraw requests on.
	if (isAttached ())
		view->invalid ();
	children.erase (it);
	if (view->isAttached ())
		view->removed (this);
	view->setParentView (nullptr);
	if (withForget)
		view->forget ();
	return true;
}

bool CViewContainer::removeAll (bool withForget)
{
	bool removedAny = false;
	// Takes the front child afresh each round, since handlers run by removeView may remove further
	// children.
	while (!children.empty ())
		removedAny |= removeView (children.front (), withForget);
	return removedAny;
}

bool CViewContainer::changeViewZOrder (CView* view, uint32 newIndex)
{
	auto it = std::find (children.begin (), children.end (), view);
	if (it == children.end () || newIndex >= children.size ())
		return false;
	children.erase (it);
	// The index counts positions after the view was taken out: moving A to 2 in A, B, C gives B,
	// C, A. The largest accepted index is therefore the new end of the list.
	children.insert (children.begin () + newIndex, view);
	view->invalid ();
	return true;
}

bool CViewContainer::isChild (const CView* view, bool deep) const
{
	for (auto child : children)
	{
		if (child == view)
			return true;
		if (deep)
			if (auto container = child->asViewContainer ())
				if (container->isChild (view, true))
					return true;
	}
	return false;
}

CView* CViewContainer::getView (uint32 index) const
{
	return index < children.size () ? children[index] : nullptr;
}

CView* CViewContainer::getViewAt (const CPoint& where, uint32 options) const
{
	CPoint local (where);
	getContentTransform ().inverse ().transform (local);
	// Backwards, so the topmost match wins. Unlike the mouse handlers this tests the view size,
	// not the mouseable area.
	for (auto it = children.rbegin (); it != children.rend (); ++it)
	{
		CView* child = *it;
		if (!(options & kGetViewIncludeInvisible) && !child->isVisible ())
			continue;
		if ((options & kGetViewMouseEnabled) && !child->getMouseEnabled ())
			continue;
		if (!child->getViewSize ().pointInside (local))
			continue;
		if (auto container = child->asViewContainer ())
		{
			if (options & kGetViewDeep)
				if (auto inner = container->getViewAt (local, options))
					return inner;
			// With no match inside, a container that may not be the answer is passed over and the
			// views beneath it are still considered.
			if (!(options & kGetViewIncludeViewContainer))
				continue;
		}
		return child;
	}
	return nullptr;
}

void CViewContainer::forEachChild (const std::function<void (CView*)>& callback) const
{
	for (auto child : children)
		callback (child);
}

//------------------------------------------------------------------------
void CViewContainer::setBackgroundColor (const CColor& color)
{
	if (backgroundColor == color)
		return;
	backgroundColor = color;
	setDirty (true);
}

void CViewContainer::setBackgroundColorDrawStyle (CDrawStyle style)
{
	if (backgroundColorDrawStyle == style)
		return;
	backgroundColorDrawStyle = style;
	setDirty (true);
}

void CViewContainer::setTransform (const CGraphicsTransform& newTransform)
{
	if (transform == newTransform)
		return;
	// Measured before the change, since a new transform alters the content size although the view
	// size stays. At 200 x 100, going from scale 1 to 2 shrinks the content to 100 x 50, and
	// children are autosized by -100 and -50.
	const CPoint oldContentSize = getContentSize ();
	transform = newTransform;
	autosizeChildren (oldContentSize, getContentSize ());
	invalid ();
}

CGraphicsTransform CViewContainer::getContentTransform () const
{
	// The offset applies after the transform and is not scaled: with scale 2 and left 10, content
	// x 5 lands at 5 * 2 + 10 = 20.
	return CGraphicsTransform (transform).translate (size.left, size.top);
}

CPoint CViewContainer::getContentSize () const
{
	CRect content (0., 0., size.getWidth (), size.getHeight ());
	transform.inverse ().transform (content);
	return content.getSize ();
}

void CViewContainer::autosizeChildren (const CPoint& oldContentSize, const CPoint& newContentSize)
{
	if (!autosizingEnabled)
		return;
	const CCoord dx = newContentSize.x - oldContentSize.x;
	const CCoord dy = newContentSize.y - oldContentSize.y;
	if (dx == 0. && dy == 0.)
		return;
	for (const auto& child : snapshot (children))
	{
		if (child->getParentView () != this)
			continue;
		const int32 flags = child->getAutosizeFlags ();
		// Content coordinates start at the top left, so a child without the right or bottom flag
		// already keeps its place.
		if (!(flags & (kAutosizeRight | kAutosizeBottom)))
			continue;
		CRect r = child->getViewSize ();
		// With dx = 20, a child from x 10 to 60 stretches to 10..80 if the left flag is set too,
		// and otherwise moves to 30..80. The bottom flag works the same way with top and dy.
		if (flags & kAutosizeRight)
		{
			if (flags & kAutosizeLeft)
				r.right += dx;
			else
				r.offset (dx, 0.);
		}
		if (flags & kAutosizeBottom)
		{
			if (flags & kAutosizeTop)
				r.bottom += dy;
			else
				r.offset (0., dy);
		}
		child->setViewSize (r, true);
	}
}

void CViewContainer::setViewSize (const CRect& rect, bool invalidate)
{
	if (rect == size)
		return;
	// Has to be read before the base class changes size. A pure move leaves the content size
	// equal, so children keep their coordinates and simply travel along.
	const CPoint oldContentSize = getContentSize ();
	CView::setViewSize (rect, invalidate);
	autosizeChildren (oldContentSize, getContentSize ());
}

//------------------------------------------------------------------------
void CViewContainer::drawBackgroundRect (CDrawContext* context, const CRect&)
{
	if (!getTransparency ())
	{
		context->setFillColor (backgroundColor);
		context->setFrameColor (backgroundColor);
		context->setLineWidth (1.);
		context->setDrawMode (kAliasing);
		context->drawRect (size, backgroundColorDrawStyle);
	}
	if (auto bitmap = getDrawBackground ())
		bitmap->draw (context, size);
}

void CViewContainer::drawChildren (CDrawContext* context, const CRect& updateRect)
{
	for (auto child : children)
	{
		if (!child->isVisible () || !child->checkUpdate (updateRect))
			continue;
		CRect childClip (child->getViewSize ());
		childClip.bound (updateRect);
		// Saved per child so that its clip and alpha do not carry over to the next sibling.
		context->saveGlobalState ();
		context->setClipRect (childClip);
		// Alpha multiplies down the tree: a child at 0.5 inside a container at 0.5 is drawn at
		// 0.25.
		context->setGlobalAlpha (context->getGlobalAlpha () * child->getAlphaValue ());
		child->drawRect (context, childClip);
		context->restoreGlobalState ();
		child->setDirty (false);
	}
}

void CViewContainer::drawRect (CDrawContext* context, const CRect& updateRect)
{
	CRect clip (size);
	clip.bound (updateRect);
	CRect contextClip;
	context->getClipRect (contextClip);
	clip.bound (contextClip);
	// Nothing to paint, so the dirty flag is left as it was.
	if (clip.isEmpty ())
		return;
	context->saveGlobalState ();
	context->setClipRect (clip);
	drawBackgroundRect (context, clip);
	{
		// The background above is drawn in the parent's coordinates; only the children need the
		// content transform. The inner block ends the transform before the saved state is
		// restored.
		const auto contentTransform = getContentTransform ();
		CDrawContext::Transform t (*context, contentTransform);
		CRect localUpdate (clip);
		contentTransform.inverse ().transform (localUpdate);
		drawChildren (context, localUpdate);
	}
	context->restoreGlobalState ();
	setDirty (false);
}

void CViewContainer::draw (CDrawContext* context) { drawRect (context, size); }

void CViewContainer::invalid ()
{
	setDirty (false);
	// Calls the base version on purpose: size is already in the parent's coordinates, while this
	// class's invalidRect would transform it as content.
	if (isVisible ())
		CView::invalidRect (size);
}

void CViewContainer::invalidRect (const CRect& rect)
{
	if (!isVisible ())
		return;
	CRect r (rect);
	// For a container at (10, 10, 110, 110), a child rectangle (90, 0, 120, 20) becomes (100, 10,
	// 130, 30) and is cut to (100, 10, 110, 30) before it goes up.
	getContentTransform ().transform (r);
	r.bound (size);
	if (!r.isEmpty ())
		CView::invalidRect (r);
}

void CViewContainer::invalidateDirtyViews ()
{
	if (!isVisible ())
		return;
	for (auto child : children)
	{
		if (!child->isVisible ())
			continue;
		if (child->isDirty ())
		{
			// Redrawing the child's whole rectangle repaints its descendants as well, so there is
			// no need to descend into it.
			child->invalid ();
			continue;
		}
		if (auto container = child->asViewContainer ())
			container->invalidateDirtyViews ();
	}
}

//------------------------------------------------------------------------
CMouseEventResult CViewContainer::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	CPoint local (where);
	getContentTransform ().inverse ().transform (local);
	const auto list = snapshot (children);
	for (auto it = list.rbegin (); it != list.rend (); ++it)
	{
		CView* child = *it;
		// The parent check skips a child that an earlier handler in this walk removed from the
		// container.
		if (child->getParentView () != this || !child->isVisible () || !child->getMouseEnabled () ||
		    !child->hitTest (local, buttons))
			continue;
		if ((buttons & (kRButton | CButtonState::kModifiers)) && child->handlesModifierClick (buttons))
			return kMouseEventHandled;
		if (child->wantsFocus ())
			if (auto frame = getFrame ())
				frame->setFocusView (child);
		// A fresh copy per child, because a handler may change the point and the next view down
		// needs the original.
		CPoint p (local);
		const CMouseEventResult result = child->onMouseDown (p, buttons);
		if (result != kMouseEventNotHandled && result != kMouseEventNotImplemented)
		{
			// Tracking starts only for a plain handled result, and only if the handler did not
			// remove the child meanwhile.
			if (result == kMouseEventHandled && child->getParentView () == this)
				mouseDownView = child;
			return result;
		}
		// An opaque view ends the search even when it ignored the press; a transparent one lets
		// the next view below try.
		if (!child->getTransparency ())
			return result;
	}
	return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp (CPoint& where, const CButtonState& buttons)
{
	if (!mouseDownView)
		return kMouseEventNotHandled;
	SharedPointer<CView> view = mouseDownView;
	// Cleared first, so a release handler that removes the view does not also cause a cancel. The
	// local pointer keeps the view alive during the call.
	mouseDownView = nullptr;
	CPoint local (where);
	getContentTransform ().inverse ().transform (local);
	return view->onMouseUp (local, buttons);
}

CMouseEventResult CViewContainer::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!mouseDownView)
		return kMouseEventNotHandled;
	SharedPointer<CView> view = mouseDownView;
	CPoint local (where);
	getContentTransform ().inverse ().transform (local);
	// There is no hit test here, so the tracked view also receives moves outside its area.
	const CMouseEventResult result = view->onMouseMoved (local, buttons);
	// The handler may have ended the tracking or started another, so only the same view is
	// dropped.
	if (result == kMouseMoveEventHandledButDontNeedMoreEvents && mouseDownView == view)
		mouseDownView = nullptr;
	return result;
}

CMouseEventResult CViewContainer::onMouseCancel ()
{
	if (!mouseDownView)
		return kMouseEventNotHandled;
	SharedPointer<CView> view = mouseDownView;
	mouseDownView = nullptr;
	view->onMouseCancel ();
	return kMouseEventHandled;
}

void CViewContainer::clearMouseDownView (const CView* view)
{
	if (mouseDownView == view)
		mouseDownView = nullptr;
}

bool CViewContainer::onWheel (const CPoint& where, const CMouseWheelAxis& axis,
                              const float& distance, const CButtonState& buttons)
{
	CPoint local (where);
	getContentTransform ().inverse ().transform (local);
	const auto list = snapshot (children);
	for (auto it = list.rbegin (); it != list.rend (); ++it)
	{
		CView* child = *it;
		if (child->getParentView () != this || !child->isVisible () ||
		    !child->getMouseEnabled () || !child->hitTest (local, buttons))
			continue;
		// The walk follows the same rules as onMouseDown, but without focus or tracking.
		if (child->onWheel (local, axis, distance, buttons))
			return true;
		if (!child->getTransparency ())
			return false;
	}
	return false;
}

bool CViewContainer::onWheel (const CPoint& where, const float& distance, const CButtonState& buttons)
{
	// Both overloads end in the axis version. The base class forwards the other way, so overriding
	// just this one would make them call each other endlessly.
	return onWheel (where, kMouseWheelAxisY, distance, buttons);
}

//------------------------------------------------------------------------
CPoint& CViewContainer::frameToLocal (CPoint& point) const
{
	// Ancestors first: the point must be in this container's parent coordinates before its own
	// inverse applies. localToFrame runs the steps in the opposite order.
	CView::frameToLocal (point);
	return getContentTransform ().inverse ().transform (point);
}

CPoint& CViewContainer::localToFrame (CPoint& point) const
{
	getContentTransform ().transform (point);
	return CView::localToFrame (point);
}

//------------------------------------------------------------------------
bool CViewContainer::attached (CView* parent)
{
	// The container attaches first, because each child takes its frame from parent->getFrame.
	if (!CView::attached (parent))
		return false;
	for (const auto& child : snapshot (children))
		if (child->getParentView () == this)
			child->attached (this);
	return true;
}

bool CViewContainer::removed (CView* parent)
{
	if (!isAttached ())
		return false;
	if (mouseDownView)
	{
		SharedPointer<CView> view = mouseDownView;
		mouseDownView = nullptr;
		// The tracked view hears of the cancel while it is still attached.
		view->onMouseCancel ();
	}
	// Children leave before the container does, the reverse of attached. They keep their parent
	// pointer, so attaching the container again brings them back.
	for (const auto& child : snapshot (children))
		if (child->getParentView () == this)
			child->removed (this);
	return CView::removed (parent);
}

} // VSTGUI
