/*
 * Holds the state of one rectangle in the view tree and sends its requests upwards: redraws go to
 * the parent, and point conversion climbs from parent to parent. Several setters return early when
 * nothing changes, then either ask for a redraw at once or just set the dirty flag, which a
 * container later turns into a redraw. Redraw requests get through only between attached and
 * removed. Attributes share one map of byte buffers, in which the controller entry is special
 * because the view releases it on replacement and on destruction.
 */
#include "cview.h"
#include "cbitmap.h"
#include "cdrawcontext.h"
#include "cframe.h"
#include "cviewcontainer.h"
#include "icontroller.h"
#include <cstring>

namespace VSTGUI {

// The mouseable area starts equal to the size, which is what makes setViewSize keep the two
// identical later.
CView::CView (const CRect& size) : size (size), mouseableArea (size) {}

CView::CView (const CView& view)
: CBaseObject (view)
, size (view.size)
, mouseableArea (view.mouseableArea)
, attributes (view.attributes)
, alphaValue (view.alphaValue)
, autosizeFlags (view.autosizeFlags)
, mouseEnabled (view.mouseEnabled)
, visibleFlag (view.visibleFlag)
, transparent (view.transparent)
, wantsFocusFlag (view.wantsFocusFlag)
, wantsIdleFlag (view.wantsIdleFlag)
{
	// The map was copied with the raw controller pointer in it; left there, both views would
	// release the same controller.
	attributes.erase (kCViewControllerAttribute);
	// The bitmap pointers start as null here, so going through the setters gives the copy its own
	// references, matching the forget calls in the destructor.
	setBackground (view.background);
	setDisabledBackground (view.disabledBackground);
	// The bitmap setters may have marked the new view dirty.
	dirty = false;
}

CView::~CView () noexcept
{
	deleteControllerAttribute ();
	if (background)
		background->forget ();
	if (disabledBackground)
		disabledBackground->forget ();
}

void CView::deleteControllerAttribute ()
{
	IController* controller = nullptr;
	if (!getAttribute (kCViewControllerAttribute, controller))
		return;
	// The entry goes before the controller does, so code run by the controller's destruction no
	// longer finds it through this view.
	attributes.erase (kCViewControllerAttribute);
	if (!controller)
		return;
	// A reference-counted controller may have other holders, so the view gives up just its own
	// reference; a plain one is deleted outright.
	if (auto object = dynamic_cast<CBaseObject*> (controller))
		object->forget ();
	else
		delete controller;
}

//------------------------------------------------------------------------
void CView::draw (CDrawContext* context)
{
	if (auto bitmap = getDrawBackground ())
		bitmap->draw (context, size);
	setDirty (false);
}

void CView::drawRect (CDrawContext* context, const CRect&) { draw (context); }

void CView::invalid ()
{
	// The redraw requested below covers a pending dirty mark, so invalidateDirtyViews need not ask
	// again.
	setDirty (false);
	if (isVisible ())
		invalidRect (size);
}

void CView::invalidRect (const CRect& rect)
{
	// The parent's override converts the rectangle into its own parent's coordinates, and so on up
	// the tree.
	if (attachedFlag && parentView)
		parentView->invalidRect (rect);
}

//------------------------------------------------------------------------
CMouseEventResult CView::onMouseDown (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseUp (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseMoved (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseCancel () { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseEntered (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseExited (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }

bool CView::onWheel (const CPoint&, const float&, const CButtonState&) { return false; }

bool CView::onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                     const CButtonState& buttons)
{
	if (axis == kMouseWheelAxisY)
		return onWheel (where, distance, buttons);
	return false;
}

bool CView::hitTest (const CPoint& where, const CButtonState&) { return mouseableArea.pointInside (where); }

int32 CView::onKeyDown (VstKeyCode&) { return -1; }
int32 CView::onKeyUp (VstKeyCode&) { return -1; }

void CView::setWantsIdle (bool state)
{
	// While detached only the flag changes; attached reads it later and registers the view with
	// the frame.
	if (wantsIdleFlag == state)
		return;
	wantsIdleFlag = state;
	if (attachedFlag && parentFrame)
	{
		if (state)
			parentFrame->addIdleView (this);
		else
			parentFrame->removeIdleView (this);
	}
}

//------------------------------------------------------------------------
void CView::setViewSize (const CRect& rect, bool invalidate)
{
	if (rect == size)
		return;
	// The old rectangle has to be requested before size changes, or the place the view leaves
	// would not be repainted.
	if (invalidate)
		invalid ();
	// A custom area keeps its extent and only follows the origin. With size (0, 0, 100, 50) and
	// area (10, 10, 30, 30), moving to (20, 5, 120, 55) gives the area (30, 15, 50, 35).
	if (mouseableArea == size)
		mouseableArea = rect;
	else
		mouseableArea.offset (rect.left - size.left, rect.top - size.top);
	size = rect;
	if (invalidate)
		invalid ();
}

CRect CView::getVisibleViewSize () const
{
	CRect visible (size);
	if (auto parent = parentView ? parentView->asViewContainer () : nullptr)
	{
		// The parent's visible part is in the coordinates of the parent's own size, so the inverse
		// content transform is needed before intersecting. A parent at (100, 0, 200, 100), fully
		// visible and untransformed, becomes (0, 0, 100, 100), which cuts a child at (50, 0, 150,
		// 20) to (50, 0, 100, 20).
		CRect parentVisible = parent->getVisibleViewSize ();
		parent->getContentTransform ().inverse ().transform (parentVisible);
		visible.bound (parentVisible);
	}
	return visible;
}

CPoint& CView::frameToLocal (CPoint& point) const
{
	if (parentView)
		return parentView->frameToLocal (point);
	return point;
}

CPoint& CView::localToFrame (CPoint& point) const
{
	if (parentView)
		return parentView->localToFrame (point);
	return point;
}

//------------------------------------------------------------------------
void CView::setVisible (bool state)
{
	if (visibleFlag == state)
		return;
	if (!state)
		invalidRect (size);
	visibleFlag = state;
	if (state)
		invalidRect (size);
}

void CView::setAlphaValue (float alpha)
{
	if (alphaValue == alpha)
		return;
	alphaValue = alpha;
	if (visibleFlag)
		invalidRect (size);
}

void CView::setTransparency (bool state)
{
	// Only marks the view; the repaint waits for the next invalidateDirtyViews walk.
	if (transparent == state)
		return;
	transparent = state;
	setDirty (true);
}

void CView::setBackground (CBitmap* bitmap)
{
	if (replaceRemembered (background, bitmap))
		setDirty (true);
}

void CView::setDisabledBackground (CBitmap* bitmap)
{
	if (replaceRemembered (disabledBackground, bitmap))
		setDirty (true);
}

CBitmap* CView::getDrawBackground () const noexcept
{
	if (!mouseEnabled && disabledBackground)
		return disabledBackground;
	return background;
}

//------------------------------------------------------------------------
bool CView::attached (CView* parent)
{
	if (attachedFlag || !parent)
		return false;
	parentView = parent;
	parentFrame = parent->getFrame ();
	// Set before the frame is told, so code called from onViewAdded already sees an attached view
	// with its frame.
	attachedFlag = true;
	if (parentFrame)
	{
		if (wantsIdleFlag)
			parentFrame->addIdleView (this);
		parentFrame->onViewAdded (this);
	}
	return true;
}

bool CView::removed (CView*)
{
	if (!attachedFlag)
		return false;
	// The frame is told while getFrame still answers. parentView stays set, so a detached subtree
	// keeps its structure; removeView clears it for the view that was taken out.
	if (parentFrame)
		parentFrame->onViewRemoved (this);
	parentFrame = nullptr;
	attachedFlag = false;
	return true;
}

//------------------------------------------------------------------------
bool CView::setAttribute (CViewAttributeID id, uint32 inSize, const void* inData)
{
	if (inSize > 0 && !inData)
		return false;
	if (id == kCViewControllerAttribute)
	{
		// Replacing the controller releases the one the view owned.
		IController* current = nullptr;
		IController* next = nullptr;
		if (inSize == sizeof (next))
			std::memcpy (&next, inData, sizeof (next));
		// Setting the same pointer again must not release the controller that is about to be
		// stored.
		if (getAttribute (kCViewControllerAttribute, current) && current != next)
			deleteControllerAttribute ();
	}
	auto& buffer = attributes[id];
	buffer.resize (inSize);
	if (inSize > 0)
		std::memcpy (buffer.data (), inData, inSize);
	return true;
}

bool CView::getAttributeSize (CViewAttributeID id, uint32& outSize) const
{
	auto it = attributes.find (id);
	if (it == attributes.end ())
		return false;
	outSize = static_cast<uint32> (it->second.size ());
	return true;
}

bool CView::getAttribute (CViewAttributeID id, uint32 inSize, void* outData, uint32& outSize) const
{
	auto it = attributes.find (id);
	// A value too big for the caller's buffer fails instead of being cut. A smaller one succeeds
	// with its real size in outSize: 4 stored bytes read into 8 give 4, which the typed overload
	// then rejects.
	if (it == attributes.end () || it->second.size () > inSize || !outData)
		return false;
	outSize = static_cast<uint32> (it->second.size ());
	if (outSize > 0)
		std::memcpy (outData, it->second.data (), outSize);
	return true;
}

bool CView::removeAttribute (CViewAttributeID id) { return attributes.erase (id) > 0; }

void CView::setTooltipText (UTF8StringPtr text)
{
	if (!text || !*text)
	{
		removeAttribute (kCViewTooltipAttribute);
		return;
	}
	// The terminating NUL is stored too ("Hi" takes 3 bytes), because getTooltipText reads the
	// buffer as a C string without passing a length.
	setAttribute (kCViewTooltipAttribute, static_cast<uint32> (std::strlen (text) + 1), text);
}

UTF8String CView::getTooltipText () const
{
	auto it = attributes.find (kCViewTooltipAttribute);
	if (it == attributes.end () || it->second.empty ())
		return {};
	return UTF8String (reinterpret_cast<const char*> (it->second.data ()));
}

//------------------------------------------------------------------------
IController* getViewController (const CView* view, bool deep)
{
	// A shallow search ends after one round because the step sets view to null.
	for (; view; view = deep ? view->getParentView () : nullptr)
	{
		IController* controller = nullptr;
		// A stored null pointer counts as no controller, so a deep search goes on to the parent.
		if (view->getAttribute (kCViewControllerAttribute, controller) && controller)
			return controller;
	}
	return nullptr;
}

} // VSTGUI
