/*
 * Leaves the outcome of an on/off press open until it ends: entryState remembers where the press
 * began, moves change only what is shown, and the release compares the two to decide whether to
 * report. Kick buttons pass through the same comparison, with 1.0 as their entry state. Moves,
 * release and cancel act only while an edit is open and no key holds the button.
 */
#include "textbuttonex.h"
#include "vstgui_lite/lib/cdrawcontext.h"

namespace VSTGUI {

TextButtonEx::TextButtonEx (const CRect& size, IControlListener* listener, int32 tag,
                            const char* title, CTextButton::Style style)
: CTextButton (size, listener, tag, title, style)
{
}

//------------------------------------------------------------------------
CMouseEventResult TextButtonEx::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	// A key holding the button owns it until the key is released.
	if (!(buttons & kLButton) || isPressedByKey ())
		return kMouseEventNotHandled;
	const bool kick = getStyle () == kKickStyle;
	if (kick)
		setValue (1.f);
	// Taken after the kick style's 1.0, so a kick press starts from 1.0 and an on/off press from
	// its old state.
	entryState = getValue ();
	beginEdit ();
	if (kick && reportsPress (mouseMode))
		valueChanged ();
	// Shows the toggled state at once, without waiting for the pointer to move.
	return TextButtonEx::onMouseMoved (where, buttons);
}

CMouseEventResult TextButtonEx::onMouseMoved (CPoint& where, const CButtonState&)
{
	if (!isEditing () || isPressedByKey ())
		return kMouseEventNotHandled;
	// An on/off button entered at 0 shows 1 inside and 0 again outside; a kick button entered at
	// 1.0 gets the maximum either way.
	if (isInsideButton (where))
	{
		if (getStyle () == kOnOffStyle)
			setValue (entryState == getMin () ? getMax () : getMin ());
		else
			setValue (entrySide ());
	}
	else
		setValue (entrySide ());
	invalid ();
	return kMouseEventHandled;
}

CMouseEventResult TextButtonEx::onMouseUp (CPoint&, const CButtonState&)
{
	if (!isEditing () || isPressedByKey ())
		return kMouseEventNotHandled;
	const bool kick = getStyle () == kKickStyle;
	if (kick)
		setValue (0.f);
	// The pointer is not tested here; the value left by the last move decides. An on/off press
	// from 0 ends inside as 1 against 0 and is reported, outside as 0 against 0 and stays silent.
	if (getValue () != entryState)
	{
		entryState = getValue ();
		if (kick)
		{
			setValue (getMin ());
			if (reportsRelease (mouseMode))
			{
				valueChanged ();
				setDirty (true);
			}
		}
		else
			valueChanged ();
		if (isDirty ())
			invalid ();
	}
	endEdit ();
	return kMouseEventHandled;
}

// A kick press has 1.0 as its entry state, so restoring that would leave the button pressed; hence
// the split by style.
CMouseEventResult TextButtonEx::onMouseCancel ()
{
	if (!isEditing () || isPressedByKey ())
		return kMouseEventNotHandled;
	// As if the press had not happened: the switch keeps its old state, the push button is
	// released. Nothing is reported; a press that the listener heard of stays unanswered.
	setValue (getStyle () == kKickStyle ? getMin () : entryState);
	invalid ();
	endEdit ();
	return kMouseEventHandled;
}

//------------------------------------------------------------------------
void TextButtonEx::draw (CDrawContext* context)
{
	const bool highlighted = static_cast<double> (getValue ()) > 0.5;

	// A negative frame width selects the context's hairline.
	const CCoord lineWidth = getFrameWidth () < 0. ? context->getHairlineSize () : getFrameWidth ();
	context->setDrawMode (kAntiAliasing);
	context->setLineWidth (lineWidth);
	context->setLineStyle (CLineStyle (CLineStyle::kLineCapRound, CLineStyle::kLineJoinRound));
	context->setFrameColor (highlighted ? getFrameColorHighlighted () : getFrameColor ());

	CRect r (getViewSize ());
	r.inset (getFrameWidth () / 2., getFrameWidth () / 2.);

	// Both are required because the value decides which one is dereferenced below.
	if (getGradient () && getGradientHighlighted ())
	{
		if (CGraphicsPath* path = getPath (context, lineWidth))
		{
			const CGradient& fill = highlighted ? *getGradientHighlighted () : *getGradient ();
			context->fillLinearGradient (path, fill, r.getTopLeft (), r.getBottomLeft ());
			context->drawGraphicsPath (path, CDrawContext::kPathStroked);
		}
	}

	// Each state falls back to the other state's icon, so a single icon serves both.
	CBitmap* icon = highlighted ? (getIconHighlighted () ? getIconHighlighted () : getIcon ())
	                            : (getIcon () ? getIcon () : getIconHighlighted ());
	CDrawMethods::drawIconAndText (context, icon, getIconPosition (), getTextAlignment (),
	                               getTextMargin (), r, getTitle (), getFont (),
	                               highlighted ? getTextColorHighlighted () : getTextColor (),
	                               CDrawMethods::kTextTruncateNone);
	setDirty (false);
}

} // VSTGUI
