#include "cframe.h"
#include "cbitmap.h"
#include "cdrawcontext.h"
#include "platform/cairo/framerenderer.h"
#include "platform/iplatformframe.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

// Whole pixels covering `extent`, within what an image can have (a size that is no number is 0).
int pixels (CCoord extent)
{
	// Written as a negated comparison because a NaN fails every comparison and so lands here too.
	if (!(extent > 0.))
		return 0;
	constexpr double kMax = Platform::FrameRenderer::kMaxImageSide;
	// The limit is applied before the conversion, since casting a double too large for int is
	// undefined. An extent of 100.2 gives 101, so the partly covered last pixel has room.
	return static_cast<int> (std::ceil (std::min (extent, kMax)));
}

// The overlay's content coordinates are frame pixels: no origin offset, no frame transform.
class OverlayLayer : public CViewContainer
{
public:
	// Autosizing is off because the frame sets the overlay's size itself in surfaceSizeChanged ().
	OverlayLayer (CFrame& frame, const CRect& size) : CViewContainer (size), frame (frame)
	{
		setTransparency (true);
		setAutosizingEnabled (false);
	}

	CGraphicsTransform getContentTransform () const override { return {}; }
	CPoint& frameToLocal (CPoint& point) const override { return point; }
	CPoint& localToFrame (CPoint& point) const override { return point; }
	// Goes straight to the renderer rather than through CFrame::invalidRect (), which would apply
	// the frame's transform to a rectangle that is already in frame pixels.
	void invalidRect (const CRect& rect) override
	{
		if (auto renderer = frame.getRenderer ())
			renderer->invalidate (rect);
	}
	void invalid () override
	{
		setDirty (false);
		invalidRect (getViewSize ());
	}

private:
	CFrame& frame;
};

// Calls `call` for every entry of `list` as it is now that is still registered when its turn
// comes (an observer may unregister, and destroy, others while it is called); stops when `call`
// answers true and answers that.
template <class T, class Call>
bool forEachRegistered (const std::vector<T*>& list, Call&& call)
{
	// The copy keeps the iteration valid while the live list changes; the search in the live list
	// comes before the call, so a removed entry's pointer is not used. Entries added meanwhile
	// wait for the next round.
	const auto snapshot = list;
	for (auto entry : snapshot)
		if (std::find (list.begin (), list.end (), entry) != list.end () && call (entry))
			return true;
	return false;
}

// Adds `entry` unless it is null or in the list already.
template <class T>
void addOnce (std::vector<T*>& list, T* entry)
{
	if (entry && std::find (list.begin (), list.end (), entry) == list.end ())
		list.push_back (entry);
}

// Does nothing when the entry is not in the list, so unregistering twice is harmless.
template <class T>
void removeFrom (std::vector<T*>& list, T* entry)
{
	list.erase (std::remove (list.begin (), list.end (), entry), list.end ());
}

// A point in frame pixels in the coordinates of `view`'s parent, where the view's own mouse
// handlers take it.
CPoint inParentOf (const CView& view, const CPoint& where)
{
	// For a direct child of a frame scaled by 2, frame pixel (100, 50) becomes (50, 25). A view
	// without a parent gets the point unchanged.
	CPoint p (where);
	if (auto parent = view.getParentView ())
		parent->frameToLocal (p);
	return p;
}

} // namespace

CFrame::CFrame (const CRect& size, VSTGUIEditorInterface* editor)
: CViewContainer (size)
, editor (editor)
, renderer (std::make_unique<Platform::FrameRenderer> (pixels (size.getWidth ()),
                                                       pixels (size.getHeight ())))
{
	// The frame is the root of its tree: attached to itself from the start.
	parentFrame = this;
	// Has to be set up before the overlay is attached below. The overlay is held by its own
	// pointer and not added as a child, so the frame's child drawing and hit testing do not
	// include it.
	attachedFlag = true;
	overlay = new OverlayLayer (*this, CRect (0, 0, size.getWidth (), size.getHeight ()));
	overlay->attached (this);
}

CFrame::~CFrame () noexcept
{
	if (overlay)
	{
		overlay->forget ();
		overlay = nullptr;
	}
}

void CFrame::beforeDelete ()
{
	// Set first, so that handlers called during the teardown cannot start new input, idle work or
	// overlays through this frame.
	tearingDown = true;
	SharedPointer<CFrame> keep (this);
	// The press is cancelled while the views are still in the tree, so that the pressed view can
	// still be told.
	platformOnMouseCancel ();
	if (overlay)
	{
		overlay->removeAll (true);
		overlay->removed (this);
	}
	removeAll (true);
	focusView = nullptr;
	mouseOverView = nullptr;
	idleViews.clear ();
	platformFrame.reset ();
	CViewContainer::beforeDelete ();
}

