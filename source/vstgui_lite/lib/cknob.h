// CKnobBase: a control turned by the mouse, the wheel or the arrow keys; CKnob: a knob drawn
// as a background with a handle line, a handle bitmap, a handle circle and an optional corona.
//
// The knob's arc: angles are in radians, counter-clockwise from 3 o'clock with y pointing up
// (the mathematical convention). The value's minimum sits at the start angle and its maximum at
// start angle + range angle. The defaults (start 5/4 pi, range -3/2 pi) give the usual knob:
// minimum at the lower left, clockwise over the top to the maximum at the lower right, with a
// quarter-circle gap at the bottom.
//
// Dragging follows the frame's knob mode (CFrame::getKnobMode), read at each press:
// - kCircularMode: the knob jumps to the angle under the pointer and follows it. A move that
//   would cross the bottom gap from one end to the other keeps the knob at the end it came from.
// - kRelativCircularMode: the knob turns by the angle the pointer turns around its centre, from
//   wherever it stands; nothing changes at the press.
// - kLinearMode: up and right increase the value, down and left decrease it; 200 pixels of
//   travel sweep the whole range.
// kAlt held at the press swaps linear and circular dragging. kZoomModifier gives fine
// adjustment (the drag is slowed by the zoom factor, 1.5 unless changed) in the linear and the
// relative circular mode; pressing or releasing it mid-drag changes the speed without a jump.
// A press with exactly kDefaultValueModifier restores the default value (checkDefaultValue) and
// starts no drag. A cancelled drag returns to the value of the press.
//
// Thread contract: UI thread only.
#pragma once

#include "ccolor.h"
#include "ccontrol.h"

namespace VSTGUI {

class CKnobBase : public CControl
{
public:
	// Pixels of linear travel for the whole value range (before the zoom factor).
	static constexpr CCoord kLinearDragRange = 200.;

	CKnobBase (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background);
	// Copies the arc, the zoom factor, the inset and the background offset; no drag is copied.
	CKnobBase (const CKnobBase& knob);

	// --- the arc (radians, see above)
	virtual void setStartAngle (float angle);
	float getStartAngle () const noexcept { return startAngle; }
	// Negative turns clockwise. A magnitude above 2 pi counts as a full turn.
	virtual void setRangeAngle (float angle);
	float getRangeAngle () const noexcept { return rangeAngle; }

	// The value (minimum..maximum) whose position on the arc lies in the direction of `point`
	// (view coordinates: 0, 0 is the view's top-left corner) seen from the view's centre. The
	// angle is taken on the ellipse inscribed in the view. A direction inside the gap between
	// the arc's ends gives the nearer end; the exact centre gives the current value.
	virtual float valueFromPoint (const CPoint& point) const;
	// The point of the current value on the arc (view coordinates), on the ellipse inscribed in
	// the view inset by the inset value.
	virtual void valueToPoint (CPoint& point) const;
	// Distance of the handle point from the view's edge (3 unless changed).
	virtual void setInsetValue (CCoord inset);
	CCoord getInsetValue () const noexcept { return insetValue; }

	// --- dragging
	// The fine-adjustment factor; values that are not above 0 are ignored.
	virtual void setZoomFactor (float factor);
	float getZoomFactor () const noexcept { return zoomFactor; }

