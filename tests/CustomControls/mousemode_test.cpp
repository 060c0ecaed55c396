/*
 * Checks which of press and release each mouse mode reports; the two values tried outside the
 * named modes report neither.
 */
#include "mousemode.h"
#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

TEST (MouseMode, EachModeReportsItsOwnEvents)
{
	struct Case
	{
		uint32 mode;
		bool press;
		bool release;
	};
	const Case cases[] = {
	    {kMouseModeDownUp, true, true},
	    {kMouseModeUp, false, true},
	    {kMouseModeDown, true, false},
	    {3, false, false},
	    {0xFFFFFFFF, false, false},
	};
	for (const auto& c : cases)
	{
		// The streamed mode tells which row failed.
		EXPECT_EQ (reportsPress (c.mode), c.press) << c.mode;
		EXPECT_EQ (reportsRelease (c.mode), c.release) << c.mode;
	}
}

} // namespace