//------------------------------------------------------------------------
bool CFrame::open (void* parent, const PlatformType& platformType, IPlatformFrameConfig* config)
{
	// A frame can be opened once; a further call fails and leaves the existing window alone.
	if (platformFrame)
		return false;
	platformFrame = Platform::createPlatformFrame (*this, parent, platformType, config);
	if (!platformFrame)
		return false;
	platformFrame->setSize (renderer->getWidth (), renderer->getHeight ());
	// Marks the whole surface so that the next idle () paints and presents a full first image.
	invalid ();
	return true;
}

PlatformType CFrame::getPlatformType () const
{
	return platformFrame ? platformFrame->getPlatformType () : PlatformType::kOffscreen;
}

int32 CFrame::getKnobMode () const { return editor ? editor->getKnobMode () : kCircularMode; }

//------------------------------------------------------------------------
bool CFrame::setSize (CCoord width, CCoord height)
{
	const CRect oldSize (getViewSize ());
	CRect newSize (oldSize.left, oldSize.top, oldSize.left + width, oldSize.top + height);
	if (newSize == oldSize)
		return true;
	// The editor is asked before anything changes; if it refuses, the old size stays and the
	// caller gets false. An unchanged size succeeds without asking.
	if (editor && !editor->beforeSizeChange (newSize, oldSize))
		return false;
	setViewSize (newSize, true);
	return true;
}

void CFrame::setViewSize (const CRect& rect, bool invalidate)
{
	if (rect == getViewSize ())
		return;
	// Invalidation is held back here because the renderer still has its old size. It follows once
	// the surface has been resized, so that the new area is covered too.
	CViewContainer::setViewSize (rect, false);
	surfaceSizeChanged ();
	if (invalidate)
		invalid ();
}

void CFrame::surfaceSizeChanged ()
{
	const int w = pixels (getWidth ());
	const int h = pixels (getHeight ());
	renderer->resize (w, h);
	if (overlay)
		overlay->setViewSize (CRect (0, 0, getWidth (), getHeight ()), false);
	// The window gets the size reported by the renderer, which is in whole pixels, while the
	// overlay keeps the exact view size.
	if (platformFrame)
		platformFrame->setSize (renderer->getWidth (), renderer->getHeight ());
}

CGraphicsTransform CFrame::getContentTransform () const { return getTransform (); }

// Undoes the frame's transform only; the origin of the view rectangle is not subtracted.
CPoint& CFrame::frameToLocal (CPoint& point) const { return getTransform ().inverse ().transform (point); }

CPoint& CFrame::localToFrame (CPoint& point) const { return getTransform ().transform (point); }

CRect CFrame::getVisibleViewSize () const { return CRect (0, 0, getWidth (), getHeight ()); }

//------------------------------------------------------------------------
void CFrame::invalid ()
{
	// Everything is about to be redrawn, so a pending dirty mark would only cause a second full
	// pass in idle ().
	setDirty (false);
	renderer->invalidateAll ();
}

void CFrame::invalidRect (const CRect& rect)
{
	if (!isVisible ())
		return;
	CRect r (rect);
	// The rectangle arrives in content coordinates: under a scale of 2, (10, 10, 20, 20) marks
	// (20, 20, 40, 40) in the image.
	getTransform ().transform (r);
	renderer->invalidate (r);
}

void CFrame::idle ()
{
	if (tearingDown)
		return;
	SharedPointer<CFrame> keep (this);
	// Works on a copy, as onIdle () may add or remove idle views. The check against the live list
	// skips views removed by an earlier one, and the reference keeps the current view alive during
	// its own call.
	auto views = idleViews;
	for (auto view : views)
	{
		if (std::find (idleViews.begin (), idleViews.end (), view) == idleViews.end ())
			continue;
		SharedPointer<CView> keepView (view);
		view->onIdle ();
	}
	// Dirty marks are gathered after the idle handlers and before the flush, so a change made in
	// onIdle () is drawn in this same pass.
	if (isDirty ())
		invalid ();
	invalidateDirtyViews ();
	if (overlay)
		overlay->invalidateDirtyViews ();
	auto drawn = renderer->flush ([this] (CDrawContext& context, const CRect& rect) {
		drawRect (&context, rect);
	});
	// Only the areas really drawn are presented; if nothing changed, the window is not touched.
	if (!drawn.empty () && platformFrame)
		platformFrame->present (renderer->getImage (), drawn);
}

