/*
 * Checks the value, edit and input behaviour that controls inherit from CControl. The first tests
 * work on a bare control and a RecordingListener, which logs each notification together with the
 * control's state at that moment, so both the order of calls and what a listener could see can be
 * compared. Later tests put a small control into a frame and send wheel and mouse input through
 * the driver, which brings in the routing from frame to listener to control. The last ones cover
 * copying and the frame height of film strips.
 */
#include "support/framedriver.h"
#include "support/frametest.h"
#include "support/recordinglistener.h"
#include "support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/ccontrol.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace VSTGUI;
using namespace VSTGUI::Test;
using Kind = RecordingListener::Kind;

namespace {

TEST (CControl, ModifierConstantsAreShiftAndControl)
{
	EXPECT_EQ (CControl::kZoomModifier, 16);
	EXPECT_EQ (CControl::kDefaultValueModifier, 32);
	// kBottom has the same number as the default value modifier, so edge flags and button flags
	// cannot be mixed in one variable.
	EXPECT_EQ (kLeft, 4);
	EXPECT_EQ (kBottom, 32);
}

struct NormalizedCase
{
	float normalized;
	float expectedValue;
};

class NormalizedValue : public ::testing::TestWithParam<NormalizedCase>
{
};

// The range runs from -10 to 30, so 0.25 maps to -10 + 0.25 * 40 = 0. Input beyond 0..1, infinity
// included, stops at the nearer end, and NaN becomes the minimum rather than spreading into the
// stored value.
TEST_P (NormalizedValue, MapsOntoTheRangeClampedToIt)
{
	CControl control (CRect (0, 0, 10, 10));
	control.setMin (-10.f);
	control.setMax (30.f);
	control.setValueNormalized (GetParam ().normalized);
	EXPECT_FLOAT_EQ (control.getValue (), GetParam ().expectedValue);
	EXPECT_GE (control.getValueNormalized (), 0.f);
	EXPECT_LE (control.getValueNormalized (), 1.f);
}

INSTANTIATE_TEST_SUITE_P (
    CControl, NormalizedValue,
    ::testing::Values (NormalizedCase {0.f, -10.f}, NormalizedCase {0.25f, 0.f},
                       NormalizedCase {1.f, 30.f}, NormalizedCase {1.5f, 30.f},
                       NormalizedCase {-0.2f, -10.f},
                       NormalizedCase {std::numeric_limits<float>::infinity (), 30.f},
                       NormalizedCase {std::numeric_limits<float>::quiet_NaN (), -10.f}));

TEST (CControl, SetValueStoresWhatItIsGivenAndBounceValueLimitsIt)
{
	CControl control (CRect (0, 0, 10, 10));
	control.setMax (1.f);
	// A packed pad value or a menu index may lie beyond a 0..1 range.
	control.setValue (1.0001f);
	EXPECT_FLOAT_EQ (control.getValue (), 1.0001f);
	// The normalized value is limited when it is read, even while the stored value stays out of
	// range; bounceValue is what changes the stored one.
	EXPECT_FLOAT_EQ (control.getValueNormalized (), 1.f);
	control.bounceValue ();
	EXPECT_FLOAT_EQ (control.getValue (), 1.f);
	control.setValue (-3.f);
	EXPECT_FLOAT_EQ (control.getValueNormalized (), 0.f);
	control.bounceValue ();
	EXPECT_FLOAT_EQ (control.getValue (), 0.f);
	control.setValue (0.4f);
	control.bounceValue ();
	EXPECT_FLOAT_EQ (control.getValue (), 0.4f);
}

TEST (CControl, AnEmptyRangeHasNormalizedValueZero)
{
	// With minimum equal to maximum, a plain division would be 0 / 0 and yield NaN.
	CControl control (CRect (0, 0, 10, 10));
	control.setMin (2.f);
	control.setMax (2.f);
	control.setValue (2.f);
	EXPECT_EQ (control.getValueNormalized (), 0.f);
	EXPECT_FLOAT_EQ (control.getRange (), 0.f);
}

TEST (CControl, DirtyWhileTheValueDiffersFromTheOldValue)
{
	CControl control (CRect (0, 0, 10, 10));
	// Clearing first gives a known start, with the old value equal to the current one.
	control.setDirty (false);
	EXPECT_FALSE (control.isDirty ());
	EXPECT_FLOAT_EQ (control.getOldValue (), control.getValue ());

	control.setValue (0.3f);
	EXPECT_TRUE (control.isDirty ());
	// setValue leaves the old value alone; the gap between the two is what makes the control
	// dirty.
	EXPECT_FLOAT_EQ (control.getOldValue (), 0.f);

	control.setDirty (false); // old value := value
	EXPECT_FLOAT_EQ (control.getOldValue (), 0.3f);
	EXPECT_FALSE (control.isDirty ());

	control.setDirty (true); // dirty without a value change
	EXPECT_TRUE (control.isDirty ());
	EXPECT_FLOAT_EQ (control.getOldValue (), 0.3f);
	control.setDirty (false);

	// The comparison works from both sides: moving the old value away makes the control dirty
	// without touching the value.
	control.setOldValue (0.9f);
	EXPECT_TRUE (control.isDirty ());
}

TEST (CControl, DrawingAndInvalidatingClearTheDirtyState)
{
	FrameDriver driver (40, 40);
	auto control = new CControl (CRect (0, 0, 20, 20));
	driver.frame ()->addView (control);
	// The first pass draws the newly added control and clears its dirty state, so the passes
	// counted from here on come from the value change alone.
	driver.idle ();
	EXPECT_FALSE (control->isDirty ());
	const auto passes = driver.drawPasses ();
	control->setValue (0.7f);
	driver.idle (); // the frame finds the dirty control and redraws it
	EXPECT_EQ (driver.drawPasses (), passes + 1);
	EXPECT_FALSE (control->isDirty ());
	EXPECT_FLOAT_EQ (control->getOldValue (), 0.7f);
	// A second idle finds nothing dirty and must not draw again, so the pass count stays where it
	// was.
	driver.idle ();
	EXPECT_EQ (driver.drawPasses (), passes + 1);
}

// Brackets are counted: the two beginEdit calls raise the count to 2, and the listener hears only
// the step from 0 to 1 and the one from 1 back to 0.
TEST (CControl, NestedEditBracketsNotifyTheListenerOnceAtTheOuterEdges)
{
	RecordingListener listener;
	CControl control (CRect (0, 0, 10, 10), &listener, 7);
	EXPECT_FALSE (control.isEditing ());
	control.beginEdit ();
	control.beginEdit ();
	EXPECT_TRUE (control.isEditing ());
	control.setValue (0.25f);
	// setValue by itself notifies nobody; the single ValueChanged event comes from this call.
	control.valueChanged ();
	control.endEdit ();
	EXPECT_TRUE (control.isEditing ()); // the outer bracket is still open
	control.endEdit ();
	EXPECT_FALSE (control.isEditing ());

	const std::vector<Kind> expected {Kind::BeginEdit, Kind::ValueChanged, Kind::EndEdit};
	EXPECT_EQ (listener.kinds (), expected);
	EXPECT_TRUE (listener.events[0].editing);  // editing already at controlBeginEdit
	EXPECT_FALSE (listener.events[2].editing); // and no longer at controlEndEdit
	EXPECT_FLOAT_EQ (listener.events[1].value, 0.25f);
	EXPECT_EQ (listener.events[1].tag, 7);

	// An unbalanced endEdit is ignored and does not leave the count below zero.
	listener.clear ();
	// If the count dropped to -1 here, the next beginEdit would only bring it back to 0: isEditing
	// would stay false and the listener would miss the start of the edit.
	control.endEdit ();
	EXPECT_FALSE (control.isEditing ());
	control.beginEdit ();
	EXPECT_TRUE (control.isEditing ());
	control.endEdit ();
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::BeginEdit, Kind::EndEdit}));
}

