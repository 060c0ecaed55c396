// CTextEdit: a text label the user can type into.
//
// A left click gives it the focus, which starts an edit: the edited text starts as the label's
// text and is drawn with a caret at its end. Printable characters are appended, Backspace
// removes the last character. Return or Enter commits: the label takes the edited text, the
// string-to-value function (when set) turns it into the value, and the change is reported
// (valueChanged); the focus is given up. Escape cancels: the text stays as it was, nothing is
// reported. Losing the focus otherwise, or a click anywhere else in the frame, commits like
// Return; leaving the frame cancels (nothing is reported while views go away). The whole edit
// is one edit bracket (beginEdit when it starts, endEdit after the commit or cancel), so
// `isEditing` is true while the user types.
//
// Thread contract: UI thread only.
#pragma once

#include "ctextlabel.h"
#include <functional>
#include <memory>

namespace VSTGUI {

class CTextEdit : public CTextLabel
{
public:
	// Writes the value for `text` into `value`; false leaves the value unchanged.
	using StringToValueFunction =
	    std::function<bool (UTF8StringPtr text, float& value, CTextEdit* textEdit)>;

	CTextEdit (const CRect& size, IControlListener* listener, int32 tag, UTF8StringPtr text = nullptr,
	           CBitmap* background = nullptr, int32 style = 0);
	// Copies the label and the function; the copy is not being edited.
	CTextEdit (const CTextEdit& textEdit);
	~CTextEdit () noexcept override;

	void setStringToValueFunction (StringToValueFunction function);

	// True while the user types into it (between the start of an edit and its commit or cancel).
	bool isTyping () const noexcept { return typing; }
	// The text being typed (the label's text when not typing).
	const UTF8String& getEditText () const noexcept { return typing ? editText : getText (); }
	// Ends the edit: `commit` as Return does, else as Escape does. Nothing while not typing.
	void endTyping (bool commit);

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;
	int32 onKeyUp (VstKeyCode& keyCode) override;
	void takeFocus () override;
	void looseFocus () override;
	bool removed (CView* parent) override;

	CBaseObject* newCopy () const override { return new CTextEdit (*this); }

private:
	class ClickElsewhereObserver;

	void startTyping ();
	void giveUpFocus ();
	void watchClicks (bool state);

	StringToValueFunction stringToValue;
	UTF8String editText;
	std::unique_ptr<ClickElsewhereObserver> clickObserver;
	CFrame* watchedFrame {nullptr};
	bool typing {false};
};

} // VSTGUI
