// A plug-in core's thread feeds a wave view and messages a custom knob view while the UI thread
// drains and draws them. Small on purpose: CI also runs it under ThreadSanitizer.
#include "customknobview.h"
#include "waveview.h"
#include "vstgui_lite/support/framedriver.h"
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

TEST (CustomViewsThreads, ACoreThreadPushesAndSendsWhileTheUIThreadUpdates)
{
	FrameDriver driver (120, 60);
	auto wave = new WaveView (CRect (0, 0, 60, 60), nullptr, -1);
	auto knob = new CustomKnobView (CRect (60, 0, 120, 60), nullptr, -1, 1, 60., nullptr, CPoint (), false);
	driver.frame ()->addView (wave);
	driver.frame ()->addView (knob);

	constexpr int kValues = 20000;
	std::atomic<bool> done {false};
	std::atomic<int> answered {0};
	// The lambda uses the locals by reference, so the thread has to be joined before they go out
	// of scope.
	std::thread core ([&] {
		for (int i = 0; i < kValues; ++i)
		{
			wave->pushDataValue ((i % 100) / 100.);
			CustomViewMessage message;
			// Odd steps query and even ones set alpha, 10000 of each.
			if (i % 2)
			{
				message.message = kCustomViewMessageHello;
				message.queryString = CustomKnobView::kHelloQuery;
			}
			else
			{
				message.message = kCustomViewMessageSetAlpha;
				// Step 19998 is the last even one, so 0.25 is the final alpha sent; losing it or
				// applying it out of order would leave 0.75.
				message.messageValue = i == kValues - 2 ? 0.25 : 0.75;
			}
			static_cast<ICustomView*> (knob)->sendMessage (&message);
			// The reply is read right after the call, on the sending thread. Relaxed counting is
			// enough because the total is read after join.
			if (message.replyString == CustomKnobView::kHelloReply && message.messageData == knob)
				answered.fetch_add (1, std::memory_order_relaxed);
		}
		done.store (true, std::memory_order_release);
	});
	int updates = 0;
	while (!done.load (std::memory_order_acquire))
	{
		wave->updateView ();
		knob->updateView ();
		driver.idle ();
		++updates;
	}
	core.join ();
	// Values and messages sent after the loop's last update are still queued, so one more round is
	// needed before checking.
	wave->updateView ();
	knob->updateView ();
	driver.idle ();

	EXPECT_EQ (answered.load (), kValues / 2);
	EXPECT_EQ (knob->getAlphaValue (), 0.25f);
	EXPECT_GT (updates, 0);
	EXPECT_GT (wave->getWriteIndex (), 0);
}

} // namespace
