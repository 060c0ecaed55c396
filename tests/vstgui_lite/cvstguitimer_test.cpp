/*
 * Checks timers, descriptor events and backend selection against a run loop whose clock moves only
 * when a test calls advance, so every firing time is exact. The fixture makes its loop the current
 * backend, and the timers that tests create register there. Control then runs from advance through
 * the timer into the target's notify, which records what arrived and when. The later tests drive
 * the loop or the backend scopes directly.
 */
#include "support/framedriver.h"
#include "vstgui_lite/lib/cvstguitimer.h"
#include "vstgui_lite/lib/platform/manualrunloop.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <functional>
#include <memory>

using namespace VSTGUI;

namespace {

// Sender pointers are stored without a reference and serve for comparison only; a timer may be
// gone by the time a test looks at them.
struct Target : CBaseObject
{
	CMessageResult notify (CBaseObject* sender, IdStringPtr message) override
	{
		senders.push_back (sender);
		messages.push_back (message);
		times.push_back (loop ? loop->getTime () : 0);
		// Runs after the recording, so a hook that releases the sender leaves nothing here that
		// still needs it.
		if (onNotify)
			onNotify ();
		return kMessageNotified;
	}
	std::vector<CBaseObject*> senders;
	std::vector<IdStringPtr> messages;
	std::vector<uint64> times;
	ManualRunLoop* loop {nullptr};
	std::function<void ()> onNotify;
};

class TimerTest : public ::testing::Test
{
protected:
	SharedPointer<ManualRunLoop> loop = makeOwned<ManualRunLoop> ();
	// Must stay declared after the loop: members are built in order and destroyed in reverse, so
	// the scope ends while the loop still exists.
	RunLoop::ScopedBackend backend {loop};
	Target target;
	void SetUp () override { target.loop = loop; }
};

TEST_F (TimerTest, SendsTheTimerMessageAtItsIntervalUntilStopped)
{
	auto timer = makeOwned<CVSTGUITimer> (&target, 50, false);
	EXPECT_FALSE (timer->isRunning ());
	loop->advance (200);
	EXPECT_TRUE (target.messages.empty ()); // not started

	EXPECT_TRUE (timer->start ());
	loop->advance (49);
	EXPECT_TRUE (target.messages.empty ());
	loop->advance (1);
	ASSERT_EQ (target.messages.size (), 1u);
	EXPECT_EQ (target.messages[0], CVSTGUITimer::kMsgTimer); // the same string object
	EXPECT_EQ (target.senders[0], timer.get ());
	// The timer started at 200 and first fired at 250. This moves the clock to 370, past 300 and
	// 350 but short of 400.
	loop->advance (120);
	EXPECT_EQ (target.times, (std::vector<uint64> {250, 300, 350}));

	EXPECT_TRUE (timer->stop ());
	loop->advance (500);
	EXPECT_EQ (target.messages.size (), 3u);
	EXPECT_FALSE (timer->stop ());
}

TEST_F (TimerTest, TheMessageIsComparedByAddress)
{
	// A local array has its own storage, so its text equals the message while its address differs.
	const char sameText[] = "timer";
	auto timer = makeOwned<CVSTGUITimer> (&target, 10, true);
	loop->advance (10);
	ASSERT_EQ (target.messages.size (), 1u);
	EXPECT_STREQ (target.messages[0], sameText);
	EXPECT_NE (target.messages[0], static_cast<IdStringPtr> (sameText));
}

TEST_F (TimerTest, TheTargetIsNotRemembered)
{
	// An unchanged count means the timer holds no reference, so the target has to outlive a
	// running timer.
	const auto before = target.getNbReference ();
	auto timer = makeOwned<CVSTGUITimer> (&target, 10, true);
	EXPECT_EQ (target.getNbReference (), before);
}

TEST_F (TimerTest, ChangingTheFireTimeRegistersAgain)
{
	auto timer = makeOwned<CVSTGUITimer> (&target, 100, true);
	loop->advance (60);
	EXPECT_TRUE (timer->setFireTime (50)); // the new interval counts from now (60)
	EXPECT_EQ (timer->getFireTime (), 50u);
	// From 60 to 160: the old deadline of 100 is dropped, and 60 + 50 = 110 and 160 fire, the end
	// point included.
	loop->advance (100);
	EXPECT_EQ (target.times, (std::vector<uint64> {110, 160}));
	timer->stop ();
	EXPECT_TRUE (timer->setFireTime (20)); // stored; a stopped timer stays stopped
	loop->advance (100);
	EXPECT_EQ (target.times.size (), 2u);
	EXPECT_TRUE (timer->start ());
	loop->advance (20);
	EXPECT_EQ (target.times.size (), 3u);
	EXPECT_EQ (loop->getTimerCount (), 1u);
}

TEST_F (TimerTest, CallbackTimersAndTimersReleasedWhileFiring)
{
	int calls = 0;
	auto timer = makeOwned<CVSTGUITimer> ([&] (CVSTGUITimer*) { ++calls; }, 30);
	EXPECT_TRUE (timer->isRunning ());
	loop->advance (90);
	EXPECT_EQ (calls, 3);

	// Taken after the first timer exists, so only the timer created next is measured.
	VSTGUI::Test::LiveObjectBaseline baseline;
	auto* released = new CVSTGUITimer (&target, 10, true);
	// Drops the sole reference while that timer is still inside its own notification.
	target.onNotify = [&] { released->forget (); };
	loop->advance (10);
	// The hook captures a local by reference and its timer is gone, so it must not run again.
	target.onNotify = nullptr;
	loop->advance (100);
	EXPECT_EQ (target.messages.size (), 1u);
	EXPECT_EQ (baseline.alive (), 0);
}

TEST_F (TimerTest, DestroyingARunningTimerUnregistersIt)
{
	{
		auto timer = makeOwned<CVSTGUITimer> (&target, 10, true);
		EXPECT_EQ (loop->getTimerCount (), 1u);
	}
	EXPECT_EQ (loop->getTimerCount (), 0u);
}

TEST (TimerWithoutRunLoop, DoesNotStart)
{
	RunLoop::ScopedBackend none (nullptr);
	Target target;
	auto timer = makeOwned<CVSTGUITimer> (&target, 10, false);
	EXPECT_FALSE (timer->start ());
	EXPECT_FALSE (timer->isRunning ());
}

TEST (ManualRunLoop, TimersDueTogetherFireInRegistrationOrder)
{
	auto loop = makeOwned<ManualRunLoop> ();
	std::vector<int> order;
	struct Callback : ITimerCallback
	{
		Callback (std::vector<int>& order, int id) : order (order), id (id) {}
		void onTimer () override { order.push_back (id); }
		std::vector<int>& order;
		int id;
	} first (order, 1), second (order, 2);
	// Registered first on purpose: at 10 only the other is due, at 20 both are, and this one goes
	// first, giving 1, 2, 1.
	loop->registerTimer (20, &second);
	loop->registerTimer (10, &first);
	loop->advance (20);
	EXPECT_EQ (order, (std::vector<int> {1, 2, 1}));
	EXPECT_TRUE (loop->unregisterTimer (&first));
	EXPECT_FALSE (loop->unregisterTimer (&first));
	loop->registerTimer (0, &first); // treated as 1 ms, so advancing ends
	order.clear ();
	// The clock goes from 20 to 23; the 20 ms timer is next due at 40 and stays silent.
	loop->advance (3);
	EXPECT_EQ (order, (std::vector<int> {1, 1, 1}));
}

} // namespace

