// Base64 (RFC 4648, with padding) for bitmaps embedded in a UI description.
//
// Thread contract: any thread.
#pragma once

#include <string>

namespace VSTGUI {
namespace Base64 {

std::string encode (const std::string& bytes);
// Blanks and line breaks are skipped; false for any other character outside the alphabet, a
// misplaced '=' or a length that does not end on a whole group.
bool decode (const std::string& text, std::string& bytes);

} // Base64
} // VSTGUI