	// Where in the background bitmap drawing starts.
	virtual void setBackgroundOffset (const CPoint& offset);
	const CPoint& getBackgroundOffset () const noexcept { return backgroundOffset; }

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	// One wheel unit turns by the wheel increment (a tenth of it with kZoomModifier).
	bool onWheel (const CPoint& where, const float& distance, const CButtonState& buttons) override;
	using CControl::onWheel;
	// Up and right increase, down and left decrease the value by the wheel increment (a tenth
	// of it with shift); 1 when handled, -1 otherwise.
	int32 onKeyDown (VstKeyCode& keyCode) override;

protected:
	// The pointer's angle around the view's centre on the inscribed ellipse; false at the
	// centre, where there is no direction.
	bool angleOfPoint (const CPoint& point, double& angle) const;
	// True when the press takes a linear drag: the knob mode is linear, swapped by kAlt.
	bool dragsLinear (const CButtonState& buttons) const;

private:
	enum class DragMode
	{
		kNone,
		kLinear,
		kCircular,
		kRelativeCircular,
	};
	struct DragState
	{
		DragMode mode {DragMode::kNone};
		CPoint firstPoint;
		CPoint lastPoint;
		CButtonState oldButton;
		float pressValue {0.f};  // restored by a cancel
		float entryValue {0.f};  // linear: value at the anchor
		float coefficient {0.f}; // linear: value per pixel
		float lastValue {0.f};   // circular: value of the last accepted move
		double lastAngle {0.};   // relative circular: pointer angle of the last move
		bool hasAngle {false};
	};

	float linearCoefficient (const CButtonState& buttons) const;

	DragState drag;
	float startAngle;
	float rangeAngle;
	float zoomFactor {1.5f};
	CCoord insetValue {3.};
	CPoint backgroundOffset;
};

class CKnob : public CKnobBase
{
public:
	// Draw style bits.
	enum DrawStyle : int32
	{
		kLegacyHandleLineDrawing = 0, // a line from the centre to the value, with a shadow
		kHandleCircleDrawing = 1 << 0, // a filled circle at the value instead of the line
		kCoronaDrawing = 1 << 1,       // an arc from the start (or the centre) to the value
		kCoronaFromCenter = 1 << 2,    // the corona starts at the middle of the arc
		kCoronaInverted = 1 << 3,      // the corona runs from the value to the end
		kCoronaOutline = 1 << 5,       // the whole arc is outlined in the shadow colour first
		kSkipHandleDrawing = 1 << 7,   // neither handle bitmap, line nor circle
	};

	// `handle` (may be null) is drawn centred on the value's point instead of the handle line;
	// `offset` is the background offset.
	CKnob (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background,
	       CBitmap* handle, const CPoint& offset = CPoint (0, 0),
	       int32 drawStyle = kLegacyHandleLineDrawing);
	CKnob (const CKnob& knob);
	~CKnob () noexcept override;

	// Remembered; the previous one is forgotten.
	virtual void setHandleBitmap (CBitmap* bitmap);
	CBitmap* getHandleBitmap () const noexcept { return handleBitmap; }

	// --- appearance (each change redraws at the next idle)
	virtual void setDrawStyle (int32 style);
	int32 getDrawStyle () const noexcept { return drawStyle; }
	virtual void setColorHandle (const CColor& color);
	const CColor& getColorHandle () const noexcept { return colorHandle; }
	virtual void setColorShadowHandle (const CColor& color);
	const CColor& getColorShadowHandle () const noexcept { return colorShadowHandle; }
	virtual void setCoronaColor (const CColor& color);
	const CColor& getCoronaColor () const noexcept { return coronaColor; }
	virtual void setHandleLineWidth (CCoord width);
	CCoord getHandleLineWidth () const noexcept { return handleLineWidth; }
	// Distance of the corona from the view's edge.
	virtual void setCoronaInset (CCoord inset);
	CCoord getCoronaInset () const noexcept { return coronaInset; }

	// The background at its offset, the corona, then the handle; setDirty (false).
	void draw (CDrawContext* context) override;

	CBaseObject* newCopy () const override { return new CKnob (*this); }

private:
	void drawCorona (CDrawContext* context) const;
	void drawHandle (CDrawContext* context) const;

	CBitmap* handleBitmap {nullptr};
	int32 drawStyle;
	CColor colorHandle {kWhiteCColor};
	CColor colorShadowHandle {kGreyCColor};
	CColor coronaColor {kWhiteCColor};
	CCoord handleLineWidth {1.};
	CCoord coronaInset {0.};
};

} // VSTGUI