namespace {

// The descriptor is never drained, so a written byte keeps it readable for later dispatches.
struct Readable : IEventCallback
{
	void onFileDescriptorReadable (int fd) override
	{
		fds.push_back (fd);
		if (onCall)
			onCall ();
	}
	std::vector<int> fds;
	std::function<void ()> onCall;
};

TEST (ManualRunLoop, CallsTheHandlersOfReadableDescriptorsWhenAsked)
{
	auto loop = makeOwned<ManualRunLoop> ();
	int a[2], b[2];
	ASSERT_EQ (pipe (a), 0);
	ASSERT_EQ (pipe (b), 0);
	Readable first, second;
	EXPECT_TRUE (loop->registerEventHandler (a[0], &first));
	EXPECT_TRUE (loop->registerEventHandler (b[0], &second));
	EXPECT_FALSE (loop->registerEventHandler (-1, &first));
	EXPECT_EQ (loop->getEventHandlerCount (), 2u);
	EXPECT_EQ (loop->dispatchEvents (0), 0u);
	ASSERT_EQ (write (b[1], "x", 1), 1);
	EXPECT_EQ (loop->dispatchEvents (1000), 1u);
	EXPECT_EQ (second.fds, std::vector<int> {b[0]});
	// A handler that unregisters the other one while both are readable (b's byte is still
	// there): only it is called.
	ASSERT_EQ (write (a[1], "x", 1), 1);
	first.onCall = [&] { loop->unregisterEventHandler (&second); };
	// The handler registered first runs first and removes the other before its turn, so the result
	// counts one call, not two ready descriptors.
	EXPECT_EQ (loop->dispatchEvents (0), 1u);
	EXPECT_EQ (first.fds, std::vector<int> {a[0]});
	EXPECT_EQ (second.fds.size (), 1u);
	EXPECT_FALSE (loop->unregisterEventHandler (&second));
	EXPECT_TRUE (loop->unregisterEventHandler (&first));
	EXPECT_EQ (loop->dispatchEvents (0), 0u);
	for (int fd : {a[0], a[1], b[0], b[1]})
		close (fd);
}

TEST (RunLoopBackend, ScopesEndInAnyOrderAndTheNewestLivingOneIsInForce)
{
	auto base = makeOwned<ManualRunLoop> ();
	auto a = makeOwned<ManualRunLoop> ();
	auto b = makeOwned<ManualRunLoop> ();
	RunLoop::setBackend (base);
	{
		auto first = std::make_unique<RunLoop::ScopedBackend> (a);
		auto second = std::make_unique<RunLoop::ScopedBackend> (b);
		EXPECT_EQ (RunLoop::getBackend (), b.get ());
		// Ending the older scope leaves the newer in force; when that ends too, the backend falls
		// back to the base, not to the loop whose scope is already over.
		first.reset ();
		EXPECT_EQ (RunLoop::getBackend (), b.get ());
		second.reset ();
		EXPECT_EQ (RunLoop::getBackend (), base.get ());
		first = std::make_unique<RunLoop::ScopedBackend> (a);
		EXPECT_EQ (RunLoop::getBackend (), a.get ());
	}
	EXPECT_EQ (RunLoop::getBackend (), base.get ());
	// Gives up the backend's reference, leaving just the local one for the count below.
	RunLoop::setBackend (nullptr);
	EXPECT_EQ (base->getNbReference (), 1);
	EXPECT_EQ (a->getNbReference (), 1);
}

} // namespace
