/*
 * Draws the button and turns mouse and key presses into value changes inside a beginEdit/endEdit
 * pair. A mouse press keeps its starting value in `entryState`, moves preview a value, and the
 * release or cancel settles it and closes the edit. A key press on a kick button sets
 * `pressedByKey`, which shuts out the mouse handlers until `releaseKeyPress` clears it. The
 * property setters store and mark the view dirty; `draw` reads the properties later and takes its
 * outline from the cache in `getPath`.
 */
#include "ctextbutton.h"
#include "cdrawcontext.h"

namespace VSTGUI {

namespace {

// `owned` adopts the reference that `create` hands out instead of adding one, so the gradient goes
// away with its last holder.
SharedPointer<CGradient> makeGradient (const CColor& top, const CColor& bottom)
{
	return owned (CGradient::create (0., 1., top, bottom));
}

} // namespace

CTextButton::CTextButton (const CRect& size, IControlListener* listener, int32 tag,
                          UTF8StringPtr title, Style style)
: CControl (size, listener, tag)
, title (title)
, font (kSystemFont)
, gradient (makeGradient (CColor (235, 235, 235), CColor (190, 190, 190)))
, gradientHighlighted (makeGradient (CColor (120, 120, 120), CColor (80, 80, 80)))
, style (style)
{
	setWantsFocus (true);
}

// Font, gradients and icons are shared with the source by reference. The outline cache and
// `pressedByKey` keep their defaults, so the copy builds its own path when first drawn.
CTextButton::CTextButton (const CTextButton& button)
: CControl (button)
, title (button.title)
, font (button.font)
, textColor (button.textColor)
, textColorHighlighted (button.textColorHighlighted)
, frameColor (button.frameColor)
, frameColorHighlighted (button.frameColorHighlighted)
, gradient (button.gradient)
, gradientHighlighted (button.gradientHighlighted)
, icon (button.icon)
, iconHighlighted (button.iconHighlighted)
, frameWidth (button.frameWidth)
, roundRadius (button.roundRadius)
, textMargin (button.textMargin)
, iconPosition (button.iconPosition)
, textAlignment (button.textAlignment)
, style (button.style)
, entryState (button.entryState)
{
}

//------------------------------------------------------------------------
void CTextButton::setTitle (UTF8StringPtr newTitle)
{
	title = UTF8String (newTitle);
	propertyChanged ();
}

void CTextButton::setFont (CFontRef newFont)
{
	// Null is replaced here, so `draw` can pass the font on without a check.
	font = newFont ? newFont : kSystemFont;
	propertyChanged ();
}

void CTextButton::setTextColor (const CColor& color)
{
	textColor = color;
	propertyChanged ();
}

void CTextButton::setTextColorHighlighted (const CColor& color)
{
	textColorHighlighted = color;
	propertyChanged ();
}

void CTextButton::setGradient (CGradient* newGradient)
{
	gradient = newGradient;
	propertyChanged ();
}

void CTextButton::setGradientHighlighted (CGradient* newGradient)
{
	gradientHighlighted = newGradient;
	propertyChanged ();
}

void CTextButton::setFrameColor (const CColor& color)
{
	frameColor = color;
	propertyChanged ();
}

void CTextButton::setFrameColorHighlighted (const CColor& color)
{
	frameColorHighlighted = color;
	propertyChanged ();
}

// The cached outline needs no reset: the width sets the inset, so `getPath` sees another rectangle
// and rebuilds. Going from 1 to 3 moves the inset from 0.5 to 1.5.
void CTextButton::setFrameWidth (CCoord width)
{
	frameWidth = width;
	propertyChanged ();
}

void CTextButton::setRoundRadius (CCoord radius)
{
	roundRadius = radius;
	propertyChanged ();
}

void CTextButton::setIcon (CBitmap* bitmap)
{
	icon = bitmap;
	propertyChanged ();
}

void CTextButton::setIconHighlighted (CBitmap* bitmap)
{
	iconHighlighted = bitmap;
	propertyChanged ();
}

void CTextButton::setIconPosition (CDrawMethods::IconPosition position)
{
	iconPosition = position;
	propertyChanged ();
}

void CTextButton::setTextMargin (CCoord margin)
{
	textMargin = margin;
	propertyChanged ();
}

void CTextButton::setTextAlignment (CHoriTxtAlign alignment)
{
	textAlignment = alignment;
	propertyChanged ();
}

void CTextButton::setStyle (Style newStyle)
{
	style = newStyle;
	propertyChanged ();
}

void CTextButton::setViewSize (const CRect& rect, bool invalidate)
{
	path = nullptr;
	CControl::setViewSize (rect, invalidate);
}

//------------------------------------------------------------------------
CGraphicsPath* CTextButton::getPath (CDrawContext* context, CCoord lineWidth)
{
	if (!context)
		return nullptr;
	CRect r (getViewSize ());
	// A stroke is centred on its path, so insetting by half its width keeps the outer half inside
	// the view.
	r.inset (lineWidth / 2., lineWidth / 2.);
	if (r.isEmpty ())
		return nullptr;
	// The cache is keyed by the inset rectangle and the radius, the two inputs that shape the
	// path; a change of either one builds a new path.
	if (path && pathRect == r && pathRadius == roundRadius)
		return path;
	path = owned (context->createGraphicsPath ());
	if (!path)
		return nullptr;
	path->addRoundRect (r, roundRadius);
	pathRect = r;
	pathRadius = roundRadius;
	return path;
}

void CTextButton::draw (CDrawContext* context)
{
	const bool highlighted = getValueNormalized () > 0.5f;
	const CCoord lineWidth = frameWidth < 0. ? context->getHairlineSize () : frameWidth;

	context->saveGlobalState ();
	// Multiplies the alpha already in force instead of replacing it: 0.8 becomes 0.4. The restore
	// at the end undoes it for whatever is drawn next.
	if (!getMouseEnabled ())
		context->setGlobalAlpha (context->getGlobalAlpha () * 0.5f);
	context->setDrawMode (kAntiAliasing);
	context->setLineWidth (lineWidth);
	context->setLineStyle (CLineStyle (CLineStyle::kLineCapRound, CLineStyle::kLineJoinRound));
	context->setFrameColor (highlighted ? frameColorHighlighted : frameColor);

	CRect r (getViewSize ());
	// Same inset as in `getPath`, so the gradient's end points lie on the top and bottom edges of
	// the outline.
	r.inset (lineWidth / 2., lineWidth / 2.);
	if (CGraphicsPath* outline = getPath (context, lineWidth))
	{
		if (CGradient* fill = highlighted ? gradientHighlighted.get () : gradient.get ())
			context->fillLinearGradient (outline, *fill, r.getTopLeft (), r.getBottomLeft ());
		if (lineWidth > 0.)
			context->drawGraphicsPath (outline, CDrawContext::kPathStroked);
	}

	// Each state falls back to the other state's icon, so a button given a single icon shows it in
	// both.
	CBitmap* iconToDraw = highlighted ? (iconHighlighted ? iconHighlighted : icon)
	                                  : (icon ? icon : iconHighlighted);
	CDrawMethods::drawIconAndText (context, iconToDraw, iconPosition, textAlignment, textMargin, r,
	                               title, font, highlighted ? textColorHighlighted : textColor);
	context->restoreGlobalState ();
	setDirty (false);
}

//------------------------------------------------------------------------
bool CTextButton::isInsideButton (const CPoint& where) const
{
	const CRect& r = getViewSize ();
	return where.x >= r.left && where.x <= r.right && where.y >= r.top && where.y <= r.bottom;
}

// Gives the opposite end of the range. With 0 to 1, a state of 1 gives 0, while 0.5 counts as off
// and gives 1. An empty range skips the division and gives the maximum.
float CTextButton::toggled (float state) const
{
	const float range = getMax () - getMin ();
	const bool on = range != 0.f && (state - getMin ()) / range > 0.5f;
	return on ? getMin () : getMax ();
}

CMouseEventResult CTextButton::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!(buttons & kLButton) || pressedByKey)
		return kMouseEventNotHandled;
	// Must be read before any setValue below, since moves, release and cancel all compare with or
	// return to it.
	entryState = getValue ();
	beginEdit ();
	if (style == kKickStyle)
	{
		setValue (getMax ());
		valueChanged ();
	}
	// Applies the value for the pointer position at once, which is how an on/off button first
	// shows its toggled state. The class name in the call bypasses overrides in subclasses.
	return CTextButton::onMouseMoved (where, buttons);
}