TEST (CControl, SetTagNotifiesBeforeAndAfterEvenWhenTheTagStaysTheSame)
{
	RecordingListener listener;
	CControl control (CRect (0, 0, 10, 10), &listener, 3);
	EXPECT_TRUE (listener.events.empty ()); // the constructor sets the tag silently
	control.setTag (5);
	control.setTag (5);
	ASSERT_EQ (listener.events.size (), 4u);
	const std::vector<Kind> expected {Kind::TagWillChange, Kind::TagDidChange, Kind::TagWillChange,
	                                  Kind::TagDidChange};
	EXPECT_EQ (listener.kinds (), expected);
	// The listener recorded the tag during the callback, so this shows what it could read at that
	// time and not the tag the control has now.
	EXPECT_EQ (listener.events[0].tag, 3); // the old tag is still visible before the change
	EXPECT_EQ (listener.events[1].tag, 5);
	EXPECT_EQ (listener.events[2].tag, 5);
	EXPECT_EQ (control.getTag (), 5);

	// Without a listener the tag still changes; the event count stays at 4 because nobody is told.
	control.setListener (nullptr);
	control.setTag (6);
	EXPECT_EQ (listener.events.size (), 4u);
	EXPECT_EQ (control.getTag (), 6);
}

struct DefaultValueCase
{
	int32 buttons;
	bool restores;
};

