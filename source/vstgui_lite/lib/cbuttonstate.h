// Mouse buttons and modifier keys of an event, and the results of the mouse handlers.
#pragma once

#include "vstguibase.h"

namespace VSTGUI {

enum CButton : int32
{
	kLButton = 1 << 0,
	kMButton = 1 << 1,
	kRButton = 1 << 2,
	kButton4 = 1 << 8,
	kButton5 = 1 << 9,
	// Modifier keys. Shift, control and alt have the values that menu shortcuts and the
	// controls' zoom (shift) and default-value (control) modifiers use.
	kShift = 0x10,
	kControl = 0x20,
	kAlt = 0x40,
	kApple = 0x80, // the command / super key
	kDoubleClick = 1 << 10,
	kMouseWheelInverted = 1 << 11,
};

class CButtonState
{
public:
	static constexpr int32 kMouseButtons = kLButton | kMButton | kRButton | kButton4 | kButton5;
	static constexpr int32 kModifiers = kShift | kControl | kAlt | kApple;

	constexpr CButtonState (int32 state = 0) noexcept : state (state) {}

	int32 getButtonState () const noexcept { return state; }
	// Only the modifier keys (shift, control, alt, apple).
	int32 getModifierState () const noexcept { return state & kModifiers; }
	// True when the left button is the only mouse button pressed (modifiers do not matter).
	bool isLeftButton () const noexcept { return (state & kMouseButtons) == kLButton; }
	bool isRightButton () const noexcept { return (state & kMouseButtons) == kRButton; }
	bool isDoubleClick () const noexcept { return (state & kDoubleClick) != 0; }

	int32 operator& (int32 mask) const noexcept { return state & mask; }
	int32 operator| (int32 mask) const noexcept { return state | mask; }
	CButtonState& operator|= (int32 mask) noexcept
	{
		state |= mask;
		return *this;
	}
	CButtonState& operator&= (int32 mask) noexcept
	{
		state &= mask;
		return *this;
	}
	bool operator== (const CButtonState& other) const noexcept { return state == other.state; }
	bool operator!= (const CButtonState& other) const noexcept { return state != other.state; }
	int32 operator() () const noexcept { return state; }

private:
	int32 state;
};

enum CMouseEventResult
{
	kMouseEventNotImplemented = 0,
	kMouseEventHandled = 1,
	kMouseEventNotHandled = 2,
	// From onMouseDown: handled, and the view wants neither moves nor the release.
	kMouseDownEventHandledButDontNeedMovedOrUpEvents = 3,
	// From onMouseMoved: handled, and tracking ends (no further moves, no release).
	kMouseMoveEventHandledButDontNeedMoreEvents = 4,
};

enum CMouseWheelAxis
{
	kMouseWheelAxisX,
	kMouseWheelAxisY,
};

} // VSTGUI
