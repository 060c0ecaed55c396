/*
 * Loads PNG images from files or from memory and pairs a standard image with one of twice the
 * pixels. File images go through loadPNG, whose cache shares one decoded image among the bitmaps
 * that name the same unchanged file, while images from memory bypass it. A CBitmap holds a
 * standard image, a 2x image or both, and its size and drawing queries choose between them. Beside
 * a standard image the 2x one waits as a pending path until getRepresentation is asked for a scale
 * above 1.
 */
#include "cbitmap.h"
#include "cdrawcontext.h"
#include "platform/cairo/cairobitmap.h"
#include <cstdio>
#include <cstring>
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
			return std::tie (path, mtimeSeconds, mtimeNanos) <
			       std::tie (o.path, o.mtimeSeconds, o.mtimeNanos);
		}
	};
	// Weak references: the cache keeps no image alive, it only finds one that is still held
	// elsewhere.
	static std::map<Key, std::weak_ptr<Bitmap>> cache;
	Key key {path, static_cast<int64_t> (info.st_mtim.tv_sec),
	         static_cast<int64_t> (info.st_mtim.tv_nsec)};
	auto it = cache.find (key);
	if (it != cache.end ())
	{
		if (auto bitmap = it->second.lock ())
			return bitmap;
		// The dead entry has to go, since emplace below leaves an existing key as it is and the
		// newly decoded image would not be found again.
		cache.erase (it);
	}

	cairo_surface_t* surface = cairo_image_surface_create_from_png (path.c_str ());
	// cairo reports failure through a surface in an error state, not a null pointer, so the status
	// is the test and the surface is still released.
	if (cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (surface);
		return nullptr;
	}
	auto bitmap = std::make_shared<Bitmap> (surface);
	// Drop entries whose bitmaps are gone, so the cache does not grow without bound.
	for (auto e = cache.begin (); e != cache.end ();)
		e = e->second.expired () ? cache.erase (e) : std::next (e);
	cache.emplace (std::move (key), bitmap);
	return bitmap;
}

namespace {

struct ByteReader
{
	const unsigned char* data;
	size_t size;
	size_t position {0};
};

cairo_status_t readBytes (void* closure, unsigned char* out, unsigned int length)
{
	auto reader = static_cast<ByteReader*> (closure);
	// Comparing with the bytes left avoids a sum that could overflow. With 30 bytes and position
	// 24, a request for 8 finds 6 left and fails without copying a part.
	if (reader->size - reader->position < length)
		return CAIRO_STATUS_READ_ERROR;
	std::memcpy (out, reader->data + reader->position, length);
	reader->position += length;
	return CAIRO_STATUS_SUCCESS;
}

uint32_t bigEndian32 (const unsigned char* p)
{
	// The casts come before the shifts because a byte promotes to a signed int, which 0xFF << 24
	// would overflow. The bytes 00 00 01 00 give 256.
	return (uint32_t (p[0]) << 24) | (uint32_t (p[1]) << 16) | (uint32_t (p[2]) << 8) | p[3];
}

// The image size from the header chunk, which every PNG has first after its signature.
bool declaredSize (const unsigned char* data, size_t size, uint64_t& pixels)
{
	static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
	// 24 bytes cover the signature (8), the chunk's length and type (4 + 4) and the width and
	// height (4 + 4). The size is tested first so that nothing is read past a short buffer.
	if (size < 24 || std::memcmp (data, signature, sizeof (signature)) != 0 ||
	    std::memcmp (data + 12, "IHDR", 4) != 0)
		return false;
	// Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits.
	pixels = uint64_t (bigEndian32 (data + 16)) * bigEndian32 (data + 20);
	return true;
}

} // namespace

std::shared_ptr<Bitmap> Bitmap::decodePNG (const void* data, size_t size, uint64_t maxPixels)
{
	auto bytes = static_cast<const unsigned char*> (data);
	uint64_t pixels = 0;
	// The declared size is judged before cairo sees the data, so an oversized image costs no pixel
	// memory. With a limit of 2^26, 8192 x 8192 just passes.
	if (!bytes || !declaredSize (bytes, size, pixels) || pixels == 0 || pixels > maxPixels)
		return nullptr;
	ByteReader reader {bytes, size};
	cairo_surface_t* surface = cairo_image_surface_create_from_png_stream (readBytes, &reader);
	if (cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (surface);
		return nullptr;
	}
	return std::make_shared<Bitmap> (surface);
}

} // Platform

CBitmap::CBitmap (const void* pngData, size_t size, const CResourceDescription& description)
: description (description), platformBitmap (Platform::Bitmap::decodePNG (pngData, size, kMaxPixels))
{
}

