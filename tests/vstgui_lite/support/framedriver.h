// FrameDriver: drives a frame the way a window system would, headless. Events are injected at
// frame pixels through the frame's platform entry points; the frame's image is read back as
// pixels or written as PNG.
#pragma once

#include "vstgui_lite/lib/cframe.h"
#include "vstgui_lite/lib/liveobjects.h"
#include <string>

namespace VSTGUI {
namespace Test {

class FrameDriver
{
public:
	// A new frame of width x height pixels, opened offscreen; the driver owns it.
	FrameDriver (CCoord width, CCoord height, VSTGUIEditorInterface* editor = nullptr);
	// Drives an existing frame (remembered; opened offscreen when not open yet).
	explicit FrameDriver (CFrame* frame);
	~FrameDriver ();
	FrameDriver (const FrameDriver&) = delete;
	FrameDriver& operator= (const FrameDriver&) = delete;

	CFrame* frame () const noexcept { return target; }
	// Forgets the driver's reference now (the frame may die here).
	void release ();

	CMouseEventResult mouseDown (CCoord x, CCoord y, CButtonState buttons = kLButton);
	CMouseEventResult mouseMove (CCoord x, CCoord y, CButtonState buttons = kLButton);
	CMouseEventResult mouseUp (CCoord x, CCoord y, CButtonState buttons = kLButton);
	CMouseEventResult mouseExit (CCoord x, CCoord y);
	// Press and release at one point; answers the press's result.
	CMouseEventResult click (CCoord x, CCoord y, CButtonState buttons = kLButton);
	CMouseEventResult cancel ();
	bool wheel (CCoord x, CCoord y, float distance, CMouseWheelAxis axis = kMouseWheelAxisY,
	            CButtonState buttons = CButtonState ());
	bool keyDown (const VstKeyCode& key);
	bool keyUp (const VstKeyCode& key);
	static VstKeyCode virtualKey (unsigned char virt, unsigned char modifier = 0);
	static VstKeyCode character (int32 c, unsigned char modifier = 0);

	// One idle pass of the frame (idle views, dirty views, then the dirty region is drawn).
	void idle ();
	// Everything invalidated and drawn.
	void redrawAll ();

	int width () const;
	int height () const;
	// A pixel of the frame's image (un-premultiplied RGBA).
	CColor pixel (int x, int y) const;
	bool writePNG (const std::string& path) const;
	// Idle passes that drew something since the frame was made.
	uint64 drawPasses () const;

private:
	CFrame* target;
};

// An editor for a driven frame that answers the knob mode a test sets.
class KnobModeEditor : public VSTGUIEditorInterface
{
public:
	explicit KnobModeEditor (int32 mode = kLinearMode) : mode (mode) {}
	int32 getKnobMode () const override { return mode; }
	int32 mode;
};

// The live toolkit objects at construction, to compare with later.
class LiveObjectBaseline
{
public:
	LiveObjectBaseline () : start (LiveObjects::count ()) {}
	// Objects created since the baseline and still alive (0 when the counter is not built in).
	int64 alive () const { return LiveObjects::count () - start; }

private:
	int64 start;
};

} // Test
} // VSTGUI
