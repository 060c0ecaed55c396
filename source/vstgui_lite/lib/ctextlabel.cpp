/*
 * Draws a text of its own, of which it keeps two copies: the full `text` and the `truncatedText`
 * that is drawn. The second depends on text, mode, font, width and inset, so each setter of one of
 * these ends up in `calculateTruncatedText`.
 */
#include "ctextlabel.h"
#include "cdrawcontext.h"

namespace VSTGUI {

CTextLabel::CTextLabel (const CRect& size, UTF8StringPtr text, CBitmap* background, int32 style)
: CParamDisplay (size, background, style)
{
	setText (UTF8String (text));
}

void CTextLabel::setText (const UTF8String& newText)
{
	if (text == newText)
		return;
	text = newText;
	calculateTruncatedText ();
	drawStyleChanged ();
}

void CTextLabel::setTextTruncateMode (TextTruncateMode mode)
{
	if (truncateMode == mode)
		return;
	truncateMode = mode;
	calculateTruncatedText ();
	drawStyleChanged ();
}

void CTextLabel::calculateTruncatedText ()
{
	const auto mode = truncateMode == kTruncateHead   ? CDrawMethods::kTextTruncateHead
	                  : truncateMode == kTruncateTail ? CDrawMethods::kTextTruncateTail
	                                                  : CDrawMethods::kTextTruncateNone;
	truncatedText =
	    CDrawMethods::createTruncatedText (mode, text, getFont (), getWidth (), getTextInset ());
}

void CTextLabel::draw (CDrawContext* context)
{
	if (getStyle () & kNoDrawStyle)
	{
		// Cleared although nothing is drawn, or the view would stay marked for redraw.
		setDirty (false);
		return;
	}
	drawBack (context);
	if (!(getStyle () & kNoTextStyle))
		drawPlatformText (context, truncatedText);
	setDirty (false);
}

bool CTextLabel::sizeToFit ()
{
	CFontRef font = getFont ();
	if (!font)
		return false;
	// Measures the full text, so a shortened label can grow again: 50 wide with an inset of 5
	// gives 60.
	const CCoord width = font->getStringWidth (text) + 2. * getTextInset ().x;
	if (width <= 0.)
		return false;
	CRect r (getViewSize ());
	r.setWidth (width);
	setViewSize (r);
	return true;
}

void CTextLabel::setViewSize (const CRect& rect, bool invalidate)
{
	// The base class goes first, because the truncation reads the new width back from the view.
	CParamDisplay::setViewSize (rect, invalidate);
	calculateTruncatedText ();
}

void CTextLabel::setFont (CFontRef font)
{
	CParamDisplay::setFont (font);
	calculateTruncatedText ();
}

void CTextLabel::setTextInset (const CPoint& inset)
{
	CParamDisplay::setTextInset (inset);
	calculateTruncatedText ();
}

} // VSTGUI
