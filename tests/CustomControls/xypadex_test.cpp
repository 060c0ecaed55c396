/*
 * Checks how an x/y pad packs two parameters into one float, how it copies itself, and how mouse
 * input on it becomes parameter reports. The packed value keeps x in the first three decimals and
 * a downward y in the next ones, while parameters count y upwards, so calculateValue and
 * calculateXY turn y over. In the frame tests a press or drag sets the pad's value, the listener
 * unpacks it and stores an x report followed by a y report. Positions in those tests depend on the
 * drawing area, which the round-rect radius insets from the view.
 */
#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/support/recordinglistener.h"
#include "vstgui_lite/support/testimages.h"
#include "xypadex.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace VSTGUI;
using namespace VSTGUI::Test;
using Kind = RecordingListener::Kind;

namespace {

// Three decimals as whole thousandths.
long thousandths (float a) { return std::lround (static_cast<double> (a) * 1000.); }

TEST (CXYPadEx, PacksAParameterPairWithYUpwards)
{
	// y = 0.25 is 0.75 in the pad's downward direction and adds 0.75 x 0.0001 = 0.000075 to x =
	// 0.5.
	EXPECT_NEAR (CXYPadEx::calculateValue (0.5f, 0.25f), 0.500075f, 1e-7);
	// -1 lies outside the range of both results, so an output left unwritten fails the checks
	// below.
	float x = -1.f;
	float y = -1.f;
	CXYPadEx::calculateXY (CXYPadEx::calculateValue (0.5f, 0.25f), x, y);
	EXPECT_NEAR (x, 0.5f, 1e-6);
	EXPECT_NEAR (y, 0.25f, 1e-6);

	// The bottom-left corner is the pad's (0, 1); y = 1 adds nothing to x.
	EXPECT_NEAR (CXYPadEx::calculateValue (0.f, 0.f), 0.0001f, 1e-9);
	// With nothing added for y, the value is x rounded to thousandths: floor (370.5) = 370, times
	// 0.001. It is compared exactly, so both sides must use the same float arithmetic.
	EXPECT_EQ (CXYPadEx::calculateValue (0.37f, 1.f), std::floor (1000.f * 0.37f + 0.5f) * 0.001f);
}

TEST (CXYPadEx, IsThePadsPackingWithYTurnedOver)
{
	for (float x : {0.f, 0.125f, 0.5f, 0.999f})
		for (float y : {0.f, 0.3f, 0.75f, 1.f})
		{
			EXPECT_NEAR (CXYPadEx::calculateValue (x, y), CXYPad::calculateValue (x, 1.f - y), 1e-7);
			float padX = 0.f, padY = 0.f, x2 = 0.f, y2 = 0.f;
			// One packed value goes through both unpackers. Packed from y = 0.3, the pad gives
			// back 0.3 and the derived class 0.7, while x must be identical.
			const float value = CXYPad::calculateValue (x, y);
			CXYPad::calculateXY (value, padX, padY);
			CXYPadEx::calculateXY (value, x2, y2);
			EXPECT_EQ (x2, padX);
			EXPECT_NEAR (y2, 1.f - padY, 1e-6);
		}
}

TEST (CXYPadEx, EachHalfKeepsThreeDecimals)
{
	float x = 0.f, y = 0.f;
	// Rounds to the nearest thousandth rather than cutting off: 0.1235 goes up to 0.124 and 0.9996
	// reaches a full 1.
	for (const auto& [in, out] : std::vector<std::pair<float, long>> {{0.1234f, 123}, {0.1235f, 124}, {0.9996f, 1000}})
	{
		CXYPadEx::calculateXY (CXYPadEx::calculateValue (in, 0.5f), x, y);
		EXPECT_EQ (thousandths (x), out) << in;
	}
	// y is kept as the pad's downward 1 - y, so only values off a tie are checked.
	for (const auto& [in, out] : std::vector<std::pair<float, long>> {{0.1234f, 123}, {0.1236f, 124}, {0.0004f, 0}})
	{
		CXYPadEx::calculateXY (CXYPadEx::calculateValue (0.5f, in), x, y);
		EXPECT_EQ (thousandths (y), out) << in;
	}
}

TEST (CXYPadEx, EveryThreeDecimalPairBelowXOneSurvivesTheRoundTrip)
{
	int wrong = 0;
	// x stops at 0.999 while y includes 1, which gives 1000 x 1001 pairs. Mismatches are counted,
	// so a fault yields one failure instead of a flood.
	for (int i = 0; i < 1000; ++i)
		for (int j = 0; j <= 1000; ++j)
		{
			float x = 0.f, y = 0.f;
			CXYPadEx::calculateXY (CXYPadEx::calculateValue (i / 1000.f, j / 1000.f), x, y);
			wrong += thousandths (x) != i || thousandths (y) != j;
		}
	EXPECT_EQ (wrong, 0);

	// At x = 1 the float's resolution is too coarse for the fourth decimal: y may come back
	// one step off, never more.
	int offByOne = 0;
	// One thousandth of y is a step of 0.0000001 in the packed value. Floats just above 1 are
	// about 0.00000012 apart, so neighbouring y values can collapse; below 1 the spacing is at
	// most half of that.
	for (int j = 0; j <= 1000; ++j)
	{
		float x = 0.f, y = 0.f;
		CXYPadEx::calculateXY (CXYPadEx::calculateValue (1.f, j / 1000.f), x, y);
		EXPECT_EQ (thousandths (x), 1000);
		EXPECT_LE (std::labs (thousandths (y) - j), 1) << j;
		offByOne += thousandths (y) != j;
	}
	// Requires at least one deviation, so the looser limit above is kept only as long as it is
	// really needed.
	EXPECT_GT (offByOne, 0);
}

TEST (CXYPadEx, TagsStartUnset)
{
	CXYPadEx pad (CRect (0, 0, 50, 50));
	EXPECT_EQ (pad.getTagX (), -1);
	EXPECT_EQ (pad.getTagY (), -1);
	// The control's own tag is separate from the two parameter tags and starts at -1 as well.
	EXPECT_EQ (pad.getTag (), -1);
	pad.setTagX (5);
	pad.setTagY (6);
	EXPECT_EQ (pad.getTagX (), 5);
	EXPECT_EQ (pad.getTagY (), 6);
}

TEST (CXYPadEx, ACopyIsAnXYPadExWithBothTags)
{
	// Taken before the pad exists; the inner scope destroys both the pad and its copy before the
	// count is compared.
	LiveObjectBaseline baseline;
	{
		CXYPadEx pad (CRect (0, 0, 50, 50));
		pad.setTagX (5);
		pad.setTagY (6);
		pad.setValue (CXYPadEx::calculateValue (0.2f, 0.7f));
		auto copy = SharedPointer<CBaseObject> (pad.newCopy (), false);
		auto padCopy = dynamic_cast<CXYPadEx*> (copy.get ());
		ASSERT_NE (padCopy, nullptr);
		EXPECT_EQ (padCopy->getTagX (), 5);
		EXPECT_EQ (padCopy->getTagY (), 6);
		EXPECT_EQ (padCopy->getValue (), pad.getValue ());
	}
	EXPECT_EQ (baseline.alive (), 0);
}

// A listener that turns pad reports into parameter reports the way the editor does: unpack
// with calculateXY, then the x tag with x, then the y tag with y.
class ParameterReports : public RecordingListener
{
public:
	struct Report
	{
		int32 tag;
		float value;
	};
	void valueChanged (CControl* control) override
	{
		// Records the plain event too, so tests can check the order of edits and the unpacked
		// values from the same listener.
		RecordingListener::valueChanged (control);
		auto pad = dynamic_cast<CXYPadEx*> (control);
		// A failed ASSERT returns from this function, which keeps the null pad from being used
		// below.
		ASSERT_NE (pad, nullptr);
		float x = 0.f, y = 0.f;
		CXYPadEx::calculateXY (pad->getValue (), x, y);
		// One pad report adds two entries, so even indices hold x and odd ones y.
		reports.push_back ({pad->getTagX (), x});
		reports.push_back ({pad->getTagY (), y});
	}
	std::vector<Report> reports;
};

// A 106 x 106 pad at (10, 10) with the round-rect radius 6: its drawing area is the 100 x 100
// square from (13, 13), so frame pixels map to hundredths of the pad.
class PadInFrame : public ::testing::Test
{
protected:
	void SetUp () override
	{
		driver = std::make_unique<FrameDriver> (130, 130);
		pad = new CXYPadEx (CRect (10, 10, 116, 116));
		pad->setTagX (5);
		pad->setTagY (6);
		pad->setListener (&listener);
		driver->frame ()->addView (pad);
		driver->idle ();
	}