CMouseEventResult CTextButton::onMouseMoved (CPoint& where, const CButtonState&)
{
	if (!isEditing () || pressedByKey)
		return kMouseEventNotHandled;
	const bool inside = isInsideButton (where);
	// Toggles from `entryState`, not from the current value, so repeated moves don't flip it back
	// and forth: starting at 0, inside gives 1, outside 0, inside again 1. Nothing is reported
	// from here.
	if (style == kKickStyle)
		setValue (inside ? getMax () : getMin ());
	else
		setValue (inside ? toggled (entryState) : entryState);
	if (isDirty ())
		invalid ();
	return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseUp (CPoint&, const CButtonState&)
{
	if (!isEditing () || pressedByKey)
		return kMouseEventNotHandled;
	if (style == kKickStyle)
	{
		setValue (getMin ());
		valueChanged ();
	}
	else if (getValue () != entryState)
		valueChanged ();
	if (isDirty ())
		invalid ();
	// Closed after valueChanged, so the report falls inside the edit.
	endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseCancel ()
{
	if (!isEditing () || pressedByKey)
		return kMouseEventNotHandled;
	setValue (entryState);
	// The kick button's press was reported; its listener hears the release it restores.
	if (style == kKickStyle)
		valueChanged ();
	if (isDirty ())
		invalid ();
	endEdit ();
	return kMouseEventHandled;
}

//------------------------------------------------------------------------
int32 CTextButton::onKeyDown (VstKeyCode& keyCode)
{
	if (!isPressKey (keyCode))
		return -1;
	// A mouse press in progress owns the button, and a held key repeats without effect.
	if (isEditing ())
		return 1;
	beginEdit ();
	if (style == kKickStyle)
	{
		pressedByKey = true;
		setValue (getMax ());
		valueChanged ();
		invalid ();
		return 1;
	}
	// An on/off button completes its whole edit within the key press. `pressedByKey` stays false,
	// so `onKeyUp` has nothing to release and returns -1.
	setValue (toggled (getValue ()));
	valueChanged ();
	invalid ();
	endEdit ();
	return 1;
}

int32 CTextButton::onKeyUp (VstKeyCode& keyCode)
{
	if (!isPressKey (keyCode) || !pressedByKey)
		return -1;
	releaseKeyPress ();
	return 1;
}

void CTextButton::looseFocus ()
{
	if (pressedByKey)
		releaseKeyPress ();
}

bool CTextButton::removed (CView* parent)
{
	// Released before the base class handles the removal, so the open edit is closed first.
	if (pressedByKey)
		releaseKeyPress ();
	return CControl::removed (parent);
}

void CTextButton::releaseKeyPress ()
{
	// Cleared before the listener is called: if that call leads to `looseFocus` or `removed`, they
	// find no key press and don't release twice.
	pressedByKey = false;
	setValue (getMin ());
	valueChanged ();
	invalid ();
	endEdit ();
}

} // VSTGUI