// Paints from back to front: background colour, bitmap, children, focus ring, overlay. The update
// rectangle is in frame pixels and is cut to the frame first; an empty remainder returns before
// the state is saved, which keeps save and restore paired.
void CFrame::drawRect (CDrawContext* context, const CRect& updateRect)
{
	const CRect pixelsRect (0, 0, getWidth (), getHeight ());
	CRect clip (updateRect);
	clip.bound (pixelsRect);
	if (clip.isEmpty ())
		return;
	context->saveGlobalState ();
	context->setClipRect (clip);
	if (!getTransparency ())
	{
		context->setFillColor (getBackgroundColor ());
		context->setDrawMode (kAliasing);
		context->drawRect (pixelsRect, kDrawFilled);
	}
	if (auto bitmap = getDrawBackground ())
		bitmap->draw (context, pixelsRect);
	{
		// The transform applies to this block only, since the ring and the overlay are drawn in
		// frame pixels. The update area goes through the inverse so that children can compare it
		// with their own coordinates.
		CDrawContext::Transform t (*context, getTransform ());
		CRect localUpdate (clip);
		getTransform ().inverse ().transform (localUpdate);
		drawChildren (context, localUpdate);
	}
	if (focusDrawing)
		drawFocusRing (context);
	if (overlay && overlay->getNbViews () > 0)
		overlay->drawChildren (context, clip);
	context->restoreGlobalState ();
	setDirty (false);
}

