/*
 * Compares the interface IDs linked into the test binary with the same IDs written out as four
 * 32-bit words each, and names an ID that differs.
 */
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Steinberg;

// These IDs are defined by our SDK support; a wrong one would make hosts miss the interface.
TEST (InterfaceIdsTest, DefinesTheViewAndRunLoopInterfaceIds)
{
	struct Case
	{
		const char* name;
		// Refers to the linked ID itself, while declared is a separate value built from the
		// literals below.
		const FUID& defined;
		FUID declared;
	};
	const Case cases[] = {
	    {"IPlugView", IPlugView::iid, FUID (0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29)},
	    {"IPlugFrame", IPlugFrame::iid, FUID (0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3)},
	    {"IPlugViewContentScaleSupport", IPlugViewContentScaleSupport::iid,
	     FUID (0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F)},
	    {"Linux::IEventHandler", Linux::IEventHandler::iid,
	     FUID (0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983)},
	    {"Linux::ITimerHandler", Linux::ITimerHandler::iid,
	     FUID (0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9)},
	    {"Linux::IRunLoop", Linux::IRunLoop::iid,
	     FUID (0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389)},
	};
	// EXPECT instead of ASSERT keeps the loop going, so one run reports each wrong ID.
	for (const Case& c : cases)
		EXPECT_TRUE (c.defined == c.declared) << c.name;
}

} // namespace
