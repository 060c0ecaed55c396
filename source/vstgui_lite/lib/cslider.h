// CSlider: a control with a handle that travels along a track; CVerticalSlider and
// CHorizontalSlider fix the orientation bit of the style.
//
// Geometry. The handle is the handle bitmap's size (0 x 0 without one). It travels over the
// view less the handle and twice the handle offset along the slider's axis (the handle
// range), starting at the view's edge plus the handle offset; across the axis it sits at the
// handle offset. The style's anchor bit says where the minimum lies: kLeft and kTop put it at
// the start of the axis, kRight and kBottom at its end (so a kBottom slider reads 1.0 at the
// top). The background bitmap is drawn over the view from the background offset on; without
// one, the draw style may fill a back colour, a value bar and a frame.
//
// Mouse. The slider mode (own, or the global mode with kUseGlobal) decides what a press does:
// - kTouchMode: only a press on the handle starts a drag; the handle keeps its grip point.
// - kRelativeTouchMode: a press anywhere starts a drag that moves the handle by the pointer's
//   travel, without a jump.
// - kFreeClickMode: the handle's centre jumps to the pointer and follows it.
// - kRampMode: a press on the handle drags like touch mode; a press beside it moves the
//   handle towards the pointer by a tenth of the travel per frame idle, and once it arrives
//   the handle's centre follows the pointer.
// kZoomModifier gives fine adjustment: while it is held the value moves by the pointer's
// travel divided by the zoom factor (10 unless changed), from where the modifier went down;
// held at the press, the press itself moves nothing. A press with exactly
// kDefaultValueModifier restores the default value. A cancelled drag returns to the value of
// the press. The wheel and the arrow keys step by the wheel increment (a tenth with the zoom
// modifier or shift).
//
// Thread contract: UI thread only (the global mode included).
#pragma once

#include "ccolor.h"
#include "ccontrol.h"

namespace VSTGUI {

class CSlider : public CControl
{
public:
	enum Mode : int32
	{
		kTouchMode = 0,
		kRelativeTouchMode = 1,
		kFreeClickMode = 2,
		kRampMode = 3,
		kUseGlobal = 4,
	};
	// What is drawn where a bitmap is missing.
	enum DrawStyle : int32
	{
		kDrawFrame = 1 << 0,           // a frame around the view (no background bitmap)
		kDrawBack = 1 << 1,            // the back colour (no background bitmap)
		kDrawValue = 1 << 2,           // a bar from the minimum to the handle's centre
		kDrawValueFromCenter = 1 << 3, // the bar starts at the middle of the track instead
	};
	// The handle moves by this part of its travel per frame idle in kRampMode.
	static constexpr float kRampStep = 0.1f;

	// `iMinPos` and `iMaxPos` are accepted for callers that pass them; the handle's travel
	// always follows the view, the handle and the handle offset (see above). `offset` is the
	// background offset.
	CSlider (const CRect& size, IControlListener* listener, int32 tag, int32 iMinPos, int32 iMaxPos,
	         CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint (0, 0),
	         int32 style = kLeft | kHorizontal);
	// Copies look, behaviour and value (the bitmaps are remembered); no drag is copied.
	CSlider (const CSlider& slider);
	~CSlider () noexcept override;

	// --- look (each change redraws at the next idle)
	// Remembered; the previous one is forgotten.
	virtual void setHandle (CBitmap* handle);
	CBitmap* getHandle () const noexcept { return handleBitmap; }
	// The handle's size: the handle bitmap's, (0, 0) without one.
	CPoint getSliderSize () const noexcept;
	virtual void setOffset (const CPoint& offset);
	const CPoint& getOffset () const noexcept { return backgroundOffset; }
	virtual void setOffsetHandle (const CPoint& offset);
	const CPoint& getOffsetHandle () const noexcept { return offsetHandle; }
	virtual void setStyle (int32 style);
	int32 getStyle () const noexcept { return style; }
	virtual void setDrawStyle (int32 style);
	int32 getDrawStyle () const noexcept { return drawStyle; }
	virtual void setFrameColor (const CColor& color);
	const CColor& getFrameColor () const noexcept { return frameColor; }
	virtual void setBackColor (const CColor& color);
	const CColor& getBackColor () const noexcept { return backColor; }
	virtual void setValueColor (const CColor& color);
	const CColor& getValueColor () const noexcept { return valueColor; }

