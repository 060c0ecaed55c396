// Film strips and handles for knob and slider tests: PNG files whose frames are filled with
// colours far apart, so a probed pixel tells which frame was drawn; handle and track bitmaps.
#pragma once

#include "framedriver.h"
#include "testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include <string>

namespace VSTGUI {
namespace Test {

// The colour of frame `index` (0..11 are pairwise at least 20 apart in red).
inline CColor filmStripFrameColor (int index)
{
	return CColor (static_cast<uint8> (10 + 20 * (index % 12)), static_cast<uint8> (240 - 20 * (index % 12)),
	               static_cast<uint8> (index % 2 ? 40 : 200), 255);
}

// A strip of `frames` frames, each `width` x `frameHeight`, written to `path`.
inline bool writeFilmStrip (const std::string& path, int width, int frameHeight, int frames)
{
	return writePNG (path, width, frameHeight * frames,
	                 [=] (int, int y) { return filmStripFrameColor (y / frameHeight); });
}

// The frame whose colour the pixel shows, or -1 when it shows none of the first `frames`.
inline int frameShownAt (const FrameDriver& driver, int x, int y, int frames)
{
	const CColor pixel = driver.pixel (x, y);
	for (int i = 0; i < frames; ++i)
		if (colorDistance (pixel, filmStripFrameColor (i)) <= 2)
			return i;
	return -1;
}

constexpr CColor kSliderHandleColor {0, 0, 255, 255};
constexpr CColor kSliderTrackColor {90, 90, 90, 255};

// Bitmaps for slider tests, in a folder of their own: a solid 20 x 10 handle and a solid track
// 100 pixels wide and `trackHeight` high.
class SliderBitmaps
{
public:
	explicit SliderBitmaps (int trackHeight)
	{
		writeSolidPNG (folder.file ("handle.png"), 20, 10, kSliderHandleColor);
		writeSolidPNG (folder.file ("track.png"), 100, trackHeight, kSliderTrackColor);
		handle = makeOwned<CBitmap> (CResourceDescription (folder.file ("handle.png")));
		track = makeOwned<CBitmap> (CResourceDescription (folder.file ("track.png")));
	}
	TempFolder folder;
	SharedPointer<CBitmap> handle;
	SharedPointer<CBitmap> track;
};

} // Test
} // VSTGUI
