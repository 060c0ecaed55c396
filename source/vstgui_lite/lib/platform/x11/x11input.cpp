/*
 * Translates core X11 button numbers and state masks into the toolkit's button, modifier and wheel
 * values; only the double click test keeps anything between calls, namely the previous press.
 */
#include "x11input.h"
#include <cstdlib>
#include <utility>

namespace VSTGUI {
namespace Platform {

CButtonState buttonStateFromX (uint16_t state)
{
	constexpr std::pair<uint16_t, int32> kBits[] = {
	    {XState::kButton1, kLButton}, {XState::kButton2, kMButton}, {XState::kButton3, kRButton},
	    {XState::kShift, kShift},     {XState::kControl, kControl}, {XState::kMod1, kAlt},
	    {XState::kMod4, kApple}};
	int32 result = 0;
	for (const auto& [bit, button] : kBits)
		if (state & bit)
			result |= button;
	return CButtonState (result);
}

int32 buttonFromX (uint8_t button)
{
	switch (button)
	{
		case 1: return kLButton;
		case 2: return kMButton;
		case 3: return kRButton;
		default: return 0;
	}
}

bool wheelFromX (uint8_t button, CMouseWheelAxis& axis, float& distance)
{
	switch (button)
	{
		case 4: axis = kMouseWheelAxisY; distance = 1.f; return true;
		case 5: axis = kMouseWheelAxisY; distance = -1.f; return true;
		case 6: axis = kMouseWheelAxisX; distance = -1.f; return true;
		case 7: axis = kMouseWheelAxisX; distance = 1.f; return true;
		default: return false;
	}
}

bool DoubleClickDetector::press (uint8_t button, uint32_t time, int x, int y)
{
	// The unsigned difference survives a wrap of the clock: a press at 0xFFFFFFF0 and one at 0x10
	// are 32 ms apart.
	const bool isDouble = havePrevious && button == lastButton &&
	                      static_cast<uint32_t> (time - lastTime) <= kIntervalMs &&
	                      std::abs (x - lastX) <= kDistance && std::abs (y - lastY) <= kDistance;
	// A double click clears the flag, so three quick presses on one spot give false, true, false;
	// any other press becomes the first of a pair.
	havePrevious = !isDouble;
	lastButton = button;
	lastTime = time;
	lastX = x;
	lastY = y;
	return isDouble;
}

} // Platform
} // VSTGUI
