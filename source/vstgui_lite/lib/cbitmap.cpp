/*
 * Loads PNG files through cairo and shares each decoded image among the CBitmaps that name the
 * same unchanged file. A CBitmap resolves its description to a path once, at construction, and
 * holds the result by shared pointer. When loading fails that pointer is null, and the size
 * queries then answer 0. Drawing is handed on to the context.
 */
#include "cbitmap.h"
#include "cdrawcontext.h"
#include "platform/cairo/cairobitmap.h"
#include <map>
#include <sys/stat.h>
#include <tuple>

namespace VSTGUI {
namespace Platform {

std::shared_ptr<Bitmap> Bitmap::loadPNG (const std::string& path)
{
	if (path.empty ())
		return nullptr;
	struct stat info {};
	if (stat (path.c_str (), &info) != 0 || !S_ISREG (info.st_mode))
		return nullptr;

	// Keyed by path and modification time, so a rewritten file is decoded anew.
	struct Key
	{
		std::string path;
		int64_t mtimeSeconds;
		int64_t mtimeNanos;
		bool operator< (const Key& o) const
		{
			// Compares path first, then seconds, then nanoseconds; all three must match for a hit.
			return std::tie (path, mtimeSeconds, mtimeNanos) <
			       std::tie (o.path, o.mtimeSeconds, o.mtimeNanos);
		}
	};
	// Weak pointers leave ownership with the CBitmaps: once the last one using an image is gone,
	// the entry expires and the next load decodes the file again.
	static std::map<Key, std::weak_ptr<Bitmap>> cache;
	Key key {path, static_cast<int64_t> (info.st_mtim.tv_sec),
	         static_cast<int64_t> (info.st_mtim.tv_nsec)};
	auto it = cache.find (key);
	if (it != cache.end ())
	{
		if (auto bitmap = it->second.lock ())
			return bitmap;
		cache.erase (it);
	}

	cairo_surface_t* surface = cairo_image_surface_create_from_png (path.c_str ());
	if (cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS)
	{
		// On failure cairo returns a surface in an error state, not null, so the status is what
		// has to be tested.
		cairo_surface_destroy (surface);
		return nullptr;
	}
	auto bitmap = std::make_shared<Bitmap> (surface);
	// Drop entries whose bitmaps are gone, so the cache does not grow without bound.
	for (auto e = cache.begin (); e != cache.end ();)
		e = e->second.expired () ? cache.erase (e) : std::next (e);
	// The key is free at this point: it was either not found above or erased as expired.
	cache.emplace (std::move (key), bitmap);
	return bitmap;
}

} // Platform

CBitmap::CBitmap (const CResourceDescription& description)
: description (description), platformBitmap (Platform::Bitmap::loadPNG (description.resolvePath ()))
{
}

CBitmap::~CBitmap () noexcept = default;

void CBitmap::draw (CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha)
{
	if (context)
		context->drawBitmap (this, rect, offset, alpha);
}

CCoord CBitmap::getWidth () const noexcept
{
	return platformBitmap ? platformBitmap->getWidth () : 0.;
}

CCoord CBitmap::getHeight () const noexcept
{
	return platformBitmap ? platformBitmap->getHeight () : 0.;
}

bool CBitmap::isLoaded () const noexcept { return platformBitmap != nullptr; }

} // VSTGUI
