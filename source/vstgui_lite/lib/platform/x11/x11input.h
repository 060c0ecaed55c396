// Internal: what an X11 pointer event means to a frame: buttons and modifiers of an event's
// state, the wheel buttons, and double clicks.
#pragma once

#include "../../cbuttonstate.h"
#include <cstdint>

namespace VSTGUI {
namespace Platform {

// Bits of a core event's state field.
namespace XState {
constexpr uint16_t kShift = 1 << 0;
constexpr uint16_t kControl = 1 << 2;
constexpr uint16_t kMod1 = 1 << 3; // alt
constexpr uint16_t kMod4 = 1 << 6; // the command (super) key
constexpr uint16_t kButton1 = 1 << 8;
constexpr uint16_t kButton2 = 1 << 9;
constexpr uint16_t kButton3 = 1 << 10;
constexpr uint16_t kButtons = kButton1 | kButton2 | kButton3;
} // XState

// The mouse buttons held and the modifier keys (shift, control, alt as Mod1, the command key as
// Mod4) of a core event's state field.
CButtonState buttonStateFromX (uint16_t state);

// The frame's button for X buttons 1-3; 0 for others.
int32 buttonFromX (uint8_t button);

// Buttons 4-7 are the wheel: 4 up and 5 down (+1 and -1 on the vertical axis), 6 left and
// 7 right (-1 and +1 on the horizontal axis). False for other buttons.
bool wheelFromX (uint8_t button, CMouseWheelAxis& axis, float& distance);

// Tells a second press of the same button soon after the first, near where it was, from a
// first one. The press after a double click starts a new pair.
class DoubleClickDetector
{
public:
	static constexpr uint32_t kIntervalMs = 400;
	static constexpr int kDistance = 4;

	// `time` is the server's millisecond clock (it wraps around).
	bool press (uint8_t button, uint32_t time, int x, int y);
	void reset () noexcept { havePrevious = false; }

private:
	bool havePrevious {false};
	uint8_t lastButton {0};
	uint32_t lastTime {0};
	int lastX {0};
	int lastY {0};
};

} // Platform
} // VSTGUI
