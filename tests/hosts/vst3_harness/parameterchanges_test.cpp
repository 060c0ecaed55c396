/*
 * Exercises the containers that carry parameter changes into a block: a queue of points for one
 * parameter, and a list holding one queue per parameter. The queue tests fill a queue directly
 * after reset () and read it back with the calls a plug-in would use, while the list tests go
 * through addChange (), addQueue () or addParameterData (). Both containers get fixed capacities
 * at construction, and both count reads made after their block has ended, a state the tests reach
 * with retire () or clear ().
 */
#include "parameterchanges.h"

#include <gtest/gtest.h>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using Vst3Harness::ParameterChanges;
using Vst3Harness::ParamValueQueue;

TEST (ParamValueQueueTest, KeepsPointsInSampleOrderAndReplacesAPointAtTheSameOffset)
{
	ParamValueQueue queue (8);
	queue.reset (42);
	int32 index = -1;
	// index answers where each point landed: 30 goes to 0, 10 goes in front of it at 0, and 20
	// goes between them at 1. The second point at 20 lands on 1 again and overwrites 0.2 with
	// 0.25, so three points remain.
	queue.addPoint (30, 0.3, index);
	EXPECT_EQ (index, 0);
	queue.addPoint (10, 0.1, index);
	EXPECT_EQ (index, 0);
	queue.addPoint (20, 0.2, index);
	EXPECT_EQ (index, 1);
	queue.addPoint (20, 0.25, index);
	EXPECT_EQ (index, 1);

	ASSERT_EQ (queue.getPointCount (), 3);
	const int32 offsets[] = {10, 20, 30};
	const double values[] = {0.1, 0.25, 0.3};
	for (int32 k = 0; k < 3; ++k)
	{
		int32 offset = -1;
		ParamValue value = -1.0;
		ASSERT_EQ (queue.getPoint (k, offset, value), kResultTrue);
		EXPECT_EQ (offset, offsets[k]);
		EXPECT_DOUBLE_EQ (value, values[k]);
	}
	EXPECT_EQ (queue.getParameterId (), 42u);
}

TEST (ParamValueQueueTest, RefusesPointsBeyondItsCapacityAndIndexesBeyondItsPoints)
{
	ParamValueQueue queue (2);
	queue.reset (1);
	int32 index = 0;
	EXPECT_EQ (queue.addPoint (0, 0.0, index), kResultTrue);
	EXPECT_EQ (queue.addPoint (1, 0.0, index), kResultTrue);
	EXPECT_EQ (queue.addPoint (2, 0.0, index), kResultFalse);
	EXPECT_EQ (queue.addPoint (1, 0.5, index), kResultTrue) << "replacing needs no room";
	int32 offset = 0;
	ParamValue value = 0.0;
	// Two points are stored, so 2 is the first index past the end.
	EXPECT_EQ (queue.getPoint (2, offset, value), kResultFalse);
	EXPECT_EQ (queue.getPoint (-1, offset, value), kResultFalse);
}

TEST (ParamValueQueueTest, CountsPluginAccessesAfterTheBlockEnded)
{
	ParamValueQueue queue (4);
	queue.reset (5);
	// A read before retire (), which must leave the count at 0.
	queue.getPointCount ();
	EXPECT_EQ (queue.accessesWhileRetired (), 0);
	queue.retire ();
	EXPECT_EQ (queue.getPointCount (), 0);
	queue.getParameterId ();
	EXPECT_EQ (queue.accessesWhileRetired (), 2);
	EXPECT_EQ (queue.id (), 5u) << "host-side reads are not counted";
	EXPECT_EQ (queue.accessesWhileRetired (), 2);
}

TEST (ParameterChangesTest, GivesOneQueuePerParameter)
{
	// The first change for 7 opens queue 0 and the one for 9 opens queue 1. The second change for
	// 7 joins queue 0, which then holds offsets 0 and 5.
	ParameterChanges changes (4, 4);
	EXPECT_TRUE (changes.addChange (7, 0, 0.1));
	EXPECT_TRUE (changes.addChange (9, 3, 0.9));
	EXPECT_TRUE (changes.addChange (7, 5, 0.2));
	ASSERT_EQ (changes.getParameterCount (), 2);
	EXPECT_EQ (changes.getParameterData (0)->getParameterId (), 7u);
	EXPECT_EQ (changes.getParameterData (0)->getPointCount (), 2);
	EXPECT_EQ (changes.getParameterData (1)->getParameterId (), 9u);
	EXPECT_EQ (changes.getParameterData (2), nullptr);
	EXPECT_EQ (changes.getParameterData (-1), nullptr);

	int32 index = -1;
	// Asking for an id that already has a queue answers that queue and its index, not a new one.
	IParamValueQueue* existing = changes.addParameterData (9, index);
	EXPECT_EQ (index, 1);
	EXPECT_EQ (existing, changes.getParameterData (1));
}

TEST (ParameterChangesTest, SendsAQueueWithoutPoints)
{
	ParameterChanges changes;
	ParamValueQueue* empty = changes.addQueue (3);
	ASSERT_NE (empty, nullptr);
	// The queue for 3 keeps its place at index 0 without points, so this change opens queue 1.
	changes.addChange (4, 0, 1.0);
	EXPECT_EQ (changes.getParameterData (0)->getPointCount (), 0);
	EXPECT_EQ (changes.getParameterData (1)->getPointCount (), 1);
}

TEST (ParameterChangesTest, RefusesQueuesBeyondItsCapacity)
{
	ParameterChanges changes (2, 1);
	EXPECT_TRUE (changes.addChange (1, 0, 0.0));
	EXPECT_TRUE (changes.addChange (2, 0, 0.0));
	EXPECT_FALSE (changes.addChange (3, 0, 0.0));
	EXPECT_FALSE (changes.addChange (1, 1, 0.0)) << "the queue's one point is used";
	int32 index = 0;
	// index starts at 0, so the -1 below shows that the refused call wrote it.
	EXPECT_EQ (changes.addParameterData (3, index), nullptr);
	EXPECT_EQ (index, -1);
}

TEST (ParameterChangesTest, ClearRetiresTheQueuesOfTheEndedBlock)
{
	ParameterChanges changes;
	changes.addChange (1, 0, 0.5);
	// Keeps the pointer across clear (), as a plug-in might keep it after process (). The queue
	// object still exists then, so the late read can be answered and counted.
	IParamValueQueue* held = changes.getParameterData (0);
	changes.clear ();
	EXPECT_EQ (changes.getParameterCount (), 0);
	EXPECT_EQ (changes.findQueue (1), nullptr);
	EXPECT_EQ (held->getPointCount (), 0) << "a stale queue shows no points";
	// Just the read through held counts; getParameterCount () and findQueue () must not add to it.
	EXPECT_EQ (changes.accessesWhileRetired (), 1);
}

} // namespace
