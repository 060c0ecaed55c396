// CDrawMethods: drawing helpers shared by the text-drawing controls.
//
// Thread contract: UI thread only (text is measured with the shared font caches).
#pragma once

#include "ccolor.h"
#include "cdrawdefs.h"
#include "cfont.h"
#include "crect.h"
#include "utf8string.h"

namespace VSTGUI {

class CBitmap;
class CDrawContext;

namespace CDrawMethods {

enum IconPosition
{
	kIconLeft,
	kIconCenterAbove,
	kIconCenterBelow,
	kIconRight,
};

enum TextTruncateMode
{
	kTextTruncateNone = 0,
	kTextTruncateHead,
	kTextTruncateTail,
};

// `text` shortened with "..." at the head or the tail until it fits `maxWidth` minus twice the
// horizontal inset, measured in `font`; unchanged when it fits or with kTextTruncateNone.
UTF8String createTruncatedText (TextTruncateMode mode, const UTF8String& text, CFontRef font,
                                CCoord maxWidth, const CPoint& textInset = CPoint (0, 0));

// Draws an optional icon and a title inside `drawRect`:
// - kIconLeft / kIconRight: the icon `textIconMargin` in from that side, vertically centred; the
//   title in the rest of the rectangle beside it;
// - kIconCenterAbove / kIconCenterBelow: icon and title stacked and centred as one block, with
//   `textIconMargin` between them;
// - the title is aligned as `textAlignment` says, kept `textIconMargin` away from the side it
//   is aligned to, drawn anti-aliased in `font` and `textColor`, truncated as asked.
// Without an icon (null or empty) only the title is drawn; an empty title draws only the icon,
// centred for the two centre positions.
void drawIconAndText (CDrawContext* context, CBitmap* iconToDraw, IconPosition iconPosition,
                      CHoriTxtAlign textAlignment, CCoord textIconMargin, CRect drawRect,
                      const UTF8String& title, CFontRef font, CColor textColor,
                      TextTruncateMode textTruncateMode = kTextTruncateNone);

} // CDrawMethods
} // VSTGUI
