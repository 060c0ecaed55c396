/*
 * Lets the user type into a label by keeping a separate `editText` until the edit ends. Focus, a
 * click or Return leads to `startTyping`, which copies the label's text, watches the frame for
 * clicks and opens the edit bracket; key presses then change `editText` alone. All ways out meet
 * in `endTyping`, which commits or drops the text, stops the watching and closes the bracket. The
 * `typing` flag guards both ends, so overlapping focus, mouse and key events start or end an edit
 * once.
 */
#include "ctextedit.h"
#include "cdrawcontext.h"
#include "cframe.h"
#include "frameobservers.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

// Encodes one code point as one to four bytes: 0xE9 becomes C3 A9, 0x20AC becomes E2 82 AC. It
// checks no range itself; the caller filters with `isTypable` first.
void appendUtf8 (std::string& text, int32 codePoint)
{
	const auto c = static_cast<uint32> (codePoint);
	if (c < 0x80)
		text += static_cast<char> (c);
	else if (c < 0x800)
	{
		text += static_cast<char> (0xC0 | (c >> 6));
		text += static_cast<char> (0x80 | (c & 0x3F));
	}
	else if (c < 0x10000)
	{
		text += static_cast<char> (0xE0 | (c >> 12));
		text += static_cast<char> (0x80 | ((c >> 6) & 0x3F));
		text += static_cast<char> (0x80 | (c & 0x3F));
	}
	else
	{
		text += static_cast<char> (0xF0 | (c >> 18));
		text += static_cast<char> (0x80 | ((c >> 12) & 0x3F));
		text += static_cast<char> (0x80 | ((c >> 6) & 0x3F));
		text += static_cast<char> (0x80 | (c & 0x3F));
	}
}

// A character the user can type: printable, and a Unicode scalar value.
bool isTypable (int32 c)
{
	// Rejects the control characters below 0x20 (negative values too), delete, and the second
	// control block from 0x80 to 0x9F.
	if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
		return false;
	if (c >= 0xD800 && c <= 0xDFFF)
		return false;
	return c <= 0x10FFFF;
}

void removeLastCharacter (std::string& text)
{
	if (text.empty ())
		return;
	size_t n = text.size () - 1;
	// Continuation bytes have the form 10xxxxxx, so this steps back to the lead byte. For 61 C3 A9
	// it goes from A9 to C3 and the erase leaves 61. Cutting a single byte would leave broken
	// UTF-8.
	while (n > 0 && (static_cast<unsigned char> (text[n]) & 0xC0) == 0x80)
		--n;
	text.erase (n);
}

} // namespace

// Commits the edit when the user presses the mouse anywhere outside the text edit; the press
// goes on to whatever it hit.
class CTextEdit::ClickElsewhereObserver : public IMouseObserver
{
public:
	explicit ClickElsewhereObserver (CTextEdit& edit) : edit (edit) {}

	void onMouseEntered (CView*, CFrame*) override {}
	void onMouseExited (CView*, CFrame*) override {}
	CMouseEventResult onMouseMoved (CFrame*, const CPoint&, const CButtonState&) override
	{
		return kMouseEventNotHandled;
	}
	CMouseEventResult onMouseDown (CFrame*, const CPoint& where, const CButtonState&) override
	{
		// The press arrives in frame coordinates, but the view size is relative to the parent, so
		// a copy is converted before the test.
		CPoint local (where);
		edit.frameToLocal (local);
		if (!edit.getViewSize ().pointInside (local))
		{
			// The listener called by `endTyping` may drop the last other reference; this one keeps
			// the edit alive for the call after it.
			SharedPointer<CTextEdit> keep (&edit);
			edit.endTyping (true);
			edit.giveUpFocus ();
		}
		return kMouseEventNotHandled;
	}

private:
	CTextEdit& edit;
};

CTextEdit::CTextEdit (const CRect& size, IControlListener* listener, int32 tag, UTF8StringPtr text,
                      CBitmap* background, int32 style)
: CTextLabel (size, text, background, style)
{
	// The tag first, while there is no listener to hear of it: a new control is not bound yet.
	setTag (tag);
	setListener (listener);
	setWantsFocus (true);
}

CTextEdit::CTextEdit (const CTextEdit& textEdit)
: CTextLabel (textEdit), stringToValue (textEdit.stringToValue)
{
}

// The observer holds a plain reference to this edit, so it must leave the frame before the edit is
// gone.
CTextEdit::~CTextEdit () noexcept { watchClicks (false); }

void CTextEdit::watchClicks (bool state)
{
	// Unregisters from the frame remembered at registration, not from the current one. Doing it
	// first also keeps a repeated call from registering twice.
	if (watchedFrame)
	{
		watchedFrame->unregisterMouseObserver (clickObserver.get ());
		watchedFrame = nullptr;
	}
	if (!state || !getFrame ())
		return;
	if (!clickObserver)
		clickObserver = std::make_unique<ClickElsewhereObserver> (*this);
	watchedFrame = getFrame ();
	watchedFrame->registerMouseObserver (clickObserver.get ());
}

void CTextEdit::setStringToValueFunction (StringToValueFunction function)
{
	stringToValue = std::move (function);
}

