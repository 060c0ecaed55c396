// CFrame: the root container of a GUI, bound to a native parent window (or none). The frame's
// size is in frame pixels; its transform (zoom) maps the content coordinates of its children
// to those pixels. All input enters through the platform entry points (platformOn...), which
// the platform backends and the tests call alike with points in frame pixels.
//
// Drawing: invalidated areas collect in a dirty region (pixels). `idle` calls the views that
// want idle, invalidates views that report isDirty, then draws the dirty region into the
// frame's image and hands it to the platform presenter; nothing is drawn when nothing is dirty.
//
// Reference counting: the creator owns the frame's first reference; when the last one is
// forgotten the frame removes every view (the view observer hears of each) and closes its
// platform window.
//
// Thread contract: UI thread only.
#pragma once

#include "ccolor.h"
#include "cviewcontainer.h"
#include "frameobservers.h"
#include "platformtype.h"
#include "vstguieditorinterface.h"
#include <memory>

namespace VSTGUI {

namespace Platform {
class FrameRenderer;
class IPlatformFrame;
} // Platform

// Extra settings a platform backend may take when the frame is opened.
class IPlatformFrameConfig
{
public:
	virtual ~IPlatformFrameConfig () = default;
};

class CFrame : public CViewContainer
{
public:
	CFrame (const CRect& size, VSTGUIEditorInterface* editor);
	~CFrame () noexcept override;

	// Opens the frame in `parent` of the given type. kX11EmbedWindowID: `parent` is the X11 window
	// ID (cast to a pointer) the frame becomes a child window of, on the display DISPLAY names;
	// the window reads its events through the run-loop backend in force (RunLoop::getBackend).
	// Without a backend the window only shows what the frame draws (which then happens only when
	// someone calls idle). An offscreen frame (kOffscreen, or a native parent the platform cannot
	// use: no display, no such window) only draws into its image. False when already open.
	bool open (void* parent, const PlatformType& platformType = PlatformType::kDefaultNative,
	           IPlatformFrameConfig* config = nullptr);
	bool isOpen () const noexcept { return platformFrame != nullptr; }
	// The type of the open platform frame (kOffscreen also for a fallback), else kOffscreen.
	PlatformType getPlatformType () const;

	VSTGUIEditorInterface* getEditor () const noexcept { return editor; }
	// The editor's knob mode (kCircularMode without an editor).
	int32 getKnobMode () const;

	// --- size and zoom
	// Sets the size in pixels after asking the editor (beforeSizeChange); children with
	// autosize flags follow the new content size.
	bool setSize (CCoord width, CCoord height);
	void setViewSize (const CRect& rect, bool invalid = true) override;
	// setTransform sets the zoom of the content (e.g. a scaling by 0.65); children keep their
	// coordinates. The frame's content transform is its transform alone (no origin offset).
	CGraphicsTransform getContentTransform () const override;

	// --- idle and drawing
	void idle ();
	void invalid () override;
	void invalidRect (const CRect& rect) override;
	void drawRect (CDrawContext* context, const CRect& updateRect) override;
	// The renderer that owns the image and the dirty region (internal; tests read pixels).
	Platform::FrameRenderer* getRenderer () const noexcept { return renderer.get (); }
	// The presenter of the open frame, or null (internal; tests reach the native window).
	Platform::IPlatformFrame* getPlatformFrame () const noexcept { return platformFrame.get (); }

	// --- observers (not owned; unregister before they go away)
	void registerMouseObserver (IMouseObserver* observer);
	void unregisterMouseObserver (IMouseObserver* observer);
	void registerKeyboardHook (IKeyboardHook* hook);
	void unregisterKeyboardHook (IKeyboardHook* hook);
	void setViewAddedRemovedObserver (IViewAddedRemovedObserver* observer) { viewObserver = observer; }
	IViewAddedRemovedObserver* getViewAddedRemovedObserver () const noexcept { return viewObserver; }

	// --- focus
	void setFocusView (CView* view);
	CView* getFocusView () const noexcept { return focusView; }
	void setFocusDrawingEnabled (bool state);
	bool focusDrawingEnabled () const noexcept { return focusDrawing; }
	void setFocusColor (const CColor& color);
	const CColor& getFocusColor () const noexcept { return focusColor; }
	void setFocusWidth (CCoord width);
	CCoord getFocusWidth () const noexcept { return focusWidth; }