void CFrame::drawFocusRing (CDrawContext* context)
{
	// A ring marks the views that take part in the focus; one given the focus for its keys alone
	// (the designer's canvas) has none.
	if (!focusView || !focusView->isVisible () || !focusView->wantsFocus () || focusWidth <= 0.)
		return;
	CRect r (focusView->getViewSize ());
	CPoint topLeft = r.getTopLeft ();
	CPoint bottomRight = r.getBottomRight ();
	focusView->localToFrame (topLeft);
	focusView->localToFrame (bottomRight);
	r = CRect (topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
	r.normalize ();
	r.extend (focusWidth, focusWidth);
	context->saveGlobalState ();
	context->setDrawMode (kAliasing);
	context->setFrameColor (focusColor);
	context->setLineWidth (focusWidth);
	context->drawRect (r, kDrawStroked);
	context->restoreGlobalState ();
}

//------------------------------------------------------------------------
void CFrame::registerMouseObserver (IMouseObserver* observer) { addOnce (mouseObservers, observer); }

void CFrame::unregisterMouseObserver (IMouseObserver* observer) { removeFrom (mouseObservers, observer); }

void CFrame::registerKeyboardHook (IKeyboardHook* hook) { addOnce (keyboardHooks, hook); }

void CFrame::unregisterKeyboardHook (IKeyboardHook* hook) { removeFrom (keyboardHooks, hook); }

//------------------------------------------------------------------------
void CFrame::setFocusView (CView* view)
{
	// Views that are not attached to this frame are refused; null is accepted and clears the
	// focus.
	if (view == focusView || (view && view->getFrame () != this))
		return;
	CView* old = focusView;
	// Switched before either view is notified, so code run from looseFocus () already finds the
	// new focus view.
	focusView = view;
	if (old)
	{
		old->looseFocus ();
		if (focusDrawing)
			invalid ();
	}
	if (view)
	{
		view->takeFocus ();
		if (focusDrawing)
			invalid ();
	}
}

void CFrame::setFocusDrawingEnabled (bool state)
{
	if (focusDrawing == state)
		return;
	focusDrawing = state;
	invalid ();
}

void CFrame::setFocusColor (const CColor& color)
{
	if (focusColor == color)
		return;
	focusColor = color;
	if (focusDrawing)
		invalid ();
}

void CFrame::setFocusWidth (CCoord width)
{
	if (focusWidth == width)
		return;
	focusWidth = width;
	if (focusDrawing)
		invalid ();
}

void CFrame::enableTooltips (bool state, uint32 delayTimeInMs)
{
	tooltips = state;
	tooltipDelay = delayTimeInMs;
}

//------------------------------------------------------------------------
bool CFrame::addOverlayView (CView* view)
{
	// Refused during teardown, when the overlay is being emptied.
	return overlay && !tearingDown && overlay->addView (view);
}

bool CFrame::removeOverlayView (CView* view, bool withForget)
{
	return overlay && overlay->removeView (view, withForget);
}

bool CFrame::hasOverlayViews () const noexcept { return overlay && overlay->getNbViews () > 0; }

// True for a press held in either tree, since one that began in the frame can outlast the opening
// of an overlay.
bool CFrame::isTrackingMouse () const noexcept
{
	return getMouseDownView () != nullptr || (overlay && overlay->getMouseDownView () != nullptr);
}

//------------------------------------------------------------------------
void CFrame::onViewAdded (CView* view)
{
	if (viewObserver && view != overlay)
		viewObserver->onViewAdded (this, view);
}

// Drops the plain pointers to a view that leaves the tree, which would otherwise dangle. The view
// gets no looseFocus () or onMouseExited () from here.
void CFrame::onViewRemoved (CView* view)
{
	if (view == focusView)
		focusView = nullptr;
	if (view == mouseOverView)
		mouseOverView = nullptr;
	removeIdleView (view);
	if (viewObserver && view != overlay)
		viewObserver->onViewRemoved (this, view);
}

void CFrame::addIdleView (CView* view) { addOnce (idleViews, view); }

void CFrame::removeIdleView (CView* view) { removeFrom (idleViews, view); }

//------------------------------------------------------------------------
void CFrame::updateMouseOverView (const CPoint& where, const CButtonState& buttons)
{
	CView* view = nullptr;
	// With an overlay open only its views can be hovered, so a miss there also ends the hover of a
	// view underneath.
	if (hasOverlayViews ())
		view = overlay->getViewAt (where, kGetViewDeep | kGetViewMouseEnabled);
	else
		view = getViewAt (where, kGetViewDeep | kGetViewMouseEnabled);
	if (view == mouseOverView)
		return;
	SharedPointer<CFrame> keep (this);
	leaveMouseOverView (where, buttons);
	if (view && view->getFrame () == this)
	{
		mouseOverView = view;
		SharedPointer<CView> keepView (view);
		CPoint p = inParentOf (*view, where);
		view->onMouseEntered (p, buttons);
		forEachRegistered (mouseObservers, [&] (IMouseObserver* observer) {
			observer->onMouseEntered (view, this);
			return false;
		});
	}
}

void CFrame::leaveMouseOverView (const CPoint& where, const CButtonState& buttons)
{
	auto old = SharedPointer<CView> (mouseOverView);
	if (!old)
		return;
	// Cleared before the handlers run, so a nested call finds nothing to leave and the exit is
	// sent once. The local reference keeps the view alive until the observers have been told.
	mouseOverView = nullptr;
	CPoint p = inParentOf (*old, where);
	old->onMouseExited (p, buttons);
	forEachRegistered (mouseObservers, [&] (IMouseObserver* observer) {
		observer->onMouseExited (old, this);
		return false;
	});
}

CMouseEventResult CFrame::platformOnMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (tearingDown)
		return kMouseEventNotHandled;
	SharedPointer<CFrame> keep (this);
	mouseLocation = where;
	mouseButtons = buttons;
	// A second button during a press belongs to that press.
	if (isTrackingMouse ())
		return kMouseEventHandled;
	if (hasOverlayViews ())
	{
		CPoint p (where);
		return overlay->onMouseDown (p, buttons);
	}
	CMouseEventResult observed = kMouseEventNotHandled;
	// An observer that returns a result other than not handled or not implemented takes the press,
	// and the views do not see it.
	if (forEachRegistered (mouseObservers, [&] (IMouseObserver* observer) {
		    observed = observer->onMouseDown (this, where, buttons);
		    return observed != kMouseEventNotHandled && observed != kMouseEventNotImplemented;
	    }))
		return observed;
	CPoint p (where);
	return CViewContainer::onMouseDown (p, buttons);
}

CMouseEventResult CFrame::platformOnMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (tearingDown)
		return kMouseEventNotHandled;
	SharedPointer<CFrame> keep (this);
	mouseLocation = where;
	mouseButtons = buttons;
	// A press in the overlay comes first and receives its moves wherever the mouse is.
	if (overlay && overlay->getMouseDownView ())
	{
		CPoint p (where);
		return overlay->onMouseMoved (p, buttons);
	}
	if (!hasOverlayViews ())
	{
		CMouseEventResult observed = kMouseEventNotHandled;
		if (forEachRegistered (mouseObservers, [&] (IMouseObserver* observer) {
			    observed = observer->onMouseMoved (this, where, buttons);
			    return observed != kMouseEventNotHandled && observed != kMouseEventNotImplemented;
		    }))
			return observed;
	}
	// Checked even with an overlay open, so a press begun before it opened still gets its moves.
	// The hover view stays as it is during a press.
	if (getMouseDownView ())
	{
		CPoint p (where);
		return CViewContainer::onMouseMoved (p, buttons);
	}
	updateMouseOverView (where, buttons);
	// Moves with a button held belong to a tracked press; without one they go nowhere. Moves
	// without buttons reach the view under the mouse (hover).
	if (buttons & CButtonState::kMouseButtons)
		return kMouseEventNotHandled;
	if (auto view = SharedPointer<CView> (mouseOverView))
	{
		CPoint p = inParentOf (*view, where);
		return view->onMouseMoved (p, buttons);
	}
	return kMouseEventNotHandled;
}