namespace {

constexpr const char* kHighDensitySuffix = "@2x";
constexpr const char* kPNGExtension = ".png";

bool endsWith (const std::string& text, const std::string& end)
{
	return text.size () >= end.size () && text.compare (text.size () - end.size (), end.size (), end) == 0;
}

// "folder/name.png" -> "folder/name@2x.png"; empty for a path that is no plain PNG name.
std::string highDensityPath (const std::string& path)
{
	if (!endsWith (path, kPNGExtension))
		return {};
	std::string stem = path.substr (0, path.size () - std::strlen (kPNGExtension));
	if (stem.empty () || stem.back () == '/' || endsWith (stem, kHighDensitySuffix))
		return {};
	return stem + kHighDensitySuffix + kPNGExtension;
}

bool isHighDensityPath (const std::string& path)
{
	return endsWith (path, std::string (kHighDensitySuffix) + kPNGExtension);
}

bool hasTwiceTheSize (const Platform::Bitmap& high, const Platform::Bitmap& standard)
{
	return high.getWidth () == 2 * standard.getWidth () && high.getHeight () == 2 * standard.getHeight ();
}

// The image size a PNG file's header declares; false for a file that is no PNG.
bool pngHeaderSize (const std::string& path, uint32& width, uint32& height)
{
	static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
	unsigned char header[24] {};
	FILE* file = path.empty () ? nullptr : std::fopen (path.c_str (), "rb");
	if (!file)
		return false;
	const bool read = std::fread (header, 1, sizeof (header), file) == sizeof (header);
	std::fclose (file);
	if (!read || std::memcmp (header, kSignature, sizeof (kSignature)) != 0 ||
	    std::memcmp (header + 12, "IHDR", 4) != 0)
		return false;
	auto bigEndian = [&] (int at) {
		return (uint32 (header[at]) << 24) | (uint32 (header[at + 1]) << 16) |
		       (uint32 (header[at + 2]) << 8) | uint32 (header[at + 3]);
	};
	width = bigEndian (16);
	height = bigEndian (20);
	return true;
}

} // namespace

CBitmap::CBitmap (const CResourceDescription& description) : description (description)
{
	const std::string path = description.resolvePath ();
	if (isHighDensityPath (path))
	{
		highDensityBitmap = Platform::Bitmap::loadPNG (path);
		return;
	}
	platformBitmap = Platform::Bitmap::loadPNG (path);
	const std::string highPath = highDensityPath (path);
	if (!platformBitmap)
	{
		highDensityBitmap = Platform::Bitmap::loadPNG (highPath);
		return;
	}
	// Decoded when first drawn above a scale of 1: a GUI at its normal size never needs it.
	uint32 width = 0;
	uint32 height = 0;
	if (pngHeaderSize (highPath, width, height) && width == 2u * uint32 (platformBitmap->getWidth ()) &&
	    height == 2u * uint32 (platformBitmap->getHeight ()))
		pendingHighDensityPath = highPath;
}

CBitmap::~CBitmap () noexcept = default;

void CBitmap::draw (CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha)
{
	if (context)
		context->drawBitmap (this, rect, offset, alpha);
}

CCoord CBitmap::getWidth () const noexcept
{
	if (platformBitmap)
		return platformBitmap->getWidth ();
	// A lone 2x image 101 pixels wide counts as 50.5 units.
	return highDensityBitmap ? highDensityBitmap->getWidth () / kHighDensityScale : 0.;
}

CCoord CBitmap::getHeight () const noexcept
{
	if (platformBitmap)
		return platformBitmap->getHeight ();
	return highDensityBitmap ? highDensityBitmap->getHeight () / kHighDensityScale : 0.;
}

bool CBitmap::isLoaded () const noexcept { return platformBitmap || highDensityBitmap; }

bool CBitmap::hasHighDensityImage () const noexcept
{
	// A pending file counts although it is not decoded yet; if decoding it fails later, the answer
	// turns to false.
	return highDensityBitmap || !pendingHighDensityPath.empty ();
}

CBitmap::Representation CBitmap::getRepresentation (double deviceScale) const noexcept
{
	if (deviceScale > 1. && !pendingHighDensityPath.empty ())
	{
		const auto high = Platform::Bitmap::loadPNG (pendingHighDensityPath);
		// Cleared whatever the outcome, so a file that no longer decodes or fits is tried once and
		// not at every draw.
		pendingHighDensityPath.clear ();
		// The file may have changed since its header was read.
		if (high && platformBitmap && hasTwiceTheSize (*high, *platformBitmap))
			highDensityBitmap = high;
	}
	// A lone 2x image also serves scales of 1 and below. The returned pointer is borrowed and
	// owned by the shared pointers of this bitmap.
	if (highDensityBitmap && (deviceScale > 1. || !platformBitmap))
		return {highDensityBitmap.get (), kHighDensityScale};
	return {platformBitmap.get (), 1.};
}

Platform::Bitmap* CBitmap::getPlatformBitmap () const noexcept
{
	return platformBitmap ? platformBitmap.get () : highDensityBitmap.get ();
}

} // VSTGUI
