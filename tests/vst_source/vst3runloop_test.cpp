// The toolkit's run loop on a host's Linux run loop: registrations reach the host, the host's
// calls reach the toolkit, and closing the editor takes back everything, in whatever order the
// host does things. Last, an X11 window of a frame driven only by such a host loop.
#include "fakehostframe.h"
#include "vst3runloop.h"
#include "vstgui_lite/support/x11window.h"
#include "vstgui_lite/lib/cknob.h"
#include "vstgui_lite/lib/cvstguitimer.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst::Morvel;

namespace {

struct CountingCallback : VSTGUI::ITimerCallback, VSTGUI::IEventCallback
{
	void onTimer () override
	{
		++timerCalls;
		if (onCall)
			onCall ();
	}
	void onFileDescriptorReadable (int fd) override { readable.push_back (fd); }
	int timerCalls {0};
	std::vector<int> readable;
	std::function<void ()> onCall;
};

class VST3RunLoopTest : public ::testing::Test
{
protected:
	void TearDown () override { host->release (); }
	FakeHost* host {new FakeHost};
	CountingCallback callback;
};

TEST_F (VST3RunLoopTest, AFrameWithoutARunLoopGivesNoAdapterAndTimersDoNotStart)
{
	auto* plain = new FakeHost (false);
	EXPECT_FALSE (VST3RunLoop::fromPlugFrame (static_cast<IPlugFrame*> (plain)));
	EXPECT_FALSE (VST3RunLoop::fromPlugFrame (nullptr));
	{
		VST3RunLoopScope scope (static_cast<IPlugFrame*> (plain));
		EXPECT_EQ (scope.getRunLoop (), nullptr);
		EXPECT_EQ (VSTGUI::RunLoop::getBackend (), nullptr);
		VSTGUI::CVSTGUITimer timer ([] (VSTGUI::CVSTGUITimer*) {}, 50, false);
		EXPECT_FALSE (timer.start ());
	}
	EXPECT_EQ (plain->refs, 1u);
	plain->release ();
}

TEST_F (VST3RunLoopTest, TimersAndDescriptorsRegisterWithTheHostAndItsCallsReachTheToolkit)
{
	VST3RunLoopScope scope (static_cast<IPlugFrame*> (host));
	ASSERT_NE (scope.getRunLoop (), nullptr);
	EXPECT_EQ (VSTGUI::RunLoop::getBackend (), scope.getRunLoop ());

	int fired = 0;
	auto timer = VSTGUI::makeOwned<VSTGUI::CVSTGUITimer> ([&] (VSTGUI::CVSTGUITimer*) { ++fired; }, 50);
	ASSERT_EQ (host->timers.size (), 1u);
	EXPECT_EQ (host->timers[0].second, 50u);
	host->tick ();
	host->tick ();
	EXPECT_EQ (fired, 2);
	// A new fire time registers a fresh handler in place of the old one.
	timer->setFireTime (80);
	ASSERT_EQ (host->timers.size (), 1u);
	EXPECT_EQ (host->timers[0].second, 80u);
	host->tick ();
	EXPECT_EQ (fired, 3);
	timer->stop ();
	EXPECT_TRUE (host->timers.empty ());

	int fds[2];
	ASSERT_EQ (pipe (fds), 0);
	EXPECT_TRUE (scope.getRunLoop ()->registerEventHandler (fds[0], &callback));
	ASSERT_EQ (host->events.size (), 1u);
	EXPECT_EQ (host->events[0].second, fds[0]);
	EXPECT_EQ (host->dispatch (0), 0u);
	ASSERT_EQ (write (fds[1], "x", 1), 1);
	EXPECT_EQ (host->dispatch (1000), 1u);
	EXPECT_EQ (callback.readable, std::vector<int> {fds[0]});
	EXPECT_TRUE (scope.getRunLoop ()->unregisterEventHandler (&callback));
	EXPECT_FALSE (scope.getRunLoop ()->unregisterEventHandler (&callback));
	EXPECT_TRUE (host->events.empty ());
	close (fds[0]);
	close (fds[1]);
}

TEST_F (VST3RunLoopTest, AHostThatRefusesARegistrationIsReportedAsSuch)
{
	auto loop = VST3RunLoop::fromPlugFrame (static_cast<IPlugFrame*> (host));
	host->refuse = true;
	EXPECT_FALSE (loop->registerTimer (10, &callback));
	EXPECT_FALSE (loop->registerEventHandler (0, &callback));
	EXPECT_EQ (loop->getTimerCount (), 0u);
	EXPECT_EQ (loop->getEventHandlerCount (), 0u);
	host->refuse = false;
	EXPECT_FALSE (loop->registerEventHandler (-1, &callback));
	EXPECT_FALSE (loop->registerTimer (10, nullptr));
}

TEST_F (VST3RunLoopTest, ClosingUnregistersEverythingAndLaterHostCallsDoNothing)
{
	auto loop = VST3RunLoop::fromPlugFrame (static_cast<IPlugFrame*> (host));
	ASSERT_TRUE (loop->registerTimer (20, &callback));
	ASSERT_TRUE (loop->registerEventHandler (0, &callback));
	// The host is in the middle of a dispatch: it holds the handlers a little longer.
	auto* timerHandler = host->timers[0].first;
	auto* eventHandler = host->events[0].first;
	timerHandler->addRef ();
	eventHandler->addRef ();

	loop->close ();
	EXPECT_TRUE (loop->isClosed ());
	EXPECT_TRUE (host->timers.empty ());
	EXPECT_TRUE (host->events.empty ());
	timerHandler->onTimer ();
	eventHandler->onFDIsSet (0);
	EXPECT_EQ (callback.timerCalls, 0);
	EXPECT_TRUE (callback.readable.empty ());
	timerHandler->release ();
	eventHandler->release ();

	EXPECT_FALSE (loop->registerTimer (20, &callback));
	EXPECT_FALSE (loop->unregisterTimer (&callback));
	loop->close ();
	EXPECT_EQ (host->refs, 1u); // the adapter let go of the host's run loop
}

TEST_F (VST3RunLoopTest, TheHostLettingGoOfItsFrameFirstStillGetsEverythingBack)
{
	bool destroyed = false;
	auto* early = new FakeHost (true, &destroyed);
	auto scope = std::make_unique<VST3RunLoopScope> (static_cast<IPlugFrame*> (early));
	VSTGUI::CVSTGUITimer timer ([] (VSTGUI::CVSTGUITimer*) {}, 10);
	ASSERT_EQ (early->timers.size (), 1u);
	early->release (); // setFrame (nullptr) and the host's own reference gone before removed
	EXPECT_FALSE (destroyed);
	scope.reset (); // removed: the adapter unregisters, then releases the last reference
	EXPECT_TRUE (destroyed);
	EXPECT_TRUE (timer.stop ()); // harmless on the closed adapter
}

TEST_F (VST3RunLoopTest, ATimerTickMayCloseTheEditor)
{
	auto scope = std::make_unique<VST3RunLoopScope> (static_cast<IPlugFrame*> (host));
	ASSERT_TRUE (scope->getRunLoop ()->registerTimer (10, &callback));
	ASSERT_TRUE (scope->getRunLoop ()->registerEventHandler (0, &callback));
	callback.onCall = [&] { scope.reset (); };
	host->tick ();
	EXPECT_EQ (callback.timerCalls, 1);
	EXPECT_EQ (scope, nullptr);
	EXPECT_TRUE (host->timers.empty ());
	EXPECT_TRUE (host->events.empty ());
	EXPECT_EQ (host->refs, 1u);
}

TEST_F (VST3RunLoopTest, AnEventHandlerUnregisteredInItsOwnCallStaysWithTheHostUntilTheCallIsOver)
{
	VST3RunLoopScope scope (static_cast<IPlugFrame*> (host));
	VST3RunLoop* loop = scope.getRunLoop ();
	int fds[2];
	ASSERT_EQ (pipe (fds), 0);
	struct SelfRemoving : VSTGUI::IEventCallback
	{
		void onFileDescriptorReadable (int) override
		{
			++calls;
			loop->unregisterEventHandler (this);
		}
		VST3RunLoop* loop {nullptr};
		int calls {0};
	} selfRemoving;
	selfRemoving.loop = loop;
	ASSERT_TRUE (loop->registerEventHandler (fds[0], &selfRemoving));
	ASSERT_TRUE (loop->registerTimer (10, &callback));
	ASSERT_EQ (write (fds[1], "x", 1), 1);
	EXPECT_EQ (host->dispatch (1000), 1u);
	EXPECT_EQ (selfRemoving.calls, 1);
	EXPECT_EQ (host->unregisteredWhileDispatching, 0);
	EXPECT_EQ (loop->getEventHandlerCount (), 0u);
	ASSERT_EQ (host->events.size (), 1u); // the host still has it, detached
	EXPECT_EQ (host->dispatch (1000), 1u);
	EXPECT_EQ (selfRemoving.calls, 1);
	host->tick (); // outside the descriptor's call: now the host gets it back
	EXPECT_TRUE (host->events.empty ());
	EXPECT_EQ (callback.timerCalls, 1);
	close (fds[0]);
	close (fds[1]);
}

TEST_F (VST3RunLoopTest, TwoEditorsMayCloseInEitherOrder)
{
	auto* second = new FakeHost;
	auto a = std::make_unique<VST3RunLoopScope> (static_cast<IPlugFrame*> (host));
	auto b = std::make_unique<VST3RunLoopScope> (static_cast<IPlugFrame*> (second));
	EXPECT_EQ (VSTGUI::RunLoop::getBackend (), b->getRunLoop ());
	a.reset ();
	EXPECT_EQ (VSTGUI::RunLoop::getBackend (), b->getRunLoop ());
	VSTGUI::CVSTGUITimer timer ([] (VSTGUI::CVSTGUITimer*) {}, 10);
	EXPECT_EQ (second->timers.size (), 1u);
	EXPECT_TRUE (host->timers.empty ());
	b.reset ();
	EXPECT_EQ (VSTGUI::RunLoop::getBackend (), nullptr);
	EXPECT_TRUE (second->timers.empty ());
	second->release ();
}

//------------------------------------------------------------------------
// A frame's X11 window on the host's run loop alone.
class HostRunLoopWindowTest : public VSTGUI::Test::X11WindowTest
{
};

TEST_F (HostRunLoopWindowTest, TheWindowReadsItsEventsWhenTheHostSaysAndUnregistersAtClose)
{
	auto* host = new FakeHost;
	auto scope = std::make_unique<VST3RunLoopScope> (static_cast<IPlugFrame*> (host));
	auto frame = VSTGUI::owned (new VSTGUI::CFrame (VSTGUI::CRect (0, 0, 200, 150), nullptr));
	auto knob = new VSTGUI::CKnob (VSTGUI::CRect (50, 25, 150, 125), nullptr, 1, nullptr, nullptr);
	knob->setValue (0.5f);
	frame->addView (knob);
	xcb_window_t parent = 0;
	openFrame (frame, 10, 10, parent);
	auto* x11 = VSTGUI::Test::x11Of (frame);
	ASSERT_NE (x11, nullptr);
	EXPECT_EQ (host->events.size (), 1u);
	EXPECT_EQ (host->timers.size (), 1u);
	EXPECT_EQ (host->timers[0].second, VSTGUI::Platform::X11Frame::kEventTimerMs);

	client->moveInWindow (x11->getWindow (), 100, 75);
	client->click (4);
	for (int i = 0; i < 20 && knob->getValue () < 0.55f; ++i)
		host->dispatch (100);
	EXPECT_NEAR (knob->getValue (), 0.6f, 1e-6);
	client->click (4);
	client->sync ();
	x11->sync (); // the events wait inside xcb: only the timer tick finds them
	host->tick ();
	EXPECT_NEAR (knob->getValue (), 0.7f, 1e-6);

	// removed in the wrong order: the adapter closes while the frame still lives.
	scope.reset ();
	EXPECT_TRUE (host->events.empty ());
	EXPECT_TRUE (host->timers.empty ());
	EXPECT_EQ (host->refs, 1u);
	frame = nullptr;
	host->release ();
}

} // namespace
