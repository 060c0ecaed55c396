#include "x11input.h"
#include <cstdlib>

namespace VSTGUI {
namespace Platform {

namespace {
// Core protocol state bits.
constexpr uint16_t kShiftMask = 1 << 0;
constexpr uint16_t kControlMask = 1 << 2;
constexpr uint16_t kMod1Mask = 1 << 3;
constexpr uint16_t kMod4Mask = 1 << 6;
constexpr uint16_t kButton1Mask = 1 << 8;
constexpr uint16_t kButton2Mask = 1 << 9;
constexpr uint16_t kButton3Mask = 1 << 10;
} // namespace

CButtonState buttonStateFromX (uint16_t state)
{
	int32 result = 0;
	if (state & kButton1Mask)
		result |= kLButton;
	if (state & kButton2Mask)
		result |= kMButton;
	if (state & kButton3Mask)
		result |= kRButton;
	if (state & kShiftMask)
		result |= kShift;
	if (state & kControlMask)
		result |= kControl;
	if (state & kMod1Mask)
		result |= kAlt;
	if (state & kMod4Mask)
		result |= kApple;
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
	const bool isDouble = havePrevious && button == lastButton &&
	                      static_cast<uint32_t> (time - lastTime) <= kIntervalMs &&
	                      std::abs (x - lastX) <= kDistance && std::abs (y - lastY) <= kDistance;
	havePrevious = !isDouble;
	lastButton = button;
	lastTime = time;
	lastX = x;
	lastY = y;
	return isDouble;
}

} // Platform
} // VSTGUI