	// --- tooltips: stored for the platform layer
	void enableTooltips (bool state, uint32 delayTimeInMs = 1000);
	bool tooltipsEnabled () const noexcept { return tooltips; }
	uint32 getTooltipDelay () const noexcept { return tooltipDelay; }

	// --- overlay layer (popup menus): views above the content, placed in frame pixels and
	// drawn without the frame transform. While it holds a view it is modal: new presses, wheel
	// and keys go to the overlay only (observers and hooks are skipped); a press that hits no
	// overlay view reaches nothing. Takes the caller's reference like addView.
	bool addOverlayView (CView* view);
	bool removeOverlayView (CView* view, bool withForget = true);
	bool hasOverlayViews () const noexcept;
	CViewContainer* getOverlayLayer () const noexcept { return overlay; }

	// The last mouse position (frame pixels) and buttons seen by the platform entry points.
	CPoint getCurrentMouseLocation () const noexcept { return mouseLocation; }
	CButtonState getCurrentMouseButtons () const noexcept { return mouseButtons; }
	// The deepest mouse-enabled view under the mouse, or null.
	CView* getMouseOverView () const noexcept { return mouseOverView; }
	// True while a press is being tracked (in the content or the overlay).
	bool isTrackingMouse () const noexcept;

	// --- platform entry points (points in frame pixels)
	// A press goes to the overlay when it holds views, else to the mouse observers and then to
	// the views; the view that answers kMouseEventHandled is tracked: it gets every move and
	// the release, wherever they happen. Moves without a button reach the view under the mouse.
	CMouseEventResult platformOnMouseDown (CPoint& where, const CButtonState& buttons);
	CMouseEventResult platformOnMouseMoved (CPoint& where, const CButtonState& buttons);
	CMouseEventResult platformOnMouseUp (CPoint& where, const CButtonState& buttons);
	// The pointer left the frame.
	CMouseEventResult platformOnMouseExited (CPoint& where, const CButtonState& buttons);
	// Aborts the tracking of a press: the tracked view gets onMouseCancel.
	CMouseEventResult platformOnMouseCancel ();
	bool platformOnMouseWheel (const CPoint& where, const CMouseWheelAxis& axis,
	                           const float& distance, const CButtonState& buttons);
	// Keyboard hooks first; then Escape cancels a tracked press; then the focus view and its
	// ancestors. True when something handled the key.
	bool platformOnKeyDown (VstKeyCode& keyCode);
	bool platformOnKeyUp (VstKeyCode& keyCode);

	CPoint& frameToLocal (CPoint& point) const override;
	CPoint& localToFrame (CPoint& point) const override;
	CRect getVisibleViewSize () const override;

	// Called by views entering and leaving the frame (CView::attached / removed).
	void onViewAdded (CView* view);
	void onViewRemoved (CView* view);
	void addIdleView (CView* view);
	void removeIdleView (CView* view);

protected:
	void beforeDelete () override;

private:
	void updateMouseOverView (const CPoint& where, const CButtonState& buttons);
	// Tells the view under the mouse, and the mouse observers, that the mouse left it.
	void leaveMouseOverView (const CPoint& where, const CButtonState& buttons);
	void drawFocusRing (CDrawContext* context);
	// What platformOnKeyDown (down) and platformOnKeyUp do; only a press of Escape cancels.
	bool routeKey (VstKeyCode& keyCode, bool down);
	void surfaceSizeChanged ();

	VSTGUIEditorInterface* editor;
	std::unique_ptr<Platform::FrameRenderer> renderer;
	std::unique_ptr<Platform::IPlatformFrame> platformFrame;
	CViewContainer* overlay {nullptr};
	std::vector<IMouseObserver*> mouseObservers;
	std::vector<IKeyboardHook*> keyboardHooks;
	IViewAddedRemovedObserver* viewObserver {nullptr};
	std::vector<CView*> idleViews;
	CView* focusView {nullptr};
	CView* mouseOverView {nullptr};
	CColor focusColor {kBlueCColor};
	CCoord focusWidth {1.};
	CPoint mouseLocation;
	CButtonState mouseButtons;
	uint32 tooltipDelay {1000};
	bool focusDrawing {false};
	bool tooltips {false};
	bool tearingDown {false};
};

} // VSTGUI