// Each case is a button mask and whether it restores the default. The double-click flag is
// ignored, but an extra modifier or a second mouse button makes the press an ordinary one.
class DefaultValueClick : public ::testing::TestWithParam<DefaultValueCase>
{
};

TEST_P (DefaultValueClick, NeedsTheLeftButtonAndExactlyTheDefaultValueModifier)
{
	RecordingListener listener;
	CControl control (CRect (0, 0, 10, 10), &listener, 1);
	control.setDefaultValue (0.75f);
	control.setValue (0.1f);
	// The result tells the caller whether the press was used up, so it has to agree with whether
	// the value was restored.
	EXPECT_EQ (control.checkDefaultValue (GetParam ().buttons), GetParam ().restores);
	if (GetParam ().restores)
	{
		EXPECT_FLOAT_EQ (control.getValue (), 0.75f);
		// Restoring is a complete edit of its own, reported in the order a host needs to record
		// it: begin, change, end.
		const std::vector<Kind> expected {Kind::BeginEdit, Kind::ValueChanged, Kind::EndEdit};
		EXPECT_EQ (listener.kinds (), expected);
		EXPECT_FLOAT_EQ (listener.events[1].value, 0.75f);
		EXPECT_FALSE (control.isEditing ());
	}
	else
	{
		// A press that does not qualify leaves no trace, not even an empty edit bracket.
		EXPECT_FLOAT_EQ (control.getValue (), 0.1f);
		EXPECT_TRUE (listener.events.empty ());
	}
}

INSTANTIATE_TEST_SUITE_P (
    CControl, DefaultValueClick,
    ::testing::Values (DefaultValueCase {kLButton | kControl, true},
                       DefaultValueCase {kLButton | kControl | kDoubleClick, true},
                       DefaultValueCase {kLButton, false},
                       DefaultValueCase {kLButton | kControl | kShift, false},
                       DefaultValueCase {kLButton | kControl | kAlt, false},
                       DefaultValueCase {kRButton | kControl, false},
                       DefaultValueCase {kLButton | kRButton | kControl, false},
                       DefaultValueCase {kControl, false}));

TEST (CControl, DefaultValueClickAtTheDefaultReportsNothingAndNestsInAnOpenEdit)
{
	RecordingListener listener;
	CControl control (CRect (0, 0, 10, 10), &listener, 1);
	control.setDefaultValue (0.5f);
	control.setValue (0.5f);
	// The press still counts as handled although the value is already the default; returning false
	// would let a control go on to treat it as a normal press.
	EXPECT_TRUE (control.checkDefaultValue (kLButton | kControl));
	EXPECT_TRUE (listener.events.empty ());

	// A press that opened its own bracket: the inner one is counted, not reported.
	control.setValue (0.2f);
	control.beginEdit ();
	// The bracket opened above makes the count 1; the restore raises it to 2 and returns it to 1.
	// The listener therefore sees one begin and one end, with the change between them.
	EXPECT_TRUE (control.checkDefaultValue (kLButton | kControl));
	EXPECT_TRUE (control.isEditing ());
	control.endEdit ();
	const std::vector<Kind> expected {Kind::BeginEdit, Kind::ValueChanged, Kind::EndEdit};
	EXPECT_EQ (listener.kinds (), expected);
}

// A control that turns with the wheel and restores its default on a modifier press, as the
// knobs and sliders do.
class TestControl : public CControl
{
public:
	using CControl::CControl;
	bool onWheel (const CPoint&, const float& distance, const CButtonState& buttons) override
	{
		return applyWheelStep (distance, buttons);
	}
	// Presses are counted before the check, so a press that reaches the control shows up whether
	// or not it restores the default. After a restore the return value tells the frame that no
	// move or release events are needed.
	CMouseEventResult onMouseDown (CPoint&, const CButtonState& buttons) override
	{
		++presses;
		if (checkDefaultValue (buttons))
			return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
		return kMouseEventNotHandled;
	}
	int presses {0};
};

// Puts a TestControl into a 100 x 50 frame, leaving space on the right for a second control. The
// frame owns the control, so the raw pointer is valid only as long as the driver's frame keeps it.
// The idle call gets the first drawing out of the way before a test starts.
class ControlInFrame : public FrameTest
{
protected:
	void SetUp () override
	{
		driver = std::make_unique<FrameDriver> (100, 50);
		control = new TestControl (CRect (10, 10, 60, 40), &listener, 9);
		driver->frame ()->addView (control);
		driver->idle ();
	}
	TestControl* control {nullptr};
};

