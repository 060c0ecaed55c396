/*
 * Drives a knob view in a small frame through its message interface and through the mouse. A
 * presence query is answered inside sendMessage, while alpha messages wait in a queue until
 * updateView applies them in order. Each fixture test starts with a drawn knob and ends by
 * checking that no toolkit object is left alive.
 */
#include "customknobview.h"
#include "vstgui_lite/support/filmstrip.h"
#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/support/recordinglistener.h"
#include "vstgui_lite/lib/cbitmap.h"
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

class CustomKnobViewTest : public ::testing::Test
{
protected:
	CustomKnobViewTest ()
	{
		writeFilmStrip (folder.file ("strip.png"), 40, 40, 5);
		auto strip = makeOwned<CBitmap> (CResourceDescription (folder.file ("strip.png")));
		knob = new CustomKnobView (CRect (10, 10, 50, 50), &listener, 5, 5, 40., strip, CPoint (), false);
		driver.frame ()->addView (knob);
		driver.idle ();
	}
	void TearDown () override
	{
		// The driver is a member and would outlive this check, so the frame and its knob are
		// released by hand first. The listener is still alive at this point.
		driver.release ();
		EXPECT_EQ (baseline.alive (), 0);
	}
	void send (CustomViewMessage& message) { knob->sendMessage (&message); }
	static CustomViewMessage record (uint32 code, const char* query = "", double value = 1.)
	{
		CustomViewMessage m;
		m.message = code;
		m.queryString = query;
		m.messageValue = value;
		return m;
	}

	// Members are built in declaration order, so the baseline is taken before the driver and the
	// knob exist.
	LiveObjectBaseline baseline;
	TempFolder folder;
	// Linear mode makes the upward drag below count by distance; the editor comes before the
	// driver, which takes its address.
	KnobModeEditor editor {kLinearMode};
	FrameDriver driver {60, 60, &editor};
	RecordingListener listener;
	CustomKnobView* knob;
};

TEST_F (CustomKnobViewTest, AnswersThePresenceQueryAtOnceAndNothingElse)
{
	struct Case
	{
		uint32 code;
		const char* query;
		bool answered;
	};
	// The reply needs both the code and the exact text: a different case, a trailing space or
	// another code gets none.
	const Case cases[] = {
	    {kCustomViewMessageHello, "Hello There!", true},
	    {kCustomViewMessageHello, "Hello there!", false},
	    {kCustomViewMessageHello, "Hello There! ", false},
	    {kCustomViewMessageHello, "", false},
	    {kCustomViewMessageDefault, "Hello There!", false},
	    {kCustomViewMessageSetAlpha, "Hello There!", false},
	    {77, "Hello There!", false},
	};
	for (const auto& c : cases)
	{
		auto m = record (c.code, c.query);
		send (m);
		EXPECT_EQ (m.replyString, c.answered ? "I'm Here!!" : "") << c.code << " " << c.query;
		EXPECT_EQ (m.messageData, c.answered ? static_cast<void*> (knob) : nullptr) << c.code << " " << c.query;
	}
	// The set-alpha record in the table carries record()'s default value of 1, so alpha is 1 after
	// the queue is applied.
	knob->updateView ();
	EXPECT_EQ (knob->getAlphaValue (), 1.f);
}

TEST_F (CustomKnobViewTest, AlphaMessagesApplyInOrderAtTheUpdate)
{
	for (double alpha : {0.2, 0.5, 1.0})
	{
		auto m = record (kCustomViewMessageSetAlpha, "", alpha);
		send (m);
	}
	EXPECT_EQ (knob->getAlphaValue (), 1.f); // nothing applied before the update
	// The queue now holds 0.2, 0.5, 1 and 0.25; one update applies them all and the last one
	// stays.
	auto half = record (kCustomViewMessageSetAlpha, "", 0.25);
	send (half);
	knob->updateView ();
	EXPECT_EQ (knob->getAlphaValue (), 0.25f);
	auto hide = record (kCustomViewMessageSetAlpha, "", 0.);
	send (hide);
	knob->updateView ();
	EXPECT_FALSE (knob->isVisible ());
}

TEST_F (CustomKnobViewTest, AnEmptyQueueOrADefaultRecordChangesNothingButRedraws)
{
	knob->setValue (0.5f);
	driver.idle ();
	// The idle before this has already drawn the new value, so the one further pass comes from
	// updateView.
	const auto passes = driver.drawPasses ();
	knob->updateView ();
	driver.idle ();
	EXPECT_EQ (driver.drawPasses (), passes + 1);
	CustomViewMessage defaults;
	EXPECT_EQ (defaults.message, 1u);
	EXPECT_TRUE (defaults.firstFlag);
	EXPECT_FALSE (defaults.secondFlag);
	EXPECT_EQ (defaults.messageValue, 1.0);
	send (defaults);
	knob->updateView ();
	EXPECT_EQ (knob->getAlphaValue (), 1.f);
	EXPECT_EQ (knob->getValue (), 0.5f);
	EXPECT_TRUE (listener.events.empty ());
}

TEST (CustomViewMessage, ACopyOwnsItsTexts)
{
	CustomViewMessage original;
	original.queryString = "a query long enough to live on the heap, not in the string itself";
	original.replyString = "reply";
	CustomViewMessage copy (original);
	// If the copy shared its buffer, this write would show in the original's first letter.
	copy.queryString[0] = 'X';
	copy.replyString += "!";
	EXPECT_EQ (original.queryString[0], 'a');
	EXPECT_EQ (original.replyString, "reply");
	CustomViewMessage assigned;
	assigned = original;
	assigned.queryString.clear ();
	EXPECT_FALSE (original.queryString.empty ());
}

TEST_F (CustomKnobViewTest, TheKnobStillWorksAsABoundControlWhateverItReceives)
{
	// The codes cycle through 1, 2 and 3, and each record carries 0.8, so alpha ends at 0.8
	// however many of them set it.
	for (int i = 0; i < 40; ++i)
	{
		auto m = record (i % 3 + 1, "Hello There!", 0.8);
		send (m);
	}
	knob->updateView ();
	EXPECT_EQ (knob->getAlphaValue (), 0.8f);
	driver.mouseDown (30, 30);
	driver.mouseMove (30, 10);
	driver.mouseUp (30, 10);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.1f); // 20 of the 200 pixels of the range
	EXPECT_EQ (listener.count (RecordingListener::Kind::BeginEdit), 1u);
	// A drag may report its value more than once, but it has exactly one begin and one end.
	EXPECT_GE (listener.count (RecordingListener::Kind::ValueChanged), 1u);
	EXPECT_EQ (listener.count (RecordingListener::Kind::EndEdit), 1u);
	knob->setValue (0.f);
	EXPECT_TRUE (knob->checkDefaultValue (CButtonState (kLButton | CControl::kDefaultValueModifier)));
	EXPECT_EQ (knob->getValue (), knob->getDefaultValue ());
}

} // namespace
