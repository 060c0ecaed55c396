// Observers a frame calls before its views: mouse observers, keyboard hooks, and the observer
// of views added to and removed from the frame.
//
// Thread contract: UI thread only; the frame calls every observer from its platform entry points.
#pragma once

#include "cbuttonstate.h"
#include "cpoint.h"
#include "vstkeycode.h"

namespace VSTGUI {

class CFrame;
class CView;

class IMouseObserver
{
public:
	virtual ~IMouseObserver () = default;
	// The mouse entered or left the view under it (the deepest mouse-enabled view).
	virtual void onMouseEntered (CView* view, CFrame* frame) = 0;
	virtual void onMouseExited (CView* view, CFrame* frame) = 0;
	// Called with the point in frame pixels before any view sees the event; any result other
	// than kMouseEventNotHandled ends the event there.
	virtual CMouseEventResult onMouseMoved (CFrame* frame, const CPoint& where,
	                                        const CButtonState& buttons) = 0;
	virtual CMouseEventResult onMouseDown (CFrame* frame, const CPoint& where,
	                                       const CButtonState& buttons) = 0;
};

class IKeyboardHook
{
public:
	virtual ~IKeyboardHook () = default;
	// -1: not handled, the key goes on; anything else ends the event.
	virtual int32 onKeyDown (const VstKeyCode& code, CFrame* frame) = 0;
	virtual int32 onKeyUp (const VstKeyCode& code, CFrame* frame) = 0;
};

class IViewAddedRemovedObserver
{
public:
	virtual ~IViewAddedRemovedObserver () = default;
	// Told of every view that enters or leaves the frame, descendants of containers included
	// (a container before its children when added, after them when removed).
	virtual void onViewAdded (CFrame* frame, CView* view) = 0;
	virtual void onViewRemoved (CFrame* frame, CView* view) = 0;
};

} // VSTGUI