//------------------------------------------------------------------------
void CTextEdit::startTyping ()
{
	// A second start would overwrite what was typed with the label's text and open another edit
	// bracket.
	if (typing)
		return;
	typing = true;
	editText = getText ();
	watchClicks (true);
	beginEdit ();
	invalid ();
}

void CTextEdit::endTyping (bool commit)
{
	if (!typing)
		return;
	SharedPointer<CTextEdit> keep (this);
	// Cleared before anything calls out: if the listener moves the focus, `looseFocus` comes back
	// here and returns at once.
	typing = false;
	watchClicks (false);
	if (commit)
	{
		// Stored before the conversion, because the function is given the label's text.
		setText (editText);
		// Starts from the current value, and a false result skips setValue. The change is reported
		// either way, since the text was committed.
		float newValue = getValue ();
		if (stringToValue && stringToValue (getText (), newValue, this))
			setValue (newValue);
		valueChanged ();
	}
	editText = UTF8String ();
	invalid ();
	endEdit ();
}

void CTextEdit::giveUpFocus ()
{
	if (CFrame* frame = getFrame ())
		if (frame->getFocusView () == this)
			frame->setFocusView (nullptr);
}

void CTextEdit::takeFocus () { startTyping (); }

void CTextEdit::looseFocus () { endTyping (true); }

bool CTextEdit::removed (CView* parent)
{
	endTyping (false);
	return CTextLabel::removed (parent);
}

//------------------------------------------------------------------------
CMouseEventResult CTextEdit::onMouseDown (CPoint&, const CButtonState& buttons)
{
	if (!(buttons & kLButton))
		return kMouseEventNotHandled;
	if (CFrame* frame = getFrame ())
	{
		// Taking the focus starts the edit through `takeFocus`. A view that still has the focus
		// after its edit ended gets no such call, so it is started directly; during an edit that
		// does nothing.
		if (frame->getFocusView () != this)
			frame->setFocusView (this);
		else
			startTyping ();
	}
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int32 CTextEdit::onKeyDown (VstKeyCode& keyCode)
{
	if (!typing)
	{
		// Focused but not typing (after a commit by Return, the focus view is gone; this is a
		// focus given by other means): Return starts an edit.
		if (keyCode.virt == VKEY_RETURN || keyCode.virt == VKEY_ENTER)
		{
			startTyping ();
			return 1;
		}
		return -1;
	}
	SharedPointer<CTextEdit> keep (this);
	switch (keyCode.virt)
	{
		case VKEY_RETURN:
		case VKEY_ENTER:
			endTyping (true);
			giveUpFocus ();
			return 1;
		case VKEY_ESCAPE:
			endTyping (false);
			giveUpFocus ();
			return 1;
		case VKEY_BACK:
		{
			std::string text = editText.getString ();
			removeLastCharacter (text);
			editText = UTF8String (std::move (text));
			invalid ();
			return 1;
		}
		case VKEY_SPACE:
			// Space may come as a virtual key only; filling in the character sends it down the
			// same path as other text.
			keyCode.character = ' ';
			break;
		default: break;
	}
	if (keyCode.character == 0 && keyCode.virt == 0)
		return -1;
	// Shortcuts with control, alt or command are not text.
	if (keyCode.modifier & (MODIFIER_CONTROL | MODIFIER_ALTERNATE | MODIFIER_COMMAND))
		return -1;
	if (keyCode.character != 0 && isTypable (keyCode.character))
	{
		std::string text = editText.getString ();
		appendUtf8 (text, keyCode.character);
		editText = UTF8String (std::move (text));
		invalid ();
		return 1;
	}
	// Other keys are swallowed while typing so they do not act elsewhere.
	return 1;
}

int32 CTextEdit::onKeyUp (VstKeyCode&) { return typing ? 1 : -1; }

//------------------------------------------------------------------------
void CTextEdit::draw (CDrawContext* context)
{
	if (!typing)
	{
		CTextLabel::draw (context);
		return;
	}
	drawBack (context);
	drawPlatformText (context, editText);

	// The caret after the last character, in the font colour.
	CRect textRect (getViewSize ());
	textRect.inset (getTextInset ());
	CFontRef font = getFont () ? getFont () : kSystemFont;
	const CCoord width = font->getStringWidth (editText);
	CCoord x = textRect.left + width;
	// Centred text ends half its width past the middle: 40 wide in a field from 0 to 100, it ends
	// at 70.
	if (getHoriAlign () == kCenterText)
		x = textRect.left + (textRect.getWidth () + width) / 2.;
	else if (getHoriAlign () == kRightText)
		x = textRect.right;
	// One unit of gap after the text, then held inside the field, so long text leaves the caret at
	// the right edge. The half added when drawing centres the one-unit line on a pixel column.
	x = std::min (std::max (x + 1., textRect.left), textRect.right - 1.);
	const CCoord half = font->getSize () * 0.6;
	const CCoord middle = textRect.top + textRect.getHeight () / 2.;
	context->saveGlobalState ();
	context->setDrawMode (kAliasing);
	context->setLineWidth (1.);
	context->setLineStyle (kLineSolid);
	context->setFrameColor (getFontColor ());
	context->drawLine (CPoint (std::floor (x) + 0.5, middle - half), CPoint (std::floor (x) + 0.5, middle + half));
	context->restoreGlobalState ();
	setDirty (false);
}

} // VSTGUI
