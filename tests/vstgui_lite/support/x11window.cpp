/*
 * Runs a test's frames in real X11 windows on a private server and gives their pixels from both
 * ends: the renderer's own image and what the window shows. SetUp starts the server before the
 * client connects to it, openFrame embeds a frame in a parent window the client made, and pump
 * moves input, events and drawing forward by one step. After a pump, grab and imagePixels return
 * pictures in the same form, which firstDifference compares. TearDown expects an empty run loop,
 * so a test has to get rid of its frames first.
 */
#include "x11window.h"
#include "testimages.h"
#include "vstgui_lite/lib/platform/cairo/framerenderer.h"
#include <cstdlib>
#include <sstream>

namespace VSTGUI {
namespace Test {

Platform::X11Frame* x11Of (CFrame* frame)
{
	return frame ? dynamic_cast<Platform::X11Frame*> (frame->getPlatformFrame ()) : nullptr;
}

testsupport::WindowPixels imagePixels (CFrame* frame)
{
	testsupport::WindowPixels pixels;
	auto* image = frame->getRenderer ()->getImage ();
	// Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
	cairo_surface_flush (image);
	pixels.width = cairo_image_surface_get_width (image);
	pixels.height = cairo_image_surface_get_height (image);
	const int stride = cairo_image_surface_get_stride (image);
	const unsigned char* data = cairo_image_surface_get_data (image);
	pixels.argb.resize (static_cast<size_t> (pixels.width) * pixels.height);
	for (int y = 0; y < pixels.height; ++y)
	{
		// The stride is in bytes and may exceed width * 4, so the row address is worked out in
		// bytes before the cast.
		const auto* row = reinterpret_cast<const uint32_t*> (data + static_cast<size_t> (y) * stride);
		// The top byte is forced to ff, so alpha never counts in a comparison: 0x80204080 becomes
		// 0xff204080.
		for (int x = 0; x < pixels.width; ++x)
			pixels.argb[static_cast<size_t> (y) * pixels.width + x] = 0xff000000u | (row[x] & 0xffffffu);
	}
	return pixels;
}

std::string firstDifference (const testsupport::WindowPixels& a, const testsupport::WindowPixels& b)
{
	std::ostringstream out;
	if (a.width != b.width || a.height != b.height)
	{
		out << "sizes " << a.width << "x" << a.height << " and " << b.width << "x" << b.height;
		return out.str ();
	}
	size_t count = 0;
	int fx = -1, fy = -1;
	// count++ is reached only for differing pixels, so count ends as their total while fx and fy
	// keep the first one in row order.
	for (int y = 0; y < a.height; ++y)
		for (int x = 0; x < a.width; ++x)
			if (a.at (x, y) != b.at (x, y) && count++ == 0)
				fx = x, fy = y;
	if (count == 0)
		return {};
	out << count << " pixels differ, first at (" << fx << ", " << fy << "): " << std::hex
	    << a.at (fx, fy) << " and " << b.at (fx, fy);
	return out.str ();
}

void X11WindowTest::SetUp ()
{
	server = std::make_unique<testsupport::XvfbServer> ();
	ASSERT_TRUE (server->ok ()) << server->error ();
	server->exportDisplay ();
	client = std::make_unique<testsupport::X11TestClient> (server->display ());
	ASSERT_TRUE (client->ok ());
}

void X11WindowTest::TearDown ()
{
	EXPECT_EQ (loop->getTimerCount (), 0u);
	EXPECT_EQ (loop->getEventHandlerCount (), 0u);
	EXPECT_EQ (baseline.alive (), 0);
	// The client goes before the server it is connected to.
	client.reset ();
	server.reset ();
	unsetenv ("DISPLAY");
}

CFrame* X11WindowTest::openFrame (CFrame* frame, int x, int y, xcb_window_t& parent)
{
	const int w = static_cast<int> (frame->getWidth ());
	const int h = static_cast<int> (frame->getHeight ());
	parent = client->createTopLevel (x, y, w, h, 0x204080);
	// The window id itself travels in the pointer argument; it is not the address of a variable.
	frame->open (reinterpret_cast<void*> (static_cast<uintptr_t> (parent)),
	             PlatformType::kX11EmbedWindowID);
	return frame;
}

void X11WindowTest::pump (std::initializer_list<CFrame*> frames)
{
	client->sync ();
	for (auto frame : frames)
	{
		if (auto x11 = x11Of (frame))
			x11->sync ();
	}
	loop->advance (Platform::X11Frame::kEventTimerMs);
	for (auto frame : frames)
	{
		frame->idle ();
		if (auto x11 = x11Of (frame))
			x11->sync ();
	}
}

testsupport::WindowPixels X11WindowTest::grab (CFrame* frame)
{
	auto x11 = x11Of (frame);
	// A frame without an X11 window gives an empty picture, not a failure.
	if (!x11)
		return {};
	x11->sync ();
	return client->grab (x11->getWindow ());
}

void X11WindowTest::artifact (const testsupport::WindowPixels& pixels, const std::string& name)
{
	if (std::getenv ("TAVELMOOR_TEST_ARTIFACTS"))
	{
		EXPECT_TRUE (pixels.writePNG (artifactPath (name)));
	}
}

} // Test
} // VSTGUI

// libxkbcommon-x11 copies atom names with strndup from reply buffers that end without a NUL;
// that is correct C, but AddressSanitizer's strict_string_checks (which the test script turns on)
// reads the whole source as a string. The suppression covers calls made by that library alone.
extern "C" const char* __asan_default_suppressions ()
{
	return "interceptor_via_lib:libxkbcommon-x11.so\n";
}
