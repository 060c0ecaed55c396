// bitmapgen <output folder> <file names...>
// Draws every bitmap of the artwork table as <name>.png (one pixel per user unit) and
// <name>@2x.png (two) into the output folder. The file names are the build's list of what it
// installs; the tool fails when they differ from what it draws, so the two cannot drift apart.
#include "artwork.h"
#include <cairo.h>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace {

const int kDensities[] = {1, 2};

std::string fileName (const bitmapgen::Artwork& artwork, int density)
{
	return artwork.name + (density == 1 ? "" : "@" + std::to_string (density) + "x") + ".png";
}

bool render (const bitmapgen::Artwork& artwork, int density, const std::string& path)
{
	cairo_surface_t* surface = cairo_image_surface_create (
	    CAIRO_FORMAT_ARGB32, artwork.width * density, artwork.frameHeight * artwork.frames * density);
	cairo_t* cr = cairo_create (surface);
	cairo_scale (cr, density, density);
	for (int frame = 0; frame < artwork.frames; ++frame)
	{
		cairo_save (cr);
		cairo_translate (cr, 0., frame * artwork.frameHeight);
		cairo_rectangle (cr, 0., 0., artwork.width, artwork.frameHeight);
		cairo_clip (cr);
		artwork.draw (cr, frame);
		cairo_restore (cr);
	}
	const bool drawn = cairo_status (cr) == CAIRO_STATUS_SUCCESS;
	cairo_destroy (cr);
	const bool written = drawn && cairo_surface_write_to_png (surface, path.c_str ()) == CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy (surface);
	return written;
}

} // namespace

int main (int argc, char** argv)
{
	if (argc < 2)
	{
		std::fprintf (stderr, "usage: bitmapgen <output folder> <file names...>\n");
		return 2;
	}
	const std::filesystem::path folder (argv[1]);
	std::set<std::string> expected (argv + 2, argv + argc);
	std::set<std::string> drawn;
	for (const auto& artwork : bitmapgen::artworks ())
		for (int density : kDensities)
			drawn.insert (fileName (artwork, density));
	if (expected != drawn)
	{
		std::fprintf (stderr, "bitmapgen: the build lists other files than the tool draws:");
		for (const auto& name : drawn)
			std::fprintf (stderr, " %s", name.c_str ());
		std::fprintf (stderr, "\n");
		return 1;
	}

	std::error_code error;
	std::filesystem::create_directories (folder, error);
	int status = 0;
	for (const auto& artwork : bitmapgen::artworks ())
		for (int density : kDensities)
		{
			const std::string path = (folder / fileName (artwork, density)).string ();
			if (!render (artwork, density, path))
			{
				std::fprintf (stderr, "bitmapgen: cannot write %s\n", path.c_str ());
				status = 1;
			}
		}
	cairo_debug_reset_static_data ();
	return status;
}
