/*
 * Follows a text edit through its life: a click gives it the focus and opens an edit, keys change
 * a separate edit text, and Return, Enter or a click elsewhere commits that text to the label,
 * while Escape or removal from the frame drops it. The listener's record shows when a commit is
 * reported and that cancelling reports no value. Keys reach the edit through the frame's focus, so
 * the tests click it before they type.
 */
#include "support/framedriver.h"
#include "support/frametest.h"
#include "support/recordinglistener.h"
#include "support/testimages.h"
#include "vstgui_lite/lib/ctextedit.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

using namespace VSTGUI;
using namespace VSTGUI::Test;
using Kind = RecordingListener::Kind;

namespace {

// A text edit at (10, 10)-(90, 30) in a 100 x 60 frame; another control below it.
class TextEdit : public FrameTest
{
protected:
	void SetUp () override
	{
		driver = std::make_unique<FrameDriver> (100, 60);
		edit = new CTextEdit (CRect (10, 10, 90, 30), &listener, 12, "440");
		driver->frame ()->addView (edit);
		// Gives clicks below the edit something to land on.
		other = new CControl (CRect (10, 40, 90, 55));
		driver->frame ()->addView (other);
		driver->idle ();
	}
	// Sends one key down per byte, so it suits ASCII text; a character of several bytes has to be
	// sent as a single code, as one test does.
	void type (const char* text)
	{
		for (const char* c = text; *c; ++c)
			driver->keyDown (FrameDriver::character (*c));
	}
	void press (unsigned char virt) { driver->keyDown (FrameDriver::virtualKey (virt)); }

	CTextEdit* edit {nullptr};
	CControl* other {nullptr};
};

TEST_F (TextEdit, AClickFocusesAndStartsAnEditOfTheCurrentText)
{
	// The press alone opens the edit, and the result tells the frame that no drag follows.
	EXPECT_EQ (driver->mouseDown (50, 20), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	driver->mouseUp (50, 20);
	EXPECT_EQ (driver->frame ()->getFocusView (), edit);
	EXPECT_TRUE (edit->isTyping ());
	EXPECT_TRUE (edit->isEditing ());
	EXPECT_EQ (edit->getEditText (), "440");
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::BeginEdit}));
}

TEST_F (TextEdit, TypingAppendsAndBackspaceRemovesWholeCharacters)
{
	driver->click (50, 20);
	type ("0");
	EXPECT_EQ (edit->getEditText (), "4400");
	driver->keyDown (FrameDriver::character (0xE9)); // é, two bytes in UTF-8
	EXPECT_EQ (edit->getEditText (), "4400\xC3\xA9");
	// Both bytes must go at once; removing one would leave broken UTF-8.
	press (VKEY_BACK);
	EXPECT_EQ (edit->getEditText (), "4400");
	press (VKEY_SPACE);
	EXPECT_EQ (edit->getEditText (), "4400 ");
	// The label's own text changes only when the edit is committed.
	EXPECT_EQ (edit->getText (), "440");
	// The text has five characters, so the last three presses meet an empty text and must do
	// nothing.
	for (int i = 0; i < 8; ++i)
		press (VKEY_BACK);
	EXPECT_EQ (edit->getEditText (), "");
	EXPECT_TRUE (listener.reportedValues ().empty ());
}

TEST_F (TextEdit, ControlCharactersAndShortcutsAreNotText)
{
	driver->click (50, 20);
	driver->keyDown (FrameDriver::character (0x07));
	driver->keyDown (FrameDriver::character (0x7F));
	driver->keyDown (FrameDriver::character ('c', MODIFIER_CONTROL));
	// A lone surrogate is no character and has no valid UTF-8 form.
	driver->keyDown (FrameDriver::character (0xD800));
	EXPECT_EQ (edit->getEditText (), "440");
	// Shift is part of ordinary typing, so unlike Control it does not turn the key into a
	// shortcut.
	driver->keyDown (FrameDriver::character ('C', MODIFIER_SHIFT));
	EXPECT_EQ (edit->getEditText (), "440C");
}

TEST_F (TextEdit, ReturnCommitsReportsOnceAndGivesUpTheFocus)
{
	driver->click (50, 20);
	// Leaves "44", to which the typed "1.5 Hz" is appended.
	press (VKEY_BACK);
	type ("1.5 Hz");
	press (VKEY_RETURN);
	EXPECT_EQ (edit->getText (), "441.5 Hz");
	EXPECT_FALSE (edit->isTyping ());
	EXPECT_FALSE (edit->isEditing ());
	EXPECT_EQ (driver->frame ()->getFocusView (), nullptr);
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::BeginEdit, Kind::ValueChanged, Kind::EndEdit}));
}

TEST_F (TextEdit, TheListenerMayReplaceTheTextWhileTheCommitIsReported)
{
	struct Reformat : IControlListener
	{
		void valueChanged (CControl* control) override
		{
			auto label = dynamic_cast<CTextLabel*> (control);
			seen = label->getText ();
			// Runs in the middle of the commit. The typed text must already be stored when this is
			// called, and must not be written again afterwards, or it would replace the
			// reformatted one.
			label->setText ("0.50 dB");
		}
		UTF8String seen;
	} reformat;
	edit->setListener (&reformat);
	driver->click (50, 20);
	type ("x");
	press (VKEY_ENTER);
	EXPECT_EQ (reformat.seen, "440x");
	EXPECT_EQ (edit->getText (), "0.50 dB");
}