	LiveObjectBaseline baseline;
	// Declared before the driver and therefore destroyed after it: a pad that goes down with the
	// frame during an open edit can still send its last events here.
	ParameterReports listener;
	std::unique_ptr<FrameDriver> driver;
	CXYPadEx* pad {nullptr};
};

TEST_F (PadInFrame, ClickSetsThePadToTheClickPointAndReportsOnce)
{
	// The point is (63 - 13) / 100 = 0.5 across and (38 - 13) / 100 = 0.25 down. The press reports
	// it and the release adds no second report.
	EXPECT_EQ (driver->mouseDown (63, 38), kMouseEventHandled);
	EXPECT_TRUE (pad->isEditing ());
	EXPECT_EQ (driver->mouseUp (63, 38), kMouseEventHandled);
	EXPECT_FALSE (pad->isEditing ());
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::BeginEdit, Kind::ValueChanged, Kind::EndEdit}));
	// x first, then y; the pad's y 0.25 from the top is the parameter's 0.75.
	ASSERT_EQ (listener.reports.size (), 2u);
	EXPECT_EQ (listener.reports[0].tag, 5);
	EXPECT_NEAR (listener.reports[0].value, 0.5f, 1e-6);
	EXPECT_EQ (listener.reports[1].tag, 6);
	EXPECT_NEAR (listener.reports[1].value, 0.75f, 1e-6);
}

