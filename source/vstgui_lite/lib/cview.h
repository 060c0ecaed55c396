// CView: a rectangle of the GUI. Its size (`getViewSize`) is in its parent's coordinates; the
// mouse handlers receive points in the same coordinates. A view is owned by the container it
// was added to (the container takes the reference the view was created with).
//
// Thread contract: UI thread only.
#pragma once

#include "cbuttonstate.h"
#include "crect.h"
#include "sharedpointer.h"
#include "utf8string.h"
#include "vstkeycode.h"
#include <map>
#include <vector>

namespace VSTGUI {

class CBitmap;
class CDrawContext;
class CFrame;
class CViewContainer;

using CViewAttributeID = uint32;
// An IController* owned by the view (see icontroller.h).
constexpr CViewAttributeID kCViewControllerAttribute = 0x69637472; // 'ictr'
// The tooltip text, a NUL-terminated UTF-8 string.
constexpr CViewAttributeID kCViewTooltipAttribute = 0x63767474; // 'cvtt'

// Autosize flags: which edges keep their distance to the same edge of the parent when the
// parent's content size changes (left and right together stretch the view).
enum CViewAutosizing : int32
{
	kAutosizeNone = 0,
	kAutosizeLeft = 1 << 0,
	kAutosizeTop = 1 << 1,
	kAutosizeRight = 1 << 2,
	kAutosizeBottom = 1 << 3,
	kAutosizeColumn = 1 << 4, // kept for descriptions; no effect here
	kAutosizeRow = 1 << 5,    // kept for descriptions; no effect here
	kAutosizeAll = kAutosizeLeft | kAutosizeTop | kAutosizeRight | kAutosizeBottom,
};

class CView : public CBaseObject
{
public:
	explicit CView (const CRect& size);
	// Copies the properties, bitmaps (remembered) and attributes, not the parent; a controller
	// attribute is not copied (it belongs to the original view).
	CView (const CView& view);
	~CView () noexcept override;
	CView& operator= (const CView&) = delete;

	// --- drawing
	// Draws the background bitmap over the view rectangle, then setDirty (false).
	virtual void draw (CDrawContext* context);
	// `updateRect` is in the parent's coordinates and already the clip; calls draw.
	virtual void drawRect (CDrawContext* context, const CRect& updateRect);
	virtual bool checkUpdate (const CRect& updateRect) const
	{
		return updateRect.rectOverlap (size);
	}
	virtual void setDirty (bool state = true) { dirty = state; }
	virtual bool isDirty () const { return dirty; }
	// setDirty (false), then the view rectangle is redrawn at the frame's next idle.
	virtual void invalid ();
	// `rect` in the parent's coordinates is redrawn at the next idle.
	virtual void invalidRect (const CRect& rect);

	// --- mouse (points in the parent's coordinates; the point may be changed in place)
	virtual CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons);
	// Tracking was aborted (the view left the frame, Escape, the platform took the mouse).
	virtual CMouseEventResult onMouseCancel ();
	virtual CMouseEventResult onMouseEntered (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseExited (CPoint& where, const CButtonState& buttons);
	// Vertical wheel; true when handled.
	virtual bool onWheel (const CPoint& where, const float& distance, const CButtonState& buttons);
	// Either axis; by default the vertical axis goes to the overload above.
	virtual bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	                      const CButtonState& buttons);
	// Asked by the container before onMouseDown when a modifier key or the right button is held;
	// true consumes the click (answered handled, no tracking). Controls ask their listener here.
	virtual bool handlesModifierClick (const CButtonState& /*buttons*/) { return false; }
	// True when the point (parent coordinates) lies in the mouseable area.
	virtual bool hitTest (const CPoint& where, const CButtonState& buttons = CButtonState (-1));
	void setMouseEnabled (bool state) { mouseEnabled = state; }
	bool getMouseEnabled () const noexcept { return mouseEnabled; }
	// The area that answers hitTest; follows the view size unless set to something else.
	void setMouseableArea (const CRect& rect) { mouseableArea = rect; }
	const CRect& getMouseableArea () const noexcept { return mouseableArea; }

	// --- keys (-1: not handled)
	virtual int32 onKeyDown (VstKeyCode& keyCode);
	virtual int32 onKeyUp (VstKeyCode& keyCode);

	// --- focus
	virtual void takeFocus () {}
	virtual void looseFocus () {}
	void setWantsFocus (bool state) { wantsFocusFlag = state; }
	bool wantsFocus () const noexcept { return wantsFocusFlag; }