TEST_F (TextEdit, EscapeCancelsWithoutReport)
{
	driver->click (50, 20);
	type ("99");
	press (VKEY_ESCAPE);
	EXPECT_EQ (edit->getText (), "440");
	EXPECT_FALSE (edit->isEditing ());
	EXPECT_EQ (driver->frame ()->getFocusView (), nullptr);
	// The edit is closed properly even though nothing is reported between begin and end.
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::BeginEdit, Kind::EndEdit}));
}

TEST_F (TextEdit, AClickElsewhereCommitsAndReachesWhatItHit)
{
	struct Clicked : CControl
	{
		using CControl::CControl;
		// Counts presses to show that the click which ends the edit is passed on and not
		// swallowed.
		CMouseEventResult onMouseDown (CPoint&, const CButtonState&) override
		{
			++presses;
			return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
		}
		int presses {0};
	};
	// Placed clear of both the edit and the other control, so a click at (2, 37) can hit nothing
	// else.
	auto target = new Clicked (CRect (0, 35, 5, 40));
	driver->frame ()->addView (target);
	driver->click (50, 20);
	type ("1");
	driver->click (2, 37);
	EXPECT_EQ (target->presses, 1);
	EXPECT_EQ (edit->getText (), "4401");
	EXPECT_FALSE (edit->isTyping ());
	EXPECT_EQ (listener.reportedValues ().size (), 1u);
	// Later clicks elsewhere no longer concern the edit.
	driver->click (2, 37);
	// Still one report: the edit stopped watching clicks when it committed.
	EXPECT_EQ (listener.reportedValues ().size (), 1u);
}

TEST_F (TextEdit, TheStringToValueFunctionSetsTheValueAtTheCommit)
{
	edit->setStringToValueFunction ([] (UTF8StringPtr text, float& value, CTextEdit*) {
		char* end = nullptr;
		value = std::strtof (text, &end);
		// strtof leaves end at the start of the text if it finds no number, and false then tells
		// the edit to keep its value.
		return end != text;
	});
	driver->click (50, 20);
	// Three presses clear "440", so that just the typed number is parsed.
	press (VKEY_BACK);
	press (VKEY_BACK);
	press (VKEY_BACK);
	type ("0.25");
	press (VKEY_RETURN);
	EXPECT_FLOAT_EQ (edit->getValue (), 0.25f);
	ASSERT_EQ (listener.reportedValues ().size (), 1u);
	// The value is converted before the report, so the listener already sees 0.25.
	EXPECT_FLOAT_EQ (listener.reportedValues ()[0], 0.25f);

	// Text that gives no value leaves the value alone but is still the label's text.
	driver->click (50, 20);
	// The edit now holds "0.25abc", seven characters, which the loop removes before "abc" is typed
	// alone.
	type ("abc");
	for (int i = 0; i < 7; ++i)
		press (VKEY_BACK);
	type ("abc");
	press (VKEY_RETURN);
	EXPECT_EQ (edit->getText (), "abc");
	EXPECT_FLOAT_EQ (edit->getValue (), 0.25f);
}

TEST_F (TextEdit, RemovedWhileTypingCancelsSilently)
{
	driver->click (50, 20);
	type ("7");
	// Removing the view gives up the frame's reference; this extra one keeps the edit alive for
	// the checks that follow.
	edit->remember ();
	driver->frame ()->removeView (edit);
	EXPECT_FALSE (edit->isTyping ());
	EXPECT_FALSE (edit->isEditing ());
	EXPECT_EQ (edit->getText (), "440");
	EXPECT_TRUE (listener.reportedValues ().empty ());
	// The frame no longer asks the removed edit about clicks.
	driver->click (50, 45);
	// Gives up the test's own reference. The click after it would reach a deleted object if the
	// frame still kept the edit on its list.
	edit->forget ();
	driver->click (50, 45);
}

TEST_F (TextEdit, TheEditIsDrawnWithACaretAfterTheText)
{
	// White on black, so a high red value marks text or caret.
	edit->setFontColor (kWhiteCColor);
	edit->setBackColor (kBlackCColor);
	edit->setHoriAlign (kLeftText);
	edit->setTextInset (CPoint (2, 0));
	driver->redrawAll ();
	// Returns the rightmost column with a bright pixel, or -1 if there is none. The rows next to
	// the top and bottom edges are left out.
	auto inkColumns = [this] {
		int last = -1;
		for (int x = 10; x < 90; ++x)
			for (int y = 12; y < 28; ++y)
				if (driver->pixel (x, y).red > 100)
					last = x;
		return last;
	};
	// Measured before the click, while no caret is drawn.
	const int textEnd = inkColumns ();
	driver->click (50, 20);
	driver->idle ();
	const int withCaret = inkColumns ();
	EXPECT_GT (withCaret, textEnd);
	// The caret adds at least one column but stays within four of the text's end.
	EXPECT_LE (withCaret, textEnd + 4);
	driver->writePNG (artifactPath ("ctextedit_typing.png"));
}

} // namespace
