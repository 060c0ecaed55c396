/*
 * Shortens titles to a width and lays out an icon with its title in a rectangle. The layout first
 * places the icon and cuts its room out of the text rectangle, then applies the margins, and only
 * then truncates the title to the width left over. Measuring and drawing use the same font, so
 * that the shortened text matches the space it was cut for.
 */
#include "cdrawmethods.h"
#include "cbitmap.h"
#include "cdrawcontext.h"

namespace VSTGUI {
namespace CDrawMethods {

UTF8String createTruncatedText (TextTruncateMode mode, const UTF8String& text, CFontRef font,
                                CCoord maxWidth, const CPoint& textInset)
{
	if (mode == kTextTruncateNone || text.empty ())
		return text;
	const CFontDesc& f = font ? *font : *kSystemFont;
	const CCoord available = maxWidth - 2. * textInset.x;
	if (f.getStringWidth (text) <= available)
		return text;

	// Cut whole UTF-8 characters until "..." plus the rest fits.
	std::string rest = text.getString ();
	// Steps over continuation bytes (10xxxxxx) so that a character is never split. Needs a
	// non-empty string, as does dropTail, where size () - 1 would wrap around.
	auto dropHead = [&] {
		size_t n = 1;
		while (n < rest.size () && (static_cast<unsigned char> (rest[n]) & 0xC0) == 0x80)
			++n;
		rest.erase (0, n);
	};
	// For "né", bytes 6E C3 A9, n starts at 2, steps back from A9 to C3 at 1, and "n" remains.
	auto dropTail = [&] {
		size_t n = rest.size () - 1;
		while (n > 0 && (static_cast<unsigned char> (rest[n]) & 0xC0) == 0x80)
			--n;
		rest.erase (n);
	};
	while (!rest.empty ())
	{
		mode == kTextTruncateHead ? dropHead () : dropTail ();
		const std::string candidate = mode == kTextTruncateHead ? "..." + rest : rest + "...";
		if (f.getStringWidth (candidate.c_str ()) <= available)
			return UTF8String (candidate);
	}
	// Reached when not even the dots fit, so the result can be wider than the space available.
	return UTF8String ("...");
}

void drawIconAndText (CDrawContext* context, CBitmap* iconToDraw, IconPosition iconPosition,
                      CHoriTxtAlign textAlignment, CCoord textIconMargin, CRect drawRect,
                      const UTF8String& title, CFontRef font, CColor textColor,
                      TextTruncateMode textTruncateMode)
{
	if (!context)
		return;
	CFontRef usedFont = font ? font : kSystemFont;
	const bool hasIcon = iconToDraw && iconToDraw->isLoaded ();
	const bool hasTitle = !title.empty ();
	CRect textRect (drawRect);

	if (hasIcon)
	{
		const CPoint size = iconToDraw->getSize ();
		CRect iconRect (0., 0., size.x, size.y);
		const CPoint center = drawRect.getCenter ();
		switch (iconPosition)
		{
			// With drawRect from 0 to 100, a margin of 4 and an icon 16 wide, the icon spans 4 to
			// 20 and the text starts at 20, moved to 24 by the margin step below.
			case kIconLeft:
				iconRect.moveTo (drawRect.left + textIconMargin, center.y - size.y / 2.);
				textRect.left = iconRect.right;
				break;
			case kIconRight:
				iconRect.moveTo (drawRect.right - textIconMargin - size.x, center.y - size.y / 2.);
				textRect.right = iconRect.left;
				break;
			case kIconCenterAbove:
			case kIconCenterBelow:
			{
				if (!hasTitle)
				{
					iconRect.centerInside (drawRect);
					break;
				}
				// The font size stands in for the text height. With an icon 20 high, margin 4,
				// size 12 and centre 50, the block is 36 high and starts at 32: above, the icon
				// takes 32 to 52 and the text 56 to 68.
				const CCoord textHeight = usedFont->getSize ();
				const CCoord blockHeight = size.y + textIconMargin + textHeight;
				const CCoord top = center.y - blockHeight / 2.;
				const bool above = iconPosition == kIconCenterAbove;
				iconRect.moveTo (center.x - size.x / 2., above ? top : top + textHeight + textIconMargin);
				textRect.top = above ? iconRect.bottom + textIconMargin : top;
				textRect.bottom = textRect.top + textHeight;
				break;
			}
		}
		iconRect.makeIntegral ();
		iconToDraw->draw (context, iconRect);
	}

	if (!hasTitle)
		return;
	// An icon that is not loaded took no room, so it must not add a margin either.
	const bool iconBeside = hasIcon && (iconPosition == kIconLeft || iconPosition == kIconRight);
	if (textAlignment == kLeftText || (iconBeside && iconPosition == kIconLeft))
		textRect.left += textIconMargin;
	if (textAlignment == kRightText || (iconBeside && iconPosition == kIconRight))
		textRect.right -= textIconMargin;

	const UTF8String text =
	    createTruncatedText (textTruncateMode, title, usedFont, textRect.getWidth ());
	context->saveGlobalState ();
	context->setDrawMode (kAntiAliasing);
	context->setFont (usedFont);
	context->setFontColor (textColor);
	context->drawString (text, textRect, textAlignment);
	context->restoreGlobalState ();
}

} // CDrawMethods
} // VSTGUI