	// --- idle: views that want idle get onIdle from every CFrame::idle while attached.
	virtual void onIdle () {}
	void setWantsIdle (bool state);
	bool wantsIdle () const noexcept { return wantsIdleFlag; }

	// --- size
	const CRect& getViewSize () const noexcept { return size; }
	// With `invalid` the old and the new rectangle are redrawn.
	virtual void setViewSize (const CRect& rect, bool invalid = true);
	CCoord getWidth () const noexcept { return size.getWidth (); }
	CCoord getHeight () const noexcept { return size.getHeight (); }
	// The part of the view rectangle its ancestors do not clip away (parent coordinates).
	virtual CRect getVisibleViewSize () const;
	virtual bool sizeToFit () { return false; }
	int32 getAutosizeFlags () const noexcept { return autosizeFlags; }
	void setAutosizeFlags (int32 flags) noexcept { autosizeFlags = flags; }

	// --- coordinates
	// A point in frame pixels into the coordinates of this view's size (its parent's content
	// coordinates), through every ancestor and the frame transform.
	virtual CPoint& frameToLocal (CPoint& point) const;
	virtual CPoint& localToFrame (CPoint& point) const;

	// --- visibility
	virtual void setVisible (bool state);
	// The visible flag is set and the alpha value is above 0.
	bool isVisible () const noexcept { return visibleFlag && alphaValue > 0.f; }
	bool hasVisibleFlag () const noexcept { return visibleFlag; }
	// Opacity 0..1 of the view and its children.
	virtual void setAlphaValue (float alpha);
	float getAlphaValue () const noexcept { return alphaValue; }
	// A transparent view draws no background colour and lets clicks through to views below.
	virtual void setTransparency (bool state);
	bool getTransparency () const noexcept { return transparent; }

	// --- background bitmaps (remembered)
	virtual void setBackground (CBitmap* background);
	CBitmap* getBackground () const noexcept { return background; }
	virtual void setDisabledBackground (CBitmap* background);
	CBitmap* getDisabledBackground () const noexcept { return disabledBackground; }
	// The bitmap to draw: the disabled one while the mouse is disabled and one is set.
	CBitmap* getDrawBackground () const noexcept;

	// --- tree
	CView* getParentView () const noexcept { return parentView; }
	// The frame while attached, else null.
	CFrame* getFrame () const noexcept { return parentFrame; }
	bool isAttached () const noexcept { return attachedFlag; }
	// Called when the view enters / leaves a frame (through its container); false when it
	// already was / was not attached.
	virtual bool attached (CView* parent);
	virtual bool removed (CView* parent);
	virtual CViewContainer* asViewContainer () { return nullptr; }
	virtual const CViewContainer* asViewContainer () const { return nullptr; }

	// --- attributes: byte buffers by id. The controller attribute is owned (see icontroller.h):
	// replacing it releases the old controller, removeAttribute hands it back to the caller.
	bool setAttribute (CViewAttributeID id, uint32 inSize, const void* inData);
	bool getAttributeSize (CViewAttributeID id, uint32& outSize) const;
	bool getAttribute (CViewAttributeID id, uint32 inSize, void* outData, uint32& outSize) const;
	bool removeAttribute (CViewAttributeID id);
	template <class T>
	bool setAttribute (CViewAttributeID id, const T& value)
	{
		return setAttribute (id, sizeof (T), &value);
	}
	template <class T>
	bool getAttribute (CViewAttributeID id, T& value) const
	{
		uint32 outSize = 0;
		return getAttribute (id, sizeof (T), &value, outSize) && outSize == sizeof (T);
	}

	// Tooltips are stored for the platform layer; nothing shows them headless.
	void setTooltipText (UTF8StringPtr text);
	UTF8String getTooltipText () const;

	CBaseObject* newCopy () const override { return new CView (*this); }

protected:
	friend class CViewContainer;
	void setParentView (CView* parent) noexcept { parentView = parent; }
	void deleteControllerAttribute ();

	CRect size;
	CRect mouseableArea;

private:
	CView* parentView {nullptr};
	CFrame* parentFrame {nullptr};
	CBitmap* background {nullptr};
	CBitmap* disabledBackground {nullptr};
	std::map<CViewAttributeID, std::vector<uint8>> attributes;
	float alphaValue {1.f};
	int32 autosizeFlags {kAutosizeNone};
	bool dirty {false};
	bool mouseEnabled {true};
	bool visibleFlag {true};
	bool transparent {false};
	bool wantsFocusFlag {false};
	bool wantsIdleFlag {false};
	bool attachedFlag {false};
	friend class CFrame;
};

} // VSTGUI