	// --- behaviour
	virtual void setSliderMode (Mode mode);
	Mode getSliderMode () const noexcept { return mode; }
	// The mode in force: the slider's own, or the global mode when that is kUseGlobal.
	Mode getMode () const noexcept { return mode == kUseGlobal ? globalMode : mode; }
	// The mode of every slider set to kUseGlobal (kFreeClickMode unless changed); kUseGlobal
	// itself is ignored.
	static void setGlobalMode (Mode mode);
	static Mode getGlobalMode () noexcept { return globalMode; }
	// The fine-adjustment factor; values that are not above 0 are ignored.
	virtual void setZoomFactor (float factor);
	float getZoomFactor () const noexcept { return zoomFactor; }

	// --- geometry (parent coordinates, like the view size)
	bool isHorizontal () const noexcept { return (style & kHorizontal) != 0; }
	// True when the minimum lies at the end of the axis (kRight or kBottom).
	bool isInverse () const noexcept { return (style & (kRight | kBottom)) != 0; }
	// Pixels the handle travels along the axis.
	CCoord getHandleRange () const noexcept;
	// The handle's rectangle for a normalized value.
	CRect calculateHandleRect (float normalized) const;
	// The coordinate along the axis (x or y) at which the pointer stands for the normalized
	// position 0: (coordinate - delta) / handle range is then the pointer's position, before
	// the anchor's inversion. In kFreeClickMode it puts the handle's centre under the pointer;
	// in the other modes it keeps the handle where it is, gripped at the pointer. Fills
	// `handleRect`, when given, with the handle's current rectangle.
	CCoord calculateDelta (const CPoint& where, CRect* handleRect = nullptr) const;

	void draw (CDrawContext* context) override;

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	void onIdle () override;
	bool onWheel (const CPoint& where, const float& distance, const CButtonState& buttons) override;
	using CControl::onWheel;
	// Up and right increase, down and left decrease the value; 1 when handled, -1 otherwise.
	int32 onKeyDown (VstKeyCode& keyCode) override;

	CBaseObject* newCopy () const override { return new CSlider (*this); }

protected:
	// The delta that puts the handle's centre under the pointer.
	CCoord centreDelta () const noexcept;
	// The pointer's normalized position for a delta, inverted for kRight / kBottom; not limited.
	double pointerPosition (const CPoint& where, CCoord delta) const;

private:
	void stopRamp ();

	CBitmap* handleBitmap {nullptr};
	CPoint backgroundOffset;
	CPoint offsetHandle;
	int32 style;
	int32 drawStyle {0};
	CColor frameColor {kGreyCColor};
	CColor backColor {kBlackCColor};
	CColor valueColor {kWhiteCColor};
	Mode mode {kUseGlobal};
	float zoomFactor {10.f};

	// The drag (meaningful only while `dragging`).
	struct DragState
	{
		bool dragging {false};
		bool ramping {false};
		bool fineTaken {false};
		CCoord delta {0.};
		float fineBase {0.f};  // normalized value the fine adjustment starts from
		CButtonState oldButton;
		float pressValue {0.f}; // restored by a cancel
		CPoint rampTarget;
	};
	DragState drag;

	static Mode globalMode;
};

class CVerticalSlider : public CSlider
{
public:
	// The style gets kVertical and loses kHorizontal.
	CVerticalSlider (const CRect& size, IControlListener* listener, int32 tag, int32 iMinPos,
	                 int32 iMaxPos, CBitmap* handle, CBitmap* background,
	                 const CPoint& offset = CPoint (0, 0), int32 style = kBottom);
	CVerticalSlider (const CVerticalSlider& slider) = default;

	CBaseObject* newCopy () const override { return new CVerticalSlider (*this); }
};

class CHorizontalSlider : public CSlider
{
public:
	// The style gets kHorizontal and loses kVertical.
	CHorizontalSlider (const CRect& size, IControlListener* listener, int32 tag, int32 iMinPos,
	                   int32 iMaxPos, CBitmap* handle, CBitmap* background,
	                   const CPoint& offset = CPoint (0, 0), int32 style = kLeft);
	CHorizontalSlider (const CHorizontalSlider& slider) = default;

	CBaseObject* newCopy () const override { return new CHorizontalSlider (*this); }
};

} // VSTGUI
