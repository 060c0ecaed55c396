// What the bits and buttons of X11 pointer events mean to a frame, and double clicks.
#include "vstgui_lite/lib/platform/x11/x11input.h"
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Platform;

namespace {

TEST (X11Input, StateBitsBecomeButtonsAndModifiers)
{
	EXPECT_EQ (buttonStateFromX (0), CButtonState ());
	EXPECT_EQ (buttonStateFromX (1 << 8), CButtonState (kLButton));
	EXPECT_EQ (buttonStateFromX ((1 << 9) | (1 << 10)), CButtonState (kMButton | kRButton));
	EXPECT_EQ (buttonStateFromX (1 | 4 | 8 | 64), CButtonState (kShift | kControl | kAlt | kApple));
	// Caps and Num Lock, AltGr and the group are no modifiers of the frame.
	EXPECT_EQ (buttonStateFromX (2 | 16 | 128 | (1 << 13)), CButtonState ());
	EXPECT_EQ (buttonFromX (1), kLButton);
	EXPECT_EQ (buttonFromX (2), kMButton);
	EXPECT_EQ (buttonFromX (3), kRButton);
	EXPECT_EQ (buttonFromX (8), 0);
}

TEST (X11Input, ButtonsFourToSevenAreTheWheelOnBothAxes)
{
	struct Case
	{
		uint8_t button;
		CMouseWheelAxis axis;
		float distance;
	};
	for (const auto& c : {Case {4, kMouseWheelAxisY, 1.f}, Case {5, kMouseWheelAxisY, -1.f},
	                      Case {6, kMouseWheelAxisX, -1.f}, Case {7, kMouseWheelAxisX, 1.f}})
	{
		CMouseWheelAxis axis = kMouseWheelAxisY;
		float distance = 0.f;
		ASSERT_TRUE (wheelFromX (c.button, axis, distance)) << int (c.button);
		EXPECT_EQ (axis, c.axis) << int (c.button);
		EXPECT_EQ (distance, c.distance) << int (c.button);
	}
	CMouseWheelAxis axis;
	float distance;
	EXPECT_FALSE (wheelFromX (1, axis, distance));
	EXPECT_FALSE (wheelFromX (8, axis, distance));
}

TEST (X11Input, ADoubleClickIsTheSameButtonSoonAndNearAndPairsDoNotChain)
{
	DoubleClickDetector d;
	EXPECT_FALSE (d.press (1, 1000, 10, 10));
	EXPECT_TRUE (d.press (1, 1000 + DoubleClickDetector::kIntervalMs, 14, 6));
	EXPECT_FALSE (d.press (1, 1500, 14, 6)); // a third press starts a new pair
	EXPECT_TRUE (d.press (1, 1600, 14, 6));

	EXPECT_FALSE (d.press (1, 2000, 10, 10));
	EXPECT_FALSE (d.press (1, 2000 + DoubleClickDetector::kIntervalMs + 1, 10, 10)); // too late
	EXPECT_FALSE (d.press (3, 2500, 10, 10)); // another button
	EXPECT_FALSE (d.press (1, 2600, 10, 10));
	EXPECT_FALSE (d.press (1, 2700, 15, 10)); // too far
	// The server's clock wraps around.
	EXPECT_FALSE (d.press (2, 0xffffff00u, 0, 0));
	EXPECT_TRUE (d.press (2, 0x20u, 0, 0));
	d.press (1, 5000, 0, 0);
	d.reset ();
	EXPECT_FALSE (d.press (1, 5001, 0, 0));
}

} // namespace