TEST_F (PadInFrame, APressWithTheZoomModifierStillPutsTheHandleUnderThePointer)
{
	const CButtonState fine (kLButton | CControl::kZoomModifier);
	EXPECT_EQ (driver->mouseDown (63, 38, fine), kMouseEventHandled);
	ASSERT_EQ (listener.reports.size (), 2u);
	EXPECT_NEAR (listener.reports[0].value, 0.5f, 1e-6);
	EXPECT_NEAR (listener.reports[1].value, 0.75f, 1e-6);
	// From there the drag is fine: 10 pixels right are a thousandth of ten hundredths.
	driver->mouseMove (73, 38, fine);
	float x = 0.f, y = 0.f;
	CXYPadEx::calculateXY (pad->getValue (), x, y);
	// Without the modifier ten pixels would be 0.1 of the pad; here x gains a tenth of that, from
	// 0.5 to 0.51, and y stays because the pointer kept its row.
	EXPECT_NEAR (x, 0.51f, 1e-6);
	EXPECT_NEAR (y, 0.75f, 1e-6);
	driver->mouseUp (73, 38, fine);
}

TEST_F (PadInFrame, DragReachesBothTagsValuesInOneEdit)
{
	driver->mouseDown (13, 113);
	driver->mouseMove (30, 90);
	driver->mouseMove (88, 40);
	// Far beyond the top-right corner: both parameters are limited to 1 instead of running on.
	driver->mouseMove (200, -20);
	driver->mouseUp (200, -20);
	EXPECT_EQ (listener.count (Kind::BeginEdit), 1u);
	EXPECT_EQ (listener.count (Kind::EndEdit), 1u);
	EXPECT_EQ (listener.kinds ().front (), Kind::BeginEdit);
	EXPECT_EQ (listener.kinds ().back (), Kind::EndEdit);
	// The press and the three moves report once each, the release not at all. For (30, 90), x is
	// (30 - 13) / 100 = 0.17 and y is 1 - (90 - 13) / 100 = 0.23.
	const std::vector<std::pair<float, float>> expected {{0.f, 0.f}, {0.17f, 0.23f}, {0.75f, 0.73f}, {1.f, 1.f}};
	ASSERT_EQ (listener.reports.size (), 2 * expected.size ());
	for (size_t i = 0; i < expected.size (); ++i)
	{
		EXPECT_EQ (listener.reports[2 * i].tag, 5);
		EXPECT_NEAR (listener.reports[2 * i].value, expected[i].first, 1e-6) << i;
		EXPECT_EQ (listener.reports[2 * i + 1].tag, 6);
		EXPECT_NEAR (listener.reports[2 * i + 1].value, expected[i].second, 1e-6) << i;
	}
}

TEST_F (PadInFrame, RightButtonIsNotHandled)
{
	CPoint where (63, 63);
	EXPECT_EQ (pad->onMouseDown (where, kRButton), kMouseEventNotHandled);
	// Left together with right is refused as well, so the pad does not merely look for the left
	// button among those held.
	EXPECT_EQ (pad->onMouseDown (where, CButtonState (kLButton | kRButton)), kMouseEventNotHandled);
	EXPECT_FALSE (pad->isEditing ());
	EXPECT_TRUE (listener.events.empty ());
	EXPECT_EQ (pad->getValue (), 0.f);
}

