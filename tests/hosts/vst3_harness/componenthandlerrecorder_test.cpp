/*
 * Calls the recorder through the two handler interfaces, as a plug-in would, and reads the result
 * back through the concrete class. The cases cover call order, filtering by kind, clearing,
 * reaching the second interface by query, and the reference count.
 */
#include "componenthandlerrecorder.h"

#include "pluginterfaces/base/smartpointer.h"

#include <gtest/gtest.h>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using Vst3Harness::ComponentHandlerRecorder;
using Kind = ComponentHandlerRecorder::Kind;

TEST (ComponentHandlerRecorderTest, RecordsEditsInOrder)
{
	// owned takes over the reference the object is born with instead of adding one, so the smart
	// pointer's release is the last.
	IPtr<ComponentHandlerRecorder> recorder = owned (new ComponentHandlerRecorder);
	IComponentHandler* handler = recorder;
	handler->beginEdit (5);
	handler->performEdit (5, 0.25);
	handler->performEdit (6, 0.75);
	handler->endEdit (5);
	handler->restartComponent (kLatencyChanged);

	const auto calls = recorder->calls ();
	ASSERT_EQ (calls.size (), 5u);
	EXPECT_EQ (calls[0].kind, Kind::kBeginEdit);
	EXPECT_EQ (calls[1].kind, Kind::kPerformEdit);
	EXPECT_EQ (calls[1].id, 5u);
	EXPECT_DOUBLE_EQ (calls[1].value, 0.25);
	EXPECT_EQ (calls[3].kind, Kind::kEndEdit);
	EXPECT_EQ (calls[4].flags, kLatencyChanged);
	EXPECT_EQ (recorder->count (Kind::kPerformEdit), 2u);
	EXPECT_EQ (recorder->callsOf (Kind::kPerformEdit)[1].id, 6u);

	recorder->clear ();
	EXPECT_TRUE (recorder->calls ().empty ());
}

TEST (ComponentHandlerRecorderTest, AnswersTheSecondHandlerInterfaceToo)
{
	IPtr<ComponentHandlerRecorder> recorder = owned (new ComponentHandlerRecorder);
	// Both handler interfaces derive from FUnknown, so the cast picks one base to avoid an
	// ambiguous conversion; FUnknownPtr then obtains the other through queryInterface.
	FUnknownPtr<IComponentHandler2> second (static_cast<IComponentHandler*> (recorder));
	ASSERT_TRUE (second);
	second->setDirty (true);
	second->startGroupEdit ();
	second->finishGroupEdit ();
	EXPECT_EQ (recorder->callsOf (Kind::kSetDirty).at (0).flags, 1);
	EXPECT_EQ (recorder->count (Kind::kStartGroupEdit), 1u);
	EXPECT_EQ (recorder->count (Kind::kFinishGroupEdit), 1u);
}

TEST (ComponentHandlerRecorderTest, LivesAsLongAsItsReferences)
{
	// A raw pointer keeps the count explicit: 1 at birth, 2 after addRef, then 1 and 0. It must
	// not be used after that.
	auto* recorder = new ComponentHandlerRecorder;
	EXPECT_EQ (recorder->addRef (), 2u);
	EXPECT_EQ (recorder->release (), 1u);
	EXPECT_EQ (recorder->release (), 0u);
}

} // namespace
