/*
 * Draws a control's value as text over a bitmap or a coloured, framed background. `draw` paints
 * the back with `drawBack`, gets the text from `getValueText` and hands it to `drawPlatformText`;
 * the style bits can switch off the text, the frame or all drawing. The setters store one property
 * each and then call `drawStyleChanged`.
 */
#include "cparamdisplay.h"
#include "cbitmap.h"
#include "cdrawcontext.h"
#include "cgraphicspath.h"
#include <cstdio>

namespace VSTGUI {

// Starts without a listener and with tag -1.
CParamDisplay::CParamDisplay (const CRect& size, CBitmap* background, int32 style)
: CControl (size, nullptr, -1, background), font (kSystemFont), style (style)
{
}

// Members are copied one by one, so a new member has to be added here or copies silently get its
// default. The copied `valueToString` still refers to whatever it captured, but is called with the
// display that asks for the text.
CParamDisplay::CParamDisplay (const CParamDisplay& display)
: CControl (display)
, font (display.font)
, fontColor (display.fontColor)
, backColor (display.backColor)
, frameColor (display.frameColor)
, shadowColor (display.shadowColor)
, textInset (display.textInset)
, backOffset (display.backOffset)
, frameWidth (display.frameWidth)
, roundRectRadius (display.roundRectRadius)
, valueToString (display.valueToString)
, style (display.style)
, horiAlign (display.horiAlign)
, precision (display.precision)
, antialias (display.antialias)
{
}

//------------------------------------------------------------------------
void CParamDisplay::setFont (CFontRef newFont)
{
	// Null selects the system font, so `font` is not left null by this call.
	font = newFont ? newFont : kSystemFont;
	drawStyleChanged ();
}

void CParamDisplay::setFontColor (const CColor& color)
{
	fontColor = color;
	drawStyleChanged ();
}

void CParamDisplay::setBackColor (const CColor& color)
{
	backColor = color;
	drawStyleChanged ();
}

void CParamDisplay::setFrameColor (const CColor& color)
{
	frameColor = color;
	drawStyleChanged ();
}

void CParamDisplay::setShadowColor (const CColor& color)
{
	// Used for the text shadow and also for one pair of edges in the 3D styles.
	shadowColor = color;
	drawStyleChanged ();
}

void CParamDisplay::setFrameWidth (CCoord width)
{
	// Negative means a hairline of the drawing context, 0 means no frame; `drawBack` decides this
	// when drawing.
	frameWidth = width;
	drawStyleChanged ();
}

void CParamDisplay::setRoundRectRadius (CCoord radius)
{
	roundRectRadius = radius;
	drawStyleChanged ();
}

void CParamDisplay::setTextInset (const CPoint& inset)
{
	textInset = inset;
	drawStyleChanged ();
}

void CParamDisplay::setHoriAlign (CHoriTxtAlign align)
{
	horiAlign = align;
	drawStyleChanged ();
}

void CParamDisplay::setAntialias (bool state)
{
	antialias = state;
	drawStyleChanged ();
}

void CParamDisplay::setStyle (int32 newStyle)
{
	style = newStyle;
	drawStyleChanged ();
}

void CParamDisplay::setBackOffset (const CPoint& offset)
{
	backOffset = offset;
	drawStyleChanged ();
}

void CParamDisplay::setPrecision (uint8 newPrecision)
{
	precision = newPrecision;
	drawStyleChanged ();
}

void CParamDisplay::setValueToStringFunction (ValueToStringFunction function)
{
	valueToString = std::move (function);
	drawStyleChanged ();
}

UTF8String CParamDisplay::getValueText () const
{
	std::string text;
	// The function may decline by returning false; then the number is formatted here, and whatever
	// it put into `text` is dropped.
	if (valueToString && valueToString (getValue (), text, const_cast<CParamDisplay*> (this)))
		return UTF8String (std::move (text));
	char buffer[64];
	// A precision beyond what a float carries only adds noise digits (and could not fit).
	const int digits = precision > 15 ? 15 : precision;
	// The largest float has 39 digits before the point; with a sign, the point, 15 decimals and
	// the final zero that makes 57 characters, which fit into 64. A value of 0.5 with precision 2
	// gives "0.50".
	std::snprintf (buffer, sizeof (buffer), "%.*f", digits, static_cast<double> (getValue ()));
	return UTF8String (buffer);
}

//------------------------------------------------------------------------
void CParamDisplay::draw (CDrawContext* context)
{
	if (style & kNoDrawStyle)
	{
		// Cleared although nothing is drawn, or the view would go on counting as needing a redraw.
		setDirty (false);
		return;
	}
	drawBack (context);
	if (!(style & kNoTextStyle))
		drawPlatformText (context, getValueText ());
	setDirty (false);
}

// The first match wins: `newBack`, the control's own background, then the colours. A bitmap is
// drawn without a frame, and a transparent display without a bitmap draws neither fill nor frame.
void CParamDisplay::drawBack (CDrawContext* context, CBitmap* newBack)
{
	const CRect r (getViewSize ());
	if (CBitmap* bitmap = newBack ? newBack : getDrawBackground ())
	{
		bitmap->draw (context, r, backOffset);
		return;
	}
	if (getTransparency ())
		return;

	const CCoord lineWidth = frameWidth < 0. ? context->getHairlineSize () : frameWidth;
	const bool drawFrame = !(style & kNoFrame) && lineWidth > 0.;
	if (style & kRoundRectStyle)
	{
		SharedPointer<CGraphicsPath> path (context->createGraphicsPath (), false);
		CRect outline (r);
		if (drawFrame)
			outline.inset (lineWidth / 2., lineWidth / 2.);
		path->addRoundRect (outline, roundRectRadius);
		context->setDrawMode (kAntiAliasing);
		context->setFillColor (backColor);
		context->drawGraphicsPath (path, CDrawContext::kPathFilled);
		if (drawFrame)
		{
			context->setLineWidth (lineWidth);
			context->setLineStyle (kLineSolid);
			context->setFrameColor (frameColor);
			context->drawGraphicsPath (path, CDrawContext::kPathStroked);
		}
		return;
	}

	context->setDrawMode (kAliasing);
	context->setFillColor (backColor);
	context->drawRect (r, kDrawFilled);
	if (!drawFrame)
		return;
	context->setLineWidth (lineWidth);
	context->setLineStyle (kLineSolid);
	if (style & (k3DIn | k3DOut))
	{
		// Light from the top left: a sunken display has its dark edges there.
		const CColor& topLeft = (style & k3DIn) ? frameColor : shadowColor;
		// With both 3D bits set, `k3DIn` wins for both colours.
		const CColor& bottomRight = (style & k3DIn) ? shadowColor : frameColor;
		// Edges as filled bands of the line width, so they cover whole pixels exactly.
		context->setFillColor (topLeft);
		context->drawRect (CRect (r.left, r.top, r.right, r.top + lineWidth), kDrawFilled);
		context->drawRect (CRect (r.left, r.top, r.left + lineWidth, r.bottom), kDrawFilled);
		context->setFillColor (bottomRight);
		// Starts below the top band, and the bottom band starts right of the left one, so the top
		// right and bottom left corners keep the first colour.
		context->drawRect (CRect (r.right - lineWidth, r.top + lineWidth, r.right, r.bottom), kDrawFilled);
		context->drawRect (CRect (r.left + lineWidth, r.bottom - lineWidth, r.right, r.bottom), kDrawFilled);
		return;
	}
	context->setFrameColor (frameColor);
	context->drawRect (r, kDrawStroked);
}

void CParamDisplay::drawPlatformText (CDrawContext* context, const UTF8String& text)
{
	drawPlatformText (context, text, getViewSize ());
}

void CParamDisplay::drawPlatformText (CDrawContext* context, const UTF8String& text,
                                      const CRect& size)
{
	if (text.empty ())
		return;
	CRect textRect (size);
	textRect.inset (textInset);

	context->saveGlobalState ();
	CRect clip;
	context->getClipRect (clip);
	// Narrows the current clip instead of replacing it, so text can't be drawn outside an area the
	// caller already limited. `size` without the inset is the limit, which leaves room for the
	// shadow.
	clip.bound (size);
	context->setClipRect (clip);
	context->setFont (font);
	// The shadow comes first, one pixel right and down, so the text covers it.
	if (style & kShadowText)
	{
		CRect shadowRect (textRect);
		shadowRect.offset (1., 1.);
		context->setFontColor (shadowColor);
		context->drawString (text, shadowRect, horiAlign, antialias);
	}
	context->setFontColor (fontColor);
	context->drawString (text, textRect, horiAlign, antialias);
	// Gives the caller back its clip, font and font colour.
	context->restoreGlobalState ();
}

} // VSTGUI
