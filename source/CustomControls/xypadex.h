// CXYPadEx: the editor's XY pad, a toolkit CXYPad that drives two parameters. Besides its own
// control tag (kXYPadTag in a working UI description) it carries the tags of the parameter
// driven by the horizontal position (tag X) and of the one driven by the vertical position
// (tag Y); the control binding binds the pad through those two.
//
// The pad's value is the toolkit's packed float (x + y * 0.0001, y downwards, three decimals
// each); the parameter pair has the same x and a y that runs upwards (parameter y = 1 - pad y).
// calculateValue and calculateXY convert between the two.
//
// Mouse: a left press puts the handle under the pointer, reports it and starts one edit that
// lasts until the release; the drag itself, the drawing and the wheel are the toolkit pad's.
// A cancelled drag goes back to the value at the press, reports it and ends the edit.
//
// Thread contract: UI thread only.
#pragma once

#include "vstgui_lite/lib/cxypad.h"

namespace VSTGUI {

class CXYPadEx : public CXYPad
{
public:
	// Tag X and tag Y -1 until set.
	explicit CXYPadEx (const CRect& size);

	void setTagX (int32 tag) { tagX = tag; }
	int32 getTagX () const noexcept { return tagX; }
	void setTagY (int32 tag) { tagY = tag; }
	int32 getTagY () const noexcept { return tagY; }

	// Packs a parameter pair (y upwards) into a pad value, in 32-bit floats:
	// floor(1000 x + 0.5) * 0.001 + floor(1000 (1 - y) + 0.5) * 1e-7.
	static float calculateValue (float x, float y);
	// Unpacks a pad value into a parameter pair (y upwards), each to three decimals.
	static void calculateXY (float value, float& x, float& y);

	// Left button only (kMouseEventNotHandled otherwise): the handle jumps to the pointer
	// inside an edit that the release ends; kMouseEventHandled.
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	// The toolkit pad's release; kMouseEventHandled, also when no edit was open.
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;

	// A pad of this class with both tags (the toolkit's copy would drop them).
	CBaseObject* newCopy () const override { return new CXYPadEx (*this); }

private:
	int32 tagX {-1};
	int32 tagY {-1};
};

} // VSTGUI
