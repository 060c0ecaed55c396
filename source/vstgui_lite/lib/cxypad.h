// CXYPad: a two-dimensional pad. Its one value packs the handle's position: x runs from 0 at
// the left to 1 at the right, y from 0 at the top to 1 at the bottom, each kept to three
// decimals, and the value is x + y * 0.0001 (see calculateValue). The value therefore lies in
// 0..1.0001, beyond the control's usual maximum; the pad never bounces it.
//
// The drawing area is the view inset by half the round-rect radius on every side. The handle
// is a filled circle in the font colour whose diameter is the round-rect radius and whose
// centre travels over the drawing area, so at the extremes it just touches the view's edges.
// The background is CParamDisplay's (bitmap, or back colour and frame); no text is drawn.
//
// Mouse: a left press puts the handle under the pointer and starts a drag; moves with the left
// button follow the pointer (with kZoomModifier held at a tenth of the pointer's speed); the
// release ends the drag; a cancelled drag goes back to the value at the press. Every change is
// reported inside one edit bracket from press to release. The wheel moves y (vertical axis,
// upwards for positive distances) or x (horizontal axis, rightwards) by the wheel step, a
// tenth of it with kZoomModifier.
//
// Thread contract: UI thread only.
#pragma once

#include "cparamdisplay.h"

namespace VSTGUI {

class CXYPad : public CParamDisplay
{
public:
	explicit CXYPad (const CRect& size = CRect (0, 0, 0, 0));
	CXYPad (const CXYPad& pad);

	// Packs a position (y downwards): q(x) + q(y) * 0.0001 with q(a) = floor(1000 a + 0.5) * 0.001,
	// in 32-bit floats.
	static float calculateValue (float x, float y);
	// Unpacks a value into the position (y downwards), each to three decimals.
	static void calculateXY (float value, float& x, float& y);

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	// Ends the drag and an open edit; always handled.
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	// Ends the drag: the value at the press comes back (reported when it differs), and an open
	// edit is closed.
	CMouseEventResult onMouseCancel () override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	using CParamDisplay::onWheel;

	CBaseObject* newCopy () const override { return new CXYPad (*this); }

protected:
	// The area the handle's centre travels over (parent coordinates).
	CRect getDrawArea () const;
	// Starts a drag at `where` (parent coordinates): remembers the point relative to the
	// drawing area and the current value, which a cancelled drag restores; the drag's position
	// starts under the pointer, so the first move puts the handle there with or without
	// kZoomModifier. A press handler that replaces this class's calls it before its first move.
	void beginTracking (const CPoint& where);
	bool isTracking () const noexcept { return tracking; }

	// The press or last move point, relative to the drawing area's top-left corner.
	CPoint dragPoint;

private:
	// Sets a new position (y downwards, 0..1 each), then redraws and reports when the packed
	// value changed.
	bool moveHandleTo (float x, float y);

	// The unquantised drag position: fine moves of less than a value step still add up.
	CPoint dragPosition;
	float valueAtPress {0.f};
	bool tracking {false};
};

} // VSTGUI
