// CBitmap: an image loaded from a PNG resource. A file that is missing or unreadable gives an
// empty bitmap (0 x 0) that draws nothing.
//
// High-density images: a PNG whose name ends in "@2x.png" holds two pixels per user unit in each
// direction, so its size in user units is half its pixel size. Loading "name.png" also loads
// "name@2x.png" from the same folder when that file has exactly twice the pixels in each
// direction (else it is ignored); with only the 2x file present, that one is loaded alone.
// Drawing picks the image whose density covers the context's scale (the 2x one wherever a user
// unit spans more than one device pixel), so a bitmap stays sharp under a zoomed frame. Beside a
// standard image the 2x one is decoded only when it is first needed (its size is checked from the
// file's header at loading).
//
// Thread contract: UI thread only (decoded images are shared through a cache without a lock).
#pragma once

#include "cresourcedescription.h"
#include "crect.h"
#include <cstddef>
#include <memory>
#include <string>

namespace VSTGUI {

class CDrawContext;
namespace Platform { class Bitmap; }

class CBitmap : public CBaseObject
{
public:
	// Images declaring more pixels than this are not decoded from memory (a forged header could
	// otherwise ask for gigabytes).
	static constexpr uint64 kMaxPixels = uint64 (1) << 26;

	explicit CBitmap (const CResourceDescription& description);
	// An image decoded from PNG bytes in memory (an image embedded in a UI description); empty
	// when the bytes are no readable PNG or declare an image beyond kMaxPixels. `description`
	// only names the bitmap (it is not loaded).
	CBitmap (const void* pngData, size_t size, const CResourceDescription& description = {});
	~CBitmap () noexcept override;

	// The density of the 2x images, in image pixels per user unit.
	static constexpr double kHighDensityScale = 2.;

	// Draws the part of the image that starts at `offset` into `rect` (unscaled: one user unit
	// per standard image pixel), clipped to `rect`, with the opacity `alpha` (0..1).
	virtual void draw (CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint (0, 0),
	                   float alpha = 1.f);

	// Size in user units (a 2x image counts half its pixels).
	CCoord getWidth () const noexcept;
	CCoord getHeight () const noexcept;
	CPoint getSize () const noexcept { return {getWidth (), getHeight ()}; }
	bool isLoaded () const noexcept;
	const CResourceDescription& getResourceDescription () const noexcept { return description; }

	// True when a 2x image is loaded (beside the standard one or alone).
	bool hasHighDensityImage () const noexcept;

	// A decoded image and its density (image pixels per user unit).
	struct Representation
	{
		Platform::Bitmap* image {nullptr};
		double scaleFactor {1.};
	};
	// The image to draw where one user unit spans `deviceScale` device pixels: the 2x image
	// above a scale of 1, the standard one otherwise; either stands in for a missing other.
	// No image for an empty bitmap.
	Representation getRepresentation (double deviceScale) const noexcept;
	// The standard image (the 2x one when it is alone); null for an empty bitmap.
	Platform::Bitmap* getPlatformBitmap () const noexcept;

private:
	CResourceDescription description;
	std::shared_ptr<Platform::Bitmap> platformBitmap;
	// Decoded on first use (getRepresentation is const to its callers).
	mutable std::shared_ptr<Platform::Bitmap> highDensityBitmap;
	// A 2x image of twice the size that is not decoded yet; empty once decoded or when none.
	mutable std::string pendingHighDensityPath;
};

} // VSTGUI
