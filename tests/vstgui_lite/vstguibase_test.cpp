/*
 * Tests the reference counting that the toolkit's objects share: the count in CBaseObject, the
 * live-object counter, and SharedPointer on top of them. A Probe reports its end through counters
 * the test owns, so a deletion can be checked after the object is gone.
 */
#include "support/framedriver.h"
#include "vstgui_lite/lib/sharedpointer.h"
#include "vstgui_lite/lib/vstguibase.h"
#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

// The counters may be null; otherwise they must outlive the probe, whose destructor still writes
// to them.
struct Probe : CBaseObject
{
	explicit Probe (int* deletions = nullptr, int* beforeDeletes = nullptr)
	: deletions (deletions), beforeDeletes (beforeDeletes)
	{
	}
	~Probe () noexcept override
	{
		if (deletions)
			++*deletions;
	}
	void beforeDelete () override
	{
		if (beforeDeletes)
			++*beforeDeletes;
		// A remember/forget pair while tearing down must not delete the object twice.
		remember ();
		forget ();
	}
	int* deletions;
	int* beforeDeletes;
};

TEST (CBaseObject, StartsWithOneReferenceAndDiesAtTheLastForget)
{
	int deletions = 0, beforeDeletes = 0;
	auto probe = new Probe (&deletions, &beforeDeletes);
	EXPECT_EQ (probe->getNbReference (), 1);
	probe->remember ();
	EXPECT_EQ (probe->getNbReference (), 2);
	probe->forget ();
	EXPECT_EQ (deletions, 0);
	probe->forget ();
	EXPECT_EQ (beforeDeletes, 1);
	EXPECT_EQ (deletions, 1);
}

TEST (CBaseObject, CopyStartsWithItsOwnReference)
{
	Probe original;
	original.remember ();
	Probe copy (original);
	// The original stands at 2 when copied, but the count belongs to the object and is not copied
	// with it.
	EXPECT_EQ (copy.getNbReference (), 1);
	// Gives back the extra reference, so the count is 1 again when the local object ends.
	original.forget ();
}

TEST (CBaseObject, DefaultNotifyAndCopy)
{
	Probe probe;
	EXPECT_EQ (probe.notify (nullptr, "anything"), kMessageUnknown);
	EXPECT_EQ (probe.newCopy (), nullptr);
}

TEST (LiveObjects, CountsObjectsWhileTheyLive)
{
	if (!LiveObjects::enabled ())
		GTEST_SKIP () << "built without the live-object counter";
	VSTGUI::Test::LiveObjectBaseline baseline;
	auto a = new Probe ();
	{
		Probe b;
		// One probe on the heap and one on the stack: both count.
		EXPECT_EQ (baseline.alive (), 2);
	}
	EXPECT_EQ (baseline.alive (), 1);
	a->forget ();
	EXPECT_EQ (baseline.alive (), 0);
}

TEST (SharedPointer, TakesOrAdoptsReferences)
{
	int deletions = 0;
	auto probe = new Probe (&deletions);
	{
		// With false the pointer adopts the reference from new, so the count stays 1 and the
		// pointer's end deletes the probe.
		SharedPointer<Probe> adopted (probe, false);
		EXPECT_EQ (probe->getNbReference (), 1);
		{
			SharedPointer<Probe> taken (probe);
			EXPECT_EQ (probe->getNbReference (), 2);
			// A pointer to the base class shares the same count and adds a third reference.
			SharedPointer<CBaseObject> base (taken);
			EXPECT_EQ (probe->getNbReference (), 3);
		}
		EXPECT_EQ (probe->getNbReference (), 1);
	}
	EXPECT_EQ (deletions, 1);
}

TEST (SharedPointer, SelfAssignmentAndMoveKeepTheObject)
{
	int deletions = 0;
	auto sp = makeOwned<Probe> (&deletions);
	Probe* raw = sp.get ();
	sp = raw; // the same object: remembered before the old reference goes
	EXPECT_EQ (deletions, 0);
	EXPECT_EQ (raw->getNbReference (), 1);
	auto moved = std::move (sp);
	// The move hands the reference over: the source is empty and the count is still 1.
	EXPECT_EQ (sp.get (), nullptr);
	EXPECT_EQ (moved->getNbReference (), 1);
	moved = nullptr;
	EXPECT_EQ (deletions, 1);
}

TEST (SharedPointer, CastKeepsItsOwnReference)
{
	SharedPointer<CBaseObject> base = makeOwned<Probe> ();
	auto probe = base.cast<Probe> ();
	ASSERT_TRUE (probe);
	// One reference held by `base` and one by the cast result.
	EXPECT_EQ (probe->getNbReference (), 2);
}

} // namespace