CMouseEventResult CFrame::platformOnMouseUp (CPoint& where, const CButtonState& buttons)
{
	if (tearingDown)
		return kMouseEventNotHandled;
	SharedPointer<CFrame> keep (this);
	mouseLocation = where;
	mouseButtons = buttons;
	CMouseEventResult result = kMouseEventNotHandled;
	CPoint p (where);
	if (overlay && overlay->getMouseDownView ())
		result = overlay->onMouseUp (p, buttons);
	else if (getMouseDownView ())
		result = CViewContainer::onMouseUp (p, buttons);
	// The hover was frozen during the press, so it is brought up to date after the release has
	// been delivered.
	updateMouseOverView (where, buttons);
	return result;
}

CMouseEventResult CFrame::platformOnMouseExited (CPoint& where, const CButtonState& buttons)
{
	SharedPointer<CFrame> keep (this);
	mouseLocation = where;
	// Ends the hover only; a held press stays tracked and can go on receiving moves.
	leaveMouseOverView (where, buttons);
	return kMouseEventHandled;
}

// Does not test tearingDown, because beforeDelete () calls it after setting that flag. Both trees
// are asked; if both hold a press, the answer of the frame's own tree is returned.
CMouseEventResult CFrame::platformOnMouseCancel ()
{
	SharedPointer<CFrame> keep (this);
	CMouseEventResult result = kMouseEventNotHandled;
	if (overlay && overlay->getMouseDownView ())
		result = overlay->onMouseCancel ();
	if (getMouseDownView ())
		result = CViewContainer::onMouseCancel ();
	return result;
}

bool CFrame::platformOnMouseWheel (const CPoint& where, const CMouseWheelAxis& axis,
                                   const float& distance, const CButtonState& buttons)
{
	if (tearingDown)
		return false;
	SharedPointer<CFrame> keep (this);
	mouseLocation = where;
	if (hasOverlayViews ())
		return overlay->onWheel (where, axis, distance, buttons);
	return CViewContainer::onWheel (where, axis, distance, buttons);
}

bool CFrame::platformOnKeyDown (VstKeyCode& keyCode) { return routeKey (keyCode, true); }

bool CFrame::platformOnKeyUp (VstKeyCode& keyCode) { return routeKey (keyCode, false); }

bool CFrame::routeKey (VstKeyCode& keyCode, bool down)
{
	if (tearingDown)
		return false;
	SharedPointer<CFrame> keep (this);
	const auto send = [&] (CView* view) {
		return down ? view->onKeyDown (keyCode) : view->onKeyUp (keyCode);
	};
	if (hasOverlayViews ())
	{
		// Modal: the topmost overlay view (or its focused descendant) gets the key, nothing else.
		CView* top = overlay->getView (overlay->getNbViews () - 1);
		// Held because the key may make the view close itself. The key counts as used whatever the
		// view answers, which keeps it from hooks and the views below.
		SharedPointer<CView> keepTop (top);
		send (top);
		return true;
	}
	if (forEachRegistered (keyboardHooks, [&] (IKeyboardHook* hook) {
		    return (down ? hook->onKeyDown (keyCode, this) : hook->onKeyUp (keyCode, this)) != -1;
	    }))
		return true;
	// Hooks come first, so one that takes Escape prevents this cancel.
	if (down && keyCode.virt == VKEY_ESCAPE && getMouseDownView ())
	{
		platformOnMouseCancel ();
		return true;
	}
	// Offers the key to the focus view and then to each parent until one answers something other
	// than -1, stopping short of the frame itself. The reference keeps a view valid for
	// getParentView () even if its handler removed it.
	for (SharedPointer<CView> view = focusView; view && view != this; view = view->getParentView ())
		if (send (view) != -1)
			return true;
	return false;
}

} // VSTGUI
