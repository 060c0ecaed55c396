// CBitmap: an image loaded from a PNG resource. A file that is missing or unreadable gives an
// empty bitmap (0 x 0) that draws nothing.
//
// Thread contract: UI thread only (decoded images are shared through a cache without a lock).
#pragma once

#include "cresourcedescription.h"
#include "crect.h"
#include <cstddef>
#include <memory>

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

	// Draws the part of the image that starts at `offset` into `rect` (unscaled: one image pixel
	// per user unit), clipped to `rect`, with the opacity `alpha` (0..1).
	virtual void draw (CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint (0, 0),
	                   float alpha = 1.f);

	CCoord getWidth () const noexcept;
	CCoord getHeight () const noexcept;
	CPoint getSize () const noexcept { return {getWidth (), getHeight ()}; }
	bool isLoaded () const noexcept;
	const CResourceDescription& getResourceDescription () const noexcept { return description; }

	// The decoded image for the renderer; null for an empty bitmap.
	Platform::Bitmap* getPlatformBitmap () const noexcept { return platformBitmap.get (); }

private:
	CResourceDescription description;
	std::shared_ptr<Platform::Bitmap> platformBitmap;
};

} // VSTGUI