// The default increment is 0.1 per unit of distance. From 0.5 one step gives 0.6, a step with
// shift adds 0.01 for 0.61, and a distance of -2 takes off 0.2 for 0.41. With the increment set to
// 0.05 the next step ends at 0.46.
TEST_F (ControlInFrame, WheelStepsByTheWheelIncrementAndATenthWithTheZoomModifier)
{
	control->setValue (0.5f);
	EXPECT_TRUE (driver->wheel (20, 20, 1.f));
	EXPECT_NEAR (control->getValue (), 0.6f, 1e-6);
	EXPECT_TRUE (driver->wheel (20, 20, 1.f, kMouseWheelAxisY, kShift));
	EXPECT_NEAR (control->getValue (), 0.61f, 1e-6);
	EXPECT_TRUE (driver->wheel (20, 20, -2.f));
	EXPECT_NEAR (control->getValue (), 0.41f, 1e-6);
	// Each turn of the wheel is a complete edit, so three turns leave three separate begin,
	// change, end groups and no bracket stays open between them.
	const std::vector<Kind> oneEdit {Kind::BeginEdit, Kind::ValueChanged, Kind::EndEdit};
	std::vector<Kind> threeEdits;
	for (int i = 0; i < 3; ++i)
		threeEdits.insert (threeEdits.end (), oneEdit.begin (), oneEdit.end ());
	EXPECT_EQ (listener.kinds (), threeEdits);

	control->setWheelInc (0.05f);
	EXPECT_TRUE (driver->wheel (20, 20, 1.f));
	EXPECT_NEAR (control->getValue (), 0.46f, 1e-6);
}

TEST_F (ControlInFrame, WheelStepsAreNormalizedAndStopAtTheEndsWithoutReport)
{
	control->setMin (-10.f);
	control->setMax (10.f);
	control->setValue (9.f);
	EXPECT_TRUE (driver->wheel (20, 20, 1.f)); // 0.1 of the range is 2
	// 9 + 2 would be 11, so the step stops at the maximum.
	EXPECT_FLOAT_EQ (control->getValue (), 10.f);
	listener.clear ();
	// At the end of the range the wheel is still consumed, but as the value cannot move, no edit
	// is opened or reported.
	EXPECT_TRUE (driver->wheel (20, 20, 1.f));
	EXPECT_FLOAT_EQ (control->getValue (), 10.f);
	EXPECT_TRUE (listener.events.empty ());
}

TEST_F (ControlInFrame, PlainControlsIgnoreTheWheel)
{
	// This control lies at x 70 to 90, clear of the fixture's control that ends at 60, so the
	// wheel at (80, 20) meets it alone. CControl takes no wheel input itself; a subclass has to
	// opt in by overriding onWheel, as TestControl does.
	auto plain = new CControl (CRect (70, 10, 90, 40), &listener, 2);
	driver->frame ()->addView (plain);
	plain->setValue (0.5f);
	EXPECT_FALSE (driver->wheel (80, 20, 1.f));
	EXPECT_FLOAT_EQ (plain->getValue (), 0.5f);
	EXPECT_TRUE (listener.events.empty ());
}

