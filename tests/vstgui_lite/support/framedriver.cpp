/*
 * Turns a test's calls into the frame's platform entry points and reads the result back from the
 * renderer's image. The driver holds one reference to the frame from construction until release or
 * destruction. Pixels show what the last drawing pass left, so call idle or redrawAll between a
 * change and a read. After release the target is null, and the event, drawing and reading methods
 * must not be called any more.
 */
#include "framedriver.h"
#include "testimages.h"
#include "vstgui_lite/lib/platform/cairo/framerenderer.h"

namespace VSTGUI {
namespace Test {

// The new frame starts with one reference, which the driver keeps; hence no remember here.
FrameDriver::FrameDriver (CCoord width, CCoord height, VSTGUIEditorInterface* editor)
: target (new CFrame (CRect (0, 0, width, height), editor))
{
	target->open (nullptr, PlatformType::kOffscreen);
}

// Takes a reference of its own, so the caller's stays the caller's to forget. Null is accepted,
// but leaves nothing to drive.
FrameDriver::FrameDriver (CFrame* frame) : target (frame)
{
	if (target)
	{
		target->remember ();
		if (!target->isOpen ())
			target->open (nullptr, PlatformType::kOffscreen);
	}
}

FrameDriver::~FrameDriver () { release (); }

void FrameDriver::release ()
{
	// The pointer is cleared before the reference goes, so the destructor does nothing after an
	// explicit release, and frame () is already null while the frame is torn down.
	if (auto frame = std::exchange (target, nullptr))
		frame->forget ();
}

CMouseEventResult FrameDriver::mouseDown (CCoord x, CCoord y, CButtonState buttons)
{
	CPoint p (x, y);
	return target->platformOnMouseDown (p, buttons);
}

CMouseEventResult FrameDriver::mouseMove (CCoord x, CCoord y, CButtonState buttons)
{
	CPoint p (x, y);
	return target->platformOnMouseMoved (p, buttons);
}

CMouseEventResult FrameDriver::mouseUp (CCoord x, CCoord y, CButtonState buttons)
{
	CPoint p (x, y);
	return target->platformOnMouseUp (p, buttons);
}

CMouseEventResult FrameDriver::mouseExit (CCoord x, CCoord y)
{
	CPoint p (x, y);
	return target->platformOnMouseExited (p, CButtonState ());
}

CMouseEventResult FrameDriver::click (CCoord x, CCoord y, CButtonState buttons)
{
	const auto result = mouseDown (x, y, buttons);
	// Sent even when the press was not handled; its result is dropped.
	mouseUp (x, y, buttons);
	return result;
}

CMouseEventResult FrameDriver::cancel () { return target->platformOnMouseCancel (); }

bool FrameDriver::wheel (CCoord x, CCoord y, float distance, CMouseWheelAxis axis,
                         CButtonState buttons)
{
	return target->platformOnMouseWheel (CPoint (x, y), axis, distance, buttons);
}

bool FrameDriver::keyDown (const VstKeyCode& key)
{
	// The frame works on a copy, so the caller's key stays unchanged and can be sent again.
	VstKeyCode copy (key);
	return target->platformOnKeyDown (copy);
}

bool FrameDriver::keyUp (const VstKeyCode& key)
{
	VstKeyCode copy (key);
	return target->platformOnKeyUp (copy);
}

VstKeyCode FrameDriver::virtualKey (unsigned char virt, unsigned char modifier)
{
	VstKeyCode key;
	key.virt = virt;
	key.modifier = modifier;
	return key;
}

VstKeyCode FrameDriver::character (int32 c, unsigned char modifier)
{
	VstKeyCode key;
	key.character = c;
	key.modifier = modifier;
	return key;
}

void FrameDriver::idle () { target->idle (); }

void FrameDriver::redrawAll ()
{
	target->invalid ();
	target->idle ();
}

int FrameDriver::width () const { return target->getRenderer ()->getWidth (); }

int FrameDriver::height () const { return target->getRenderer ()->getHeight (); }

CColor FrameDriver::pixel (int x, int y) const
{
	return readPixel (target->getRenderer ()->getImage (), x, y);
}

bool FrameDriver::writePNG (const std::string& path) const
{
	auto* image = target->getRenderer ()->getImage ();
	// Finishes pending drawing, so that the file holds everything drawn so far.
	cairo_surface_flush (image);
	return cairo_surface_write_to_png (image, path.c_str ()) == CAIRO_STATUS_SUCCESS;
}

uint64 FrameDriver::drawPasses () const { return target->getRenderer ()->getDrawPassCount (); }

} // Test
} // VSTGUI
