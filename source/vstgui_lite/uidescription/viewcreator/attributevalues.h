// Texts of view attributes to values and back, with the description's names for resources.
// Readers answer false (and leave the value alone) for a text they cannot use.
//
// Thread contract: UI thread only.
#pragma once

#include "../iuidescription.h"
#include "vstgui_lite/lib/ccolor.h"
#include <string>
#include <vector>

namespace VSTGUI {
namespace AttributeValues {

// A colour name of the description, "#RRGGBB[AA]" or a standard colour name.
bool toColor (const std::string& text, CColor& color, const IUIDescription* description);
// The description's name for the colour, else "#RRGGBBAA".
std::string fromColor (const CColor& color, const IUIDescription* description);

// A bitmap name of the description; the empty text stands for no bitmap (null).
bool toBitmap (const std::string& text, CBitmap*& bitmap, const IUIDescription* description);
// The description's name for the bitmap; false for none or a bitmap it does not know.
bool fromBitmap (const CBitmap* bitmap, std::string& text, const IUIDescription* description);

bool toFont (const std::string& text, CFontRef& font, const IUIDescription* description);
bool fromFont (const CFontRef font, std::string& text, const IUIDescription* description);

bool toGradient (const std::string& text, CGradient*& gradient, const IUIDescription* description);
bool fromGradient (const CGradient* gradient, std::string& text, const IUIDescription* description);

// The index of `text` among `choices`.
bool toListIndex (const std::string& text, const std::vector<std::string>& choices, int32& index);

} // AttributeValues
} // VSTGUI
