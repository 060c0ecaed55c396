/*
 * Converts between two parameters and one packed pad value, and wraps the toolkit's drag in an
 * edit.
 */
#include "xypadex.h"
#include <cmath>

namespace VSTGUI {

CXYPadEx::CXYPadEx (const CRect& size) : CXYPad (size) {}

float CXYPadEx::calculateValue (float x, float y)
{
	// For x 0.25 and y 0.75: 0.25 + 250 * 1e-7 = 0.250025.
	return std::floor (1000.f * x + 0.5f) * 0.001f + std::floor (1000.f * (1.f - y) + 0.5f) * 1e-7f;
}

void CXYPadEx::calculateXY (float value, float& x, float& y)
{
	// For parameters within 0..1 the y part adds at most 0.1 to 1000 * value, so the rounding
	// drops it.
	x = std::floor (1000.f * value + 0.5f) * 0.001f;
	y = std::floor ((value - x) * 1e7f + 0.5f) * 0.001f;
	y = 1.f - y;
}

CMouseEventResult CXYPadEx::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	// Also the value a cancelled drag goes back to.
	beginTracking (where);
	if (!isEditing ())
		beginEdit ();
	// Follows beginEdit so that the jump to the pointer is reported inside the edit.
	CXYPad::onMouseMoved (where, buttons);
	return kMouseEventHandled;
}

CMouseEventResult CXYPadEx::onMouseUp (CPoint& where, const CButtonState& buttons)
{
	CXYPad::onMouseUp (where, buttons);
	return kMouseEventHandled;
}

} // VSTGUI