TEST_F (PadInFrame, ReleaseIsHandledAlsoWithoutAnOpenEdit)
{
	CPoint where (63, 63);
	// Unlike the text button, the pad takes a release without a press, but it sends no event for
	// it.
	EXPECT_EQ (pad->onMouseUp (where, kLButton), kMouseEventHandled);
	EXPECT_TRUE (listener.events.empty ());
}

TEST_F (PadInFrame, PressDuringAnOpenEditOpensNoSecondOne)
{
	pad->beginEdit ();
	// Drops the BeginEdit just recorded, so a second one from the press would show up in the
	// comparison below.
	listener.clear ();
	CPoint where (63, 63);
	pad->onMouseDown (where, kLButton);
	pad->onMouseUp (where, kLButton);
	// The single release closes the edit that was opened by hand.
	EXPECT_FALSE (pad->isEditing ());
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::ValueChanged, Kind::EndEdit}));
}

TEST_F (PadInFrame, CancelledDragGoesBackToTheValueAtThePressAndEndsTheEdit)
{
	const float start = CXYPadEx::calculateValue (0.2f, 0.9f);
	pad->setValue (start);
	driver->mouseDown (63, 63);
	driver->mouseMove (100, 30);
	driver->cancel ();
	// Compared exactly: the value from before the press comes back as it was, not recomputed from
	// a position.
	EXPECT_EQ (pad->getValue (), start);
	EXPECT_FALSE (pad->isEditing ());
	EXPECT_EQ (listener.kinds ().back (), Kind::EndEdit);
	ASSERT_GE (listener.reports.size (), 2u);
	// The restored value is reported too, so the last x and y entries are the start values and the
	// parameters follow the pad back.
	const auto& lastX = listener.reports[listener.reports.size () - 2];
	const auto& lastY = listener.reports.back ();
	EXPECT_NEAR (lastX.value, 0.2f, 1e-6);
	EXPECT_NEAR (lastY.value, 0.9f, 1e-6);
	// The pad no longer drags.
	listener.clear ();
	driver->mouseMove (20, 20);
	EXPECT_TRUE (listener.events.empty ());
}

TEST_F (PadInFrame, HandleIsDrawnWhereTheParametersPutIt)
{
	constexpr CColor kBack {20, 40, 160};
	constexpr CColor kHandle {250, 220, 30};
	pad->setBackColor (kBack);
	pad->setFontColor (kHandle);
	// The inset is half the radius: 3 pixels at radius 6, now 6, which moves the area from 13 to
	// 16 and shrinks it by 12 to 94.
	pad->setRoundRectRadius (12);
	// Radius 12: the drawing area is the 94 x 94 square from (16, 16).
	pad->setValue (CXYPadEx::calculateValue (0.5f, 1.f));
	driver->idle ();
	driver->writePNG (artifactPath ("xypadex_handle.png"));
	// x = 0.5 is column 16 + 47 = 63 and y = 1 is the top row 16. Probing the lower part as well
	// shows that the handle is in one place only.
	EXPECT_LE (colorDistance (driver->pixel (63, 16), kHandle), 8);
	EXPECT_LE (colorDistance (driver->pixel (63, 100), kBack), 8);
	// Row 110 is 16 + 94, the bottom edge, so y becomes 0 and the handle has to leave the top.
	driver->click (63, 110);
	driver->idle ();
	EXPECT_LE (colorDistance (driver->pixel (63, 110), kHandle), 8);
	EXPECT_LE (colorDistance (driver->pixel (63, 16), kBack), 8);
	float x = 0.f, y = 0.f;
	CXYPadEx::calculateXY (pad->getValue (), x, y);
	EXPECT_NEAR (x, 0.5f, 0.006f);
	EXPECT_NEAR (y, 0.f, 1e-6);
}

TEST_F (PadInFrame, EveryReferenceIsGivenBackWithTheFrame)
{
	driver->mouseDown (40, 40);
	// Destroys the frame while the press is still open, and the pad with it, so pad must not be
	// used after this. The edit still has to end, or the listener would wait for it forever.
	driver.reset ();
	EXPECT_EQ (baseline.alive (), 0);
	EXPECT_FALSE (listener.events.empty ());
	EXPECT_EQ (listener.kinds ().back (), Kind::EndEdit);
}

} // namespace
