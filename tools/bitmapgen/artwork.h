// The editor's bitmaps: one entry per PNG the description names, with its size in user units
// and how it is drawn. A film strip has several frames of the given height stacked top to
// bottom; each frame is drawn with the origin at its top-left corner and clipped to it.
#pragma once

#include <cairo.h>
#include <string>
#include <vector>

namespace bitmapgen {

struct Artwork
{
	std::string name;
	int width;
	int frameHeight;
	int frames;
	void (*draw) (cairo_t* cr, int frame);
};

const std::vector<Artwork>& artworks ();

} // bitmapgen
