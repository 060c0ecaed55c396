// Window tests of frames: a private Xvfb with DISPLAY pointing at it, a test client for parent
// windows, pixels and XTEST input, and a manual run loop the frames' windows register with.
#pragma once

#include "framedriver.h"
#include "vstgui_lite/lib/platform/manualrunloop.h"
#include "vstgui_lite/lib/platform/x11/x11frame.h"
#include "x11testclient.h"
#include "xvfbserver.h"
#include <gtest/gtest.h>
#include <memory>

namespace VSTGUI {
namespace Test {

// The X11 window of an open frame; null when it draws offscreen.
Platform::X11Frame* x11Of (CFrame* frame);

// The frame's image as window pixels (0xAARRGGBB, opaque), to compare with a grab.
testsupport::WindowPixels imagePixels (CFrame* frame);

// Where two pixel sets differ first, as text; empty when they are identical.
std::string firstDifference (const testsupport::WindowPixels& a, const testsupport::WindowPixels& b);

class X11WindowTest : public ::testing::Test
{
protected:
	void SetUp () override;
	void TearDown () override;

	// A frame of the given size opened in a new top-level parent at (x, y) of the same size.
	CFrame* openFrame (CFrame* frame, int x, int y, xcb_window_t& parent);
	// Lets the server handle what was sent, reads the frames' events on a run-loop tick, then
	// idles each given frame (drawing what is dirty) and waits until the window shows it.
	void pump (std::initializer_list<CFrame*> frames);
	// The pixels the child window of `frame` shows.
	testsupport::WindowPixels grab (CFrame* frame);
	// Writes a screenshot when TAVELMOOR_TEST_ARTIFACTS names a folder.
	void artifact (const testsupport::WindowPixels& pixels, const std::string& name);

	std::unique_ptr<testsupport::XvfbServer> server;
	std::unique_ptr<testsupport::X11TestClient> client;
	SharedPointer<ManualRunLoop> loop {makeOwned<ManualRunLoop> ()};
	RunLoop::ScopedBackend backend {loop};
	LiveObjectBaseline baseline;
};

} // Test
} // VSTGUI
