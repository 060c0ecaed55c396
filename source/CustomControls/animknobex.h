// CAnimKnobEx: the editor's film-strip knob, with a drag of its own and an optional switch
// mode that snaps the value to the steps of a discrete parameter.
//
// Dragging (the frame's knob mode, read at each press):
// - linear mode: up and right increase the value; 200 pixels sweep the whole range, the zoom
//   factor times more with CControl::kZoomModifier held. Pressing or releasing a modifier
//   mid-drag changes the speed without moving the value.
// - circular and relative circular mode (handled alike): the value follows the pointer's angle
//   (CKnobBase::valueFromPoint) from the first move on; a move across the gap between the
//   arc's ends keeps the knob at the end it came from.
// kAlt held at the press swaps linear and circular dragging. A left press with exactly
// CControl::kDefaultValueModifier restores the default value and starts no drag. A cancelled
// drag returns to the value of the press, reporting it when it differs.
//
// Switch knob: each draw stores the value truncated to the steps of the switch maximum,
// trunc (switch maximum x value) / switch maximum (a maximum of 3 gives 0, 1/3, 2/3, 1, and
// only 1.0 itself reaches the last step); the float that stands for a step counts as that step
// even where it lies just below it. A switch maximum that is not above 0 quantises nothing.
//
// Thread contract: UI thread only.
#pragma once

#include "vstgui_lite/lib/canimknob.h"

namespace VSTGUI {

class CAnimKnobEx : public CAnimKnob
{
public:
	// Pixels of linear drag for the whole value range (before the zoom factor).
	static constexpr float kDragRange = 200.f;

	// The film strip of `subPixmaps` frames of `heightOfOneImage` each; `offset` is passed to
	// the library knob (this class draws every frame from the strip's top-left corner).
	CAnimKnobEx (const CRect& size, IControlListener* listener, int32 tag, int32 subPixmaps,
	             double heightOfOneImage, CBitmap* background, const CPoint& offset,
	             bool isSwitchKnob);
	CAnimKnobEx (const CAnimKnobEx& knob) = default;

	// The number of steps of a switch knob (1.0 after construction).
	void setSwitchMax (float maximum) { switchMax = maximum; }
	float getSwitchMax () const noexcept { return switchMax; }
	bool isSwitchKnob () const noexcept { return switchKnob; }

	// Switch knob: quantises the stored value first. Draws the frame for the value (counted
	// from the other end with the inverse-bitmap flag); setDirty (false).
	void draw (CDrawContext* context) override;

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	// True for a left press with exactly kDefaultValueModifier; the default value is then set
	// and reported in an edit bracket of its own when it differs from the value.
	bool checkDefaultValue (CButtonState buttons) override;
	void valueChanged () override;

	CBaseObject* newCopy () const override { return new CAnimKnobEx (*this); }

private:
	bool switchKnob;
	float switchMax {1.f};
	CPoint firstPoint;
	CPoint lastPoint;
	float startValue {0.f};
	float entryState {0.f};
	float range {kDragRange};
	float coefficient {0.f};
	CButtonState oldButton;
	bool linear {false};
	// The value at the press, restored by a cancelled drag.
	float pressValue {0.f};
};

} // VSTGUI
