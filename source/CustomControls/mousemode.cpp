/*
 * Decides by plain comparison with the named modes, so an unknown mode matches nothing.
 */
#include "mousemode.h"

namespace VSTGUI {

bool reportsPress (uint32 mouseMode)
{
	return mouseMode == kMouseModeDownUp || mouseMode == kMouseModeDown;
}

bool reportsRelease (uint32 mouseMode)
{
	return mouseMode == kMouseModeDownUp || mouseMode == kMouseModeUp;
}

} // VSTGUI