TEST_F (ControlInFrame, ModifierPressesAskTheListenerFirst)
{
	control->setDefaultValue (0.8f);
	control->setValue (0.2f);

	// The listener declines: the press reaches the control, which restores the default.
	EXPECT_EQ (driver->mouseDown (20, 20, kLButton | kControl),
	           kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	driver->mouseUp (20, 20, kLButton | kControl);
	EXPECT_FLOAT_EQ (control->getValue (), 0.8f);
	// The restore adds its own edit events after the click, so only a minimum is required here and
	// the first entry is examined.
	ASSERT_GE (listener.events.size (), 1u);
	EXPECT_EQ (listener.events[0].kind, Kind::ModifierClicked);
	EXPECT_EQ (listener.events[0].buttons, CButtonState (kLButton | kControl));
	EXPECT_EQ (control->presses, 1);
	// The control asked for no further events, and the frame must not be left tracking it after
	// the press.
	EXPECT_FALSE (driver->frame ()->isTrackingMouse ());

	// The listener consumes it: the control never sees the press.
	listener.clear ();
	// A nonzero result from the listener claims the click. The press count staying at 1 and the
	// value staying at 0.2 show that the frame stopped there.
	listener.modifierClickResult = 1;
	control->setValue (0.2f);
	EXPECT_EQ (driver->mouseDown (20, 20, kLButton | kControl), kMouseEventHandled);
	driver->mouseUp (20, 20, kLButton | kControl);
	EXPECT_EQ (control->presses, 1);
	EXPECT_FLOAT_EQ (control->getValue (), 0.2f);
	EXPECT_EQ (listener.kinds (), std::vector<Kind> {Kind::ModifierClicked});

	// A plain left press is not offered to the listener.
	listener.clear ();
	driver->mouseDown (20, 20, kLButton);
	driver->mouseUp (20, 20, kLButton);
	EXPECT_EQ (listener.count (Kind::ModifierClicked), 0u);
}

TEST (CControl, CopiesKeepValueRangeTagAndListenerButNotTheEdit)
{
	LiveObjectBaseline baseline;
	{
		RecordingListener listener;
		CControl control (CRect (1, 2, 30, 40), &listener, 12);
		control.setMin (-1.f);
		control.setMax (3.f);
		control.setValue (2.f);
		control.setDefaultValue (1.f);
		control.setWheelInc (0.2f);
		control.beginEdit ();
		// Passing false adopts the reference that newCopy returns. The reference count of 1
		// checked below would be 2 otherwise, and the copy would outlive the scope and show up in
		// the baseline.
		SharedPointer<CControl> copy (dynamic_cast<CControl*> (control.newCopy ()), false);
		ASSERT_TRUE (copy);
		EXPECT_EQ (copy->getViewSize (), CRect (1, 2, 30, 40));
		EXPECT_FLOAT_EQ (copy->getMin (), -1.f);
		EXPECT_FLOAT_EQ (copy->getMax (), 3.f);
		EXPECT_FLOAT_EQ (copy->getValue (), 2.f);
		EXPECT_FLOAT_EQ (copy->getDefaultValue (), 1.f);
		EXPECT_FLOAT_EQ (copy->getWheelInc (), 0.2f);
		EXPECT_EQ (copy->getTag (), 12);
		// Copy and original point to the same listener, so it has to outlive both; being declared
		// first in this scope, it is destroyed last.
		EXPECT_EQ (copy->getListener (), &listener);
		// The original is in the middle of an edit. If the copy took over that count, it would
		// appear to be editing with nobody to close the bracket.
		EXPECT_FALSE (copy->isEditing ());
		EXPECT_EQ (copy->getNbReference (), 1);
		control.endEdit ();
	}
	EXPECT_EQ (baseline.alive (), 0);
}

// Joins the film-strip interface to a real control, which supplies the background bitmap and the
// view size that the height is computed from.
class FilmStripControl : public CControl, public IMultiBitmapControl
{
public:
	using CControl::CControl;
};

TEST (IMultiBitmapControl, HeightOfOneImageFromTheBackgroundBitmap)
{
	TempFolder folder;
	writeSolidPNG (folder.file ("strip.png"), 10, 60, kRedCColor);
	SharedPointer<CBitmap> strip = makeOwned<CBitmap> (CResourceDescription (folder.file ("strip.png")));

	FilmStripControl counted (CRect (0, 0, 10, 15), nullptr, -1, strip);
	counted.setNumberOfSubPixmaps (3);
	// A frame count that was set beforehand wins: 60 / 3 = 20, even though the view is only 15
	// high.
	counted.autoComputeHeightOfOneImage ();
	EXPECT_DOUBLE_EQ (counted.getHeightOfOneImage (), 20.);
	EXPECT_EQ (counted.getNumSubPixmaps (), 3);

	FilmStripControl uncounted (CRect (0, 0, 10, 15), nullptr, -1, strip);
	// Without a count the view height is taken as the frame height, and the count follows from it:
	// 60 / 15 = 4.
	uncounted.autoComputeHeightOfOneImage ();
	EXPECT_DOUBLE_EQ (uncounted.getHeightOfOneImage (), 15.);
	EXPECT_EQ (uncounted.getNumSubPixmaps (), 4);

	// A view far thinner than a pixel would mean more frames than a count can hold.
	FilmStripControl sliver (CRect (0, 0, 10, 1e-12), nullptr, -1, strip);
	// 60 / 1e-12 is 6e13, far above the int32 maximum of 2147483647, so the count is held at that
	// maximum instead of overflowing in the conversion.
	sliver.autoComputeHeightOfOneImage ();
	EXPECT_EQ (sliver.getNumSubPixmaps (), std::numeric_limits<int32>::max ());

	FilmStripControl bare (CRect (0, 0, 10, 15));
	bare.setHeightOfOneImage (7.);
	bare.autoComputeHeightOfOneImage (); // no bitmap: unchanged
	EXPECT_DOUBLE_EQ (bare.getHeightOfOneImage (), 7.);
}

} // namespace
