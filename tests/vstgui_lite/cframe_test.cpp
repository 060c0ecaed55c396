/*
 * Drives a CFrame with synthetic mouse, wheel, key and idle events through FrameDriver, then
 * compares what the views recorded and which pixels were drawn. A press goes from frame pixels
 * through the zoom and the container's offset to a view, which then tracks until a release, a
 * cancel or its own result ends the press. Observers and hooks are asked before the views, while
 * an open overlay takes the input first. Fixture tests call build() before using the views, since
 * those pointers are null until then. The plain CFrame tests create their own driver to check size
 * limits, the editor's veto and the platform fallback.
 */
#include "support/framedriver.h"
#include "support/recordingview.h"
#include "support/testimages.h"
#include "vstgui_lite/lib/cframe.h"
#include "vstgui_lite/lib/platform/cairo/framerenderer.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;
using Kind = RecordingView::Kind;

namespace {

// Compares with a small tolerance because dividing by a zoom such as 0.65 does not give exact
// coordinates. The expectations do not abort, so both coordinates are reported when both are off.
void expectPoint (const CPoint& p, double x, double y)
{
	EXPECT_NEAR (p.x, x, 1e-9);
	EXPECT_NEAR (p.y, y, 1e-9);
}

// A frame of 200 x 100 content units: a container at (20, 20) holding views A and B side by
// side, and view C directly in the frame.
class FrameFixture : public ::testing::Test
{
protected:
	// The frame grows with the zoom so that the content stays 200 x 100 units: a zoom of 0.5 gives
	// a frame of 100 x 50 pixels, a zoom of 2 one of 400 x 200. Each view is handed to its parent,
	// which then holds the reference, so the fixture never forgets them itself.
	void build (double zoom = 1.)
	{
		driver = std::make_unique<FrameDriver> (200 * zoom, 100 * zoom);
		container = new CViewContainer (CRect (20, 20, 180, 90));
		a = new RecordingView (CRect (10, 10, 60, 40), kRedCColor);
		b = new RecordingView (CRect (60, 10, 110, 40), kGreenCColor);
		container->addView (a);
		container->addView (b);
		c = new RecordingView (CRect (0, 0, 15, 15), kBlueCColor);
		frame ()->addView (container);
		frame ()->addView (c);
		frame ()->setTransform (CGraphicsTransform ().scale (zoom, zoom));
		this->zoom = zoom;
	}
	CFrame* frame () const { return driver->frame (); }
	// Frame pixel of a frame content point.
	double px (double content) const { return content * zoom; }

	// Owns the frame and through it all the views. The raw pointers below own nothing, so a test
	// that uses a view after removing it has to call remember() first.
	std::unique_ptr<FrameDriver> driver;
	CViewContainer* container {nullptr};
	RecordingView* a {nullptr};
	RecordingView* b {nullptr};
	RecordingView* c {nullptr};
	double zoom {1.};
};

//------------------------------------------------------------------------
class ClickUnderZoom : public FrameFixture, public ::testing::WithParamInterface<double>
{
};

TEST_P (ClickUnderZoom, ReachesTheViewUnderThePixelInItsLocalCoordinates)
{
	build (GetParam ());
	// Frame content (45, 45) lies in A; A's size is in the container's content coordinates.
	EXPECT_EQ (driver->mouseDown (px (45), px (45)), kMouseEventHandled);
	ASSERT_EQ (a->count (Kind::Down), 1u);
	// Content (45, 45) less the container's origin (20, 20) gives (25, 25). A's own origin (10,
	// 10) is not subtracted, because a view gets points in the same coordinates as its view size.
	expectPoint (a->last (Kind::Down)->where, 25, 25);
	EXPECT_EQ (a->last (Kind::Down)->buttons, CButtonState (kLButton));
	EXPECT_EQ (b->count (Kind::Down), 0u);
	// The release ends A's tracking; without it the next press would arrive while A still holds
	// the mouse.
	driver->mouseUp (px (45), px (45));

	// Content (81, 59) is (61, 39) in the container, just one unit inside B's left edge at 60 and
	// its bottom edge at 40, so a small error in the mapping would miss B.
	driver->click (px (81), px (59));
	ASSERT_EQ (b->count (Kind::Down), 1u);
	expectPoint (b->last (Kind::Down)->where, 61, 39);
	driver->click (px (5), px (5));
	EXPECT_EQ (c->count (Kind::Down), 1u);
	// Content (190, 95) is right of and below the container, which ends at (180, 90), and far from
	// C, so no view takes the click.
	EXPECT_EQ (driver->click (px (190), px (95)), kMouseEventNotHandled);
}

INSTANTIATE_TEST_SUITE_P (Zoom, ClickUnderZoom,
                          ::testing::Values (1.0, static_cast<double> (65.f / 100.f)));

//------------------------------------------------------------------------
TEST_F (FrameFixture, TrackingDeliversMovesAndTheReleaseToThePressedView)
{
	// Once A has handled the press it receives all moves and the release, wherever the pointer is,
	// and B under the pointer sees nothing.
	build ();
	driver->mouseDown (40, 40);
	driver->mouseMove (90, 50);  // over B
	driver->mouseMove (300, -20); // outside the frame
	driver->mouseUp (95, 45);
	ASSERT_EQ (a->count (Kind::Moved), 2u);
	// Index 0 is the press, so the moves are at 1 and 2. Points are neither clipped nor clamped:
	// (300, -20) less (20, 20) arrives as (280, -40), outside the frame and outside A.
	expectPoint (a->events[1].where, 70, 30);
	expectPoint (a->events[2].where, 280, -40);
	ASSERT_EQ (a->count (Kind::Up), 1u);
	expectPoint (a->last (Kind::Up)->where, 75, 25);
	EXPECT_EQ (b->count (Kind::Moved), 0u);
	EXPECT_FALSE (frame ()->isTrackingMouse ());

	// After the release a move without buttons is an ordinary hover again. It adds an enter and a
	// move, and the stray mouseUp adds nothing, hence exactly two more events.
	const size_t before = a->events.size ();
	driver->mouseMove (41, 41, CButtonState ());
	driver->mouseUp (41, 41);
	EXPECT_EQ (a->count (Kind::Up), 1u);
	EXPECT_EQ (a->events.size (), before + 2); // entered again, then a hover move
	EXPECT_EQ (a->events.back ().kind, Kind::Moved);
}

// This result still counts as handled for the caller, but the frame starts no tracking, so neither
// the move nor the release reaches A although both are above it.
TEST_F (FrameFixture, ResultThreeStopsTracking)
{
	build ();
	a->downResult = kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	EXPECT_EQ (driver->mouseDown (40, 40), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	EXPECT_FALSE (frame ()->isTrackingMouse ());
	driver->mouseMove (42, 42);
	driver->mouseUp (42, 42);
	EXPECT_EQ (a->count (Kind::Moved), 0u);
	EXPECT_EQ (a->count (Kind::Up), 0u);
}

// The first move is delivered, and A's answer to it ends the tracking. The second move and the
// release therefore never arrive: one move, no release.
TEST_F (FrameFixture, MoveResultFourEndsTracking)
{
	build ();
	a->movedResult = kMouseMoveEventHandledButDontNeedMoreEvents;
	driver->mouseDown (40, 40);
	driver->mouseMove (41, 41);
	driver->mouseMove (42, 42);
	driver->mouseUp (42, 42);
	EXPECT_EQ (a->count (Kind::Moved), 1u);
	EXPECT_EQ (a->count (Kind::Up), 0u);
}

// Only a handled press makes a view the tracking target. A saw the press but declined it, so the
// following move is not sent to it.
TEST_F (FrameFixture, NotHandledPressesAreNotTracked)
{
	build ();
	a->downResult = kMouseEventNotHandled;
	EXPECT_EQ (driver->mouseDown (40, 40), kMouseEventNotHandled);
	driver->mouseMove (41, 41);
	EXPECT_EQ (a->count (Kind::Moved), 0u);
}

TEST_F (FrameFixture, HoverMovesReachTheViewUnderTheMouseOnlyWithoutButtons)
{
	build ();
	driver->mouseMove (40, 40, CButtonState ());
	// The first hover over a view yields two events, the enter and then the move itself.
	EXPECT_EQ (a->count (Kind::Entered), 1u);
	EXPECT_EQ (a->count (Kind::Moved), 1u);
	driver->mouseMove (41, 41, kLButton); // a held button without a tracked press goes nowhere
	EXPECT_EQ (a->count (Kind::Moved), 1u);
	// Frame point (90, 40) is (70, 20) in the container and so in B. One move makes A exit and B
	// enter, and the frame remembers B as the view under the mouse.
	driver->mouseMove (90, 40, CButtonState ());
	EXPECT_EQ (a->count (Kind::Exited), 1u);
	EXPECT_EQ (b->count (Kind::Entered), 1u);
	EXPECT_EQ (frame ()->getMouseOverView (), b);
	// Leaving the frame has no successor view, so B gets its exit and the remembered view becomes
	// null.
	driver->mouseExit (300, 300);
	EXPECT_EQ (b->count (Kind::Exited), 1u);
	EXPECT_EQ (frame ()->getMouseOverView (), nullptr);
}

//------------------------------------------------------------------------
TEST_F (FrameFixture, PlatformCancelReachesOnMouseCancel)
{
	build ();
	driver->mouseDown (40, 40);
	// The cancel counts as handled only while a press is tracked. It ends the tracking, so the
	// later move and release are dropped and the second cancel has nothing left to do.
	EXPECT_EQ (driver->cancel (), kMouseEventHandled);
	EXPECT_EQ (a->count (Kind::Cancel), 1u);
	driver->mouseMove (41, 41);
	driver->mouseUp (41, 41);
	EXPECT_EQ (a->count (Kind::Moved), 0u);
	EXPECT_EQ (a->count (Kind::Up), 0u);
	EXPECT_EQ (driver->cancel (), kMouseEventNotHandled);
}

TEST_F (FrameFixture, EscapeCancelsTracking)
{
	build ();
	driver->mouseDown (40, 40);
	// Escape is consumed because it cancels the press. The second one finds no tracking and no one
	// else to take the key, so it is reported as not handled.
	EXPECT_TRUE (driver->keyDown (FrameDriver::virtualKey (VKEY_ESCAPE)));
	EXPECT_EQ (a->count (Kind::Cancel), 1u);
	EXPECT_FALSE (frame ()->isTrackingMouse ());
	EXPECT_FALSE (driver->keyDown (FrameDriver::virtualKey (VKEY_ESCAPE)));
}

TEST_F (FrameFixture, RemovingTheTrackedViewCancelsItsPress)
{
	build ();
	driver->mouseDown (40, 40);
	// The container's removal drops its reference to A. The extra one keeps A alive so that its
	// counters can still be read, and forget() at the end gives it back.
	a->remember ();
	container->removeView (a);
	EXPECT_EQ (a->count (Kind::Cancel), 1u);
	driver->mouseUp (40, 40);
	EXPECT_EQ (a->count (Kind::Up), 0u);
	a->forget ();
}

// The frame must notice that the tracked view goes away even if only a parent of it is removed.
// Only A is remembered, so the container pointer is not used after the removal.
TEST_F (FrameFixture, RemovingAnAncestorOfTheTrackedViewCancelsItsPress)
{
	build ();
	driver->mouseDown (40, 40);
	a->remember ();
	frame ()->removeView (container);
	EXPECT_EQ (a->count (Kind::Cancel), 1u);
	EXPECT_FALSE (frame ()->isTrackingMouse ());
	a->forget ();
}

TEST_F (FrameFixture, ForgettingTheFrameWhileTrackingCancelsThePress)
{
	// Taken before build(), so every object that build() creates is counted and must be gone again
	// at the end.
	LiveObjectBaseline baseline;
	build ();
	driver->mouseDown (40, 40);
	a->remember ();
	// The driver gives up the frame while A's press is still open. A has to hear of the cancel
	// before the frame is torn down, otherwise it would wait for a release that cannot come.
	driver->release ();
	EXPECT_EQ (a->count (Kind::Cancel), 1u);
	// The test's own reference has to go before the count, or A would show up in it as still
	// alive.
	a->forget ();
	driver.reset ();
	EXPECT_EQ (baseline.alive (), 0);
}

// Takes itself out of its parent from inside its own press and still reports the press as handled,
// so the caller gets a positive result from a view that is no longer in the frame.
struct SelfRemovingView : RecordingView
{
	using RecordingView::RecordingView;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override
	{
		// Recorded before the removal, because removeView() may drop the last reference to this
		// view. After that call only a constant is returned and no member is touched.
		RecordingView::onMouseDown (where, buttons);
		getParentView ()->asViewContainer ()->removeView (this);
		return kMouseEventHandled;
	}
};

// Being handled is not enough for tracking; the view must still be attached when the press
// returns. The move and the release afterwards would otherwise go to a view that has left. It sits
// at (150, 0)-(200, 10), above the container's top at 20, so no other view is under the pointer.
TEST_F (FrameFixture, AViewRemovingItselfDuringItsPressIsNotTracked)
{
	build ();
	frame ()->addView (new SelfRemovingView (CRect (150, 0, 200, 10)));
	EXPECT_EQ (driver->mouseDown (160, 5), kMouseEventHandled);
	EXPECT_FALSE (frame ()->isTrackingMouse ());
	driver->mouseMove (161, 5);
	driver->mouseUp (161, 5);
}

//------------------------------------------------------------------------
struct MouseLog : IMouseObserver
{
	void onMouseEntered (CView* view, CFrame*) override { entered.push_back (view); }
	void onMouseExited (CView* view, CFrame*) override { exited.push_back (view); }
	CMouseEventResult onMouseMoved (CFrame*, const CPoint& where, const CButtonState&) override
	{
		// Keeps the point just as the frame passed it, so a test can tell frame pixels from
		// content coordinates.
		moves.push_back (where);
		return movedResult;
	}
	CMouseEventResult onMouseDown (CFrame*, const CPoint& where, const CButtonState&) override
	{
		downs.push_back (where);
		return downResult;
	}
	std::vector<CView*> entered, exited;
	std::vector<CPoint> moves, downs;
	// What the log answers to the frame. Not handled lets the event go on to the views; a test
	// sets handled to make the observer swallow it.
	CMouseEventResult downResult {kMouseEventNotHandled};
	CMouseEventResult movedResult {kMouseEventNotHandled};
};

TEST_F (FrameFixture, MouseObserversSeeEventsFirstInFramePixels)
{
	build (0.5);
	MouseLog log;
	frame ()->registerMouseObserver (&log);
	driver->mouseDown (20, 20);
	ASSERT_EQ (log.downs.size (), 1u);
	// At zoom 0.5 the observer gets the raw pixel (20, 20), while for the views the same press is
	// content (40, 40), which is (20, 20) in the container and so in A.
	expectPoint (log.downs[0], 20, 20);
	EXPECT_EQ (a->count (Kind::Down), 1u);
	driver->mouseUp (20, 20);

	log.downResult = kMouseEventHandled;
	EXPECT_EQ (driver->mouseDown (20, 20), kMouseEventHandled);
	EXPECT_EQ (a->count (Kind::Down), 1u); // the observer ended the event
	driver->mouseUp (20, 20);

	log.movedResult = kMouseEventHandled;
	// A move that the observer handles stops there: it is logged, but A gets no move. With the
	// next one let through, A is entered exactly once.
	driver->mouseMove (21, 21, CButtonState ());
	EXPECT_EQ (log.moves.size (), 1u);
	EXPECT_EQ (a->count (Kind::Moved), 0u);
	log.movedResult = kMouseEventNotHandled;
	driver->mouseMove (22, 22, CButtonState ());
	EXPECT_EQ (log.entered, std::vector<CView*> {a});

	frame ()->unregisterMouseObserver (&log);
	// The press after unregistering leaves the log at the two presses from before.
	driver->mouseDown (20, 20);
	EXPECT_EQ (log.downs.size (), 2u);
}

struct KeyHook : IKeyboardHook
{
	int32 onKeyDown (const VstKeyCode& code, CFrame*) override
	{
		downs.push_back (code.character);
		return result;
	}
	int32 onKeyUp (const VstKeyCode& code, CFrame*) override
	{
		ups.push_back (code.character);
		return result;
	}
	std::vector<int32> downs, ups;
	// Returned for every key. With -1 the key goes on to the focus view, with 1 the hook has
	// consumed it.
	int32 result {-1};
};

TEST_F (FrameFixture, KeyboardHooksComeBeforeTheFocusView)
{
	build ();
	a->setWantsFocus (true);
	// A click moves the focus to A because A wants it, which makes A the receiver of the keys
	// below.
	driver->click (40, 40);
	EXPECT_EQ (frame ()->getFocusView (), a);

	KeyHook hook;
	frame ()->registerKeyboardHook (&hook);
	// Both the hook and A see the key, but neither consumes it, so the driver reports false. Being
	// delivered and being handled are separate things here.
	EXPECT_FALSE (driver->keyDown (FrameDriver::character ('x')));
	EXPECT_EQ (hook.downs, std::vector<int32> {'x'});
	ASSERT_EQ (a->count (Kind::KeyDown), 1u);
	EXPECT_EQ (a->last (Kind::KeyDown)->key.character, 'x');

	a->keyResult = 1;
	EXPECT_TRUE (driver->keyUp (FrameDriver::character ('x')));
	EXPECT_EQ (a->count (Kind::KeyUp), 1u);

	// Now the hook consumes the key. The caller gets true, yet A's count stays at one because the
	// key never reached it.
	hook.result = 1;
	EXPECT_TRUE (driver->keyDown (FrameDriver::character ('y')));
	EXPECT_EQ (a->count (Kind::KeyDown), 1u);
	frame ()->unregisterKeyboardHook (&hook);

	// Without a focus view an unconsumed key has no receiver and ends as not handled.
	frame ()->setFocusView (nullptr);
	EXPECT_FALSE (driver->keyDown (FrameDriver::character ('z')));
	EXPECT_EQ (a->count (Kind::KeyDown), 1u);
}

// An observer or hook that, when called, unregisters and destroys the ones registered after it
// (as a text edit's click watcher goes with its text edit): they are not called any more.
struct DiscardingMouseLog : MouseLog
{
	// Runs before the event is logged, at every press, move and enter for as long as it is set, so
	// the function has to cope with being called again when there is nothing left to discard.
	std::function<void ()> discard;
	CMouseEventResult onMouseDown (CFrame* frame, const CPoint& where, const CButtonState& buttons) override
	{
		if (discard)
			discard ();
		return MouseLog::onMouseDown (frame, where, buttons);
	}
	CMouseEventResult onMouseMoved (CFrame* frame, const CPoint& where, const CButtonState& buttons) override
	{
		if (discard)
			discard ();
		return MouseLog::onMouseMoved (frame, where, buttons);
	}
	void onMouseEntered (CView* view, CFrame* frame) override
	{
		if (discard)
			discard ();
		MouseLog::onMouseEntered (view, frame);
	}
};

struct DiscardingKeyHook : KeyHook
{
	std::function<void ()> discard;
	int32 onKeyDown (const VstKeyCode& code, CFrame* frame) override
	{
		if (discard)
			discard ();
		return KeyHook::onKeyDown (code, frame);
	}
};

// A frame that walks its observers must not call one that an earlier one has just removed. Here
// the later observer is really destroyed, so calling it would touch freed memory instead of merely
// failing a count.
TEST_F (FrameFixture, ObserversAndHooksDiscardedByAnEarlierOneAreNotCalled)
{
	build ();
	DiscardingMouseLog first;
	auto later = std::make_unique<MouseLog> ();
	frame ()->registerMouseObserver (&first);
	frame ()->registerMouseObserver (later.get ());
	first.discard = [&] {
		// Unregistered first and destroyed second, so the frame never holds a pointer to a dead
		// observer. When the function runs again for the same event, later is already null and
		// reset() does nothing.
		frame ()->unregisterMouseObserver (later.get ());
		later.reset ();
	};
	driver->mouseDown (40, 40);
	driver->mouseUp (40, 40);
	EXPECT_EQ (first.downs.size (), 1u);
	// The first round moves into B and so covers the enter and the move callback; the second stays
	// in B, one pixel lower, and covers the move alone. Each round needs a fresh later observer,
	// as the previous one was destroyed.
	for (auto event : {0, 1})
	{
		later = std::make_unique<MouseLog> ();
		frame ()->registerMouseObserver (later.get ());
		if (event == 0)
			driver->mouseMove (90, 40, CButtonState ()); // into B: entered, then moved
		else
			driver->mouseMove (90, 41, CButtonState ());
	}
	frame ()->unregisterMouseObserver (&first);

	DiscardingKeyHook firstHook;
	auto laterHook = std::make_unique<KeyHook> ();
	frame ()->registerKeyboardHook (&firstHook);
	frame ()->registerKeyboardHook (laterHook.get ());
	// The same pattern for keys, which the frame delivers through a separate list of hooks.
	firstHook.discard = [&] {
		frame ()->unregisterKeyboardHook (laterHook.get ());
		laterHook.reset ();
	};
	driver->keyDown (FrameDriver::character ('x'));
	EXPECT_EQ (firstHook.downs.size (), 1u);
	frame ()->unregisterKeyboardHook (&firstHook);
}

// Removing the focus view must clear the frame's pointer to it. A is not remembered here, so the
// test does not look at it after the removal.
TEST_F (FrameFixture, FocusViewLeavesWithItsView)
{
	build ();
	a->setWantsFocus (true);
	driver->click (40, 40);
	container->removeView (a);
	EXPECT_EQ (frame ()->getFocusView (), nullptr);
}

TEST_F (FrameFixture, WheelReachesTheViewUnderThePointInLocalCoordinates)
{
	build (2.);
	// At zoom 2 frame pixel (90, 90) is content (45, 45) and (25, 25) in the container, the same
	// place in A as for a press.
	EXPECT_TRUE (driver->wheel (90, 90, 1.5f));
	ASSERT_EQ (a->count (Kind::Wheel), 1u);
	expectPoint (a->last (Kind::Wheel)->where, 25, 25);
	EXPECT_FLOAT_EQ (a->last (Kind::Wheel)->distance, 1.5f);
	EXPECT_FALSE (driver->wheel (90, 90, 1.f, kMouseWheelAxisX)); // RecordingView: Y only
	// Pixel (390, 190) is content (195, 95), outside the container and C, so there is no view to
	// ask.
	EXPECT_FALSE (driver->wheel (390, 190, 1.f));
	a->wheelResult = false;
	EXPECT_FALSE (driver->wheel (90, 90, 1.f));
}

// Accepts right clicks as modifier clicks, declines everything else, and notes each offer, so a
// test can tell a click that was declined from one that was never offered.
struct ModifierClickView : RecordingView
{
	using RecordingView::RecordingView;
	bool handlesModifierClick (const CButtonState& buttons) override
	{
		asked.push_back (buttons);
		return buttons.isRightButton ();
	}
	std::vector<CButtonState> asked;
};

TEST_F (FrameFixture, ModifierClicksAreOfferedBeforeThePress)
{
	build ();
	auto view = new ModifierClickView (CRect (150, 0, 200, 10));
	frame ()->addView (view);
	// Accepting the offer replaces the press altogether: the caller sees it as handled, but there
	// is no onMouseDown and no tracking.
	EXPECT_EQ (driver->mouseDown (160, 5, kRButton), kMouseEventHandled);
	EXPECT_EQ (view->count (Kind::Down), 0u);
	EXPECT_FALSE (frame ()->isTrackingMouse ());
	driver->mouseUp (160, 5, kRButton);
	driver->mouseDown (160, 5, kLButton | kShift);
	EXPECT_EQ (view->count (Kind::Down), 1u); // asked, declined, then pressed
	driver->mouseUp (160, 5);
	driver->mouseDown (160, 5, kLButton);
	// The two offers are the right click and the shift click. The count would be three if a plain
	// left click were offered as well.
	EXPECT_EQ (view->asked.size (), 2u); // a plain left click is not offered
}

TEST_F (FrameFixture, TransparentViewsLetPressesThrough)
{
	build ();
	auto cover = new RecordingView (CRect (20, 20, 180, 90));
	cover->downResult = kMouseEventNotHandled;
	// Added last and with the container's rectangle, so it lies on top of A and is asked first.
	frame ()->addView (cover);
	driver->mouseDown (40, 40);
	EXPECT_EQ (cover->count (Kind::Down), 1u);
	EXPECT_EQ (a->count (Kind::Down), 0u); // an opaque view ends the search
	driver->mouseUp (40, 40);
	// Once transparent, the cover's refusal no longer ends the search, and the same press goes on
	// to A beneath it.
	cover->setTransparency (true);
	driver->mouseDown (40, 40);
	EXPECT_EQ (a->count (Kind::Down), 1u);
}

//------------------------------------------------------------------------
TEST_F (FrameFixture, IdleDrawsTheDirtyRegionAndNothingWhenNothingIsDirty)
{
	build ();
	driver->idle ();
	EXPECT_EQ (driver->pixel (40, 40), kRedCColor);
	EXPECT_EQ (a->drawCount, 1);
	EXPECT_EQ (b->drawCount, 1);
	// The number of passes after the first full draw is the reference: idles without a change must
	// leave it alone, and one invalidation must add exactly one.
	const auto passes = driver->drawPasses ();

	driver->idle ();
	driver->idle ();
	EXPECT_EQ (driver->drawPasses (), passes);
	EXPECT_EQ (a->drawCount, 1);

	a->color = kYellowCColor;
	// Changing the colour tells the frame nothing. The old pixel stays until the view is
	// invalidated and the next idle draws.
	EXPECT_EQ (driver->pixel (40, 40), kRedCColor); // not drawn before idle
	a->invalid ();
	EXPECT_TRUE (frame ()->getRenderer ()->isDirty ());
	driver->idle ();
	EXPECT_EQ (driver->drawPasses (), passes + 1);
	EXPECT_EQ (driver->pixel (40, 40), kYellowCColor);
	EXPECT_EQ (a->drawCount, 2);
	EXPECT_EQ (b->drawCount, 1); // outside the dirty region
	EXPECT_EQ (c->drawCount, 1);

	b->color = kCyanCColor;
	b->setDirty (true); // a view that reports dirty is invalidated by idle
	driver->idle ();
	EXPECT_EQ (driver->pixel (100, 40), kCyanCColor);
	EXPECT_EQ (b->drawCount, 2);
	// Drawing has to clear the flag, or each further idle would invalidate and draw B again.
	EXPECT_FALSE (b->isDirty ());
}

TEST_F (FrameFixture, InvisibleViewsAreNotDrawnNorInvalidated)
{
	build ();
	driver->idle ();
	// Hiding the view invalidates the place it covered by itself; the next idle paints the
	// container there without any call to invalid().
	a->setVisible (false);
	driver->idle ();
	EXPECT_EQ (driver->pixel (40, 40), CColor (0, 0, 0, 255)); // the container's black
	const auto passes = driver->drawPasses ();
	// A hidden view adds no dirty region, so this idle makes no pass.
	a->invalid ();
	driver->idle ();
	EXPECT_EQ (driver->drawPasses (), passes);
}

TEST_F (FrameFixture, ViewsThatWantIdleGetItWhileAttached)
{
	build ();
	a->setWantsIdle (true);
	driver->idle ();
	driver->idle ();
	EXPECT_EQ (a->count (Kind::Idle), 2u);
	// The extra reference carries A through the time without a parent and passes to the container
	// when A is added again, which is why no forget() follows.
	a->remember ();
	container->removeView (a);
	driver->idle ();
	EXPECT_EQ (a->count (Kind::Idle), 2u);
	container->addView (a); // the container's reference again
	driver->idle ();
	// The wish for idle survives the removal: A gets it again once attached, without a second
	// setWantsIdle().
	EXPECT_EQ (a->count (Kind::Idle), 3u);
	a->setWantsIdle (false);
	driver->idle ();
	EXPECT_EQ (a->count (Kind::Idle), 3u);
}

// A view's idle that takes another idle view (or itself) out of the frame: the one taken out
// gets no idle of its own in that pass, and nothing freed is touched.
struct RemovingIdleView : RecordingView
{
	using RecordingView::RecordingView;
	void onIdle () override
	{
		RecordingView::onIdle ();
		for (auto view : toRemove)
			if (auto parent = view->getParentView ())
				parent->asViewContainer ()->removeView (view);
		// The view may have removed itself in the loop above, so this line relies on the caller
		// still holding a reference while onIdle() runs.
		toRemove.clear ();
	}
	std::vector<CView*> toRemove;
};

TEST_F (FrameFixture, AnIdleThatRemovesIdleViewsSkipsThemAndTouchesNothingFreed)
{
	build ();
	auto remover = new RemovingIdleView (CRect (150, 50, 160, 60));
	frame ()->addView (remover);
	remover->setWantsIdle (true);
	a->setWantsIdle (true);
	b->setWantsIdle (true);
	// Removing the container takes A and B with it, although they are not listed. The remover
	// comes last, so it leaves the frame within its own idle.
	remover->toRemove = {container, remover};
	// Taken after everything is built, so destroyed objects make the count negative.
	LiveObjectBaseline baseline;
	driver->idle ();
	EXPECT_EQ (baseline.alive (), -4); // the container, A, B and the remover are gone
	// A second pass shows that none of the destroyed views is left in the frame's idle list.
	driver->idle ();
}

TEST_F (FrameFixture, TransparentFrameLeavesUncoveredPixelsTransparent)
{
	build ();
	frame ()->setTransparency (true);
	driver->idle ();
	// Pixel (190, 5) is right of the container and of C, so only the frame's own background could
	// fill it.
	EXPECT_EQ (driver->pixel (190, 5).alpha, 0);
	EXPECT_EQ (driver->pixel (5, 5), kBlueCColor);
	// No invalid() is needed in between: changing the transparency makes the frame redraw, and its
	// background covers the pixel again.
	frame ()->setTransparency (false);
	driver->idle ();
	EXPECT_EQ (driver->pixel (190, 5), kBlackCColor);
}

TEST_F (FrameFixture, FocusDrawingFlagDrawsARingInTheFocusColour)
{
	build ();
	a->setWantsFocus (true);
	frame ()->setFocusView (a);
	driver->idle ();
	// A's left edge is at frame x = 20 + 10 = 30, so x = 29 belongs to the container and is black
	// as long as no ring is drawn.
	EXPECT_EQ (driver->pixel (29, 35), CColor (0, 0, 0, 255));
	frame ()->setFocusDrawingEnabled (true);
	frame ()->setFocusColor (kMagentaCColor);
	EXPECT_TRUE (frame ()->focusDrawingEnabled ());
	driver->idle ();
	driver->writePNG (artifactPath ("frame_focus.png"));
	EXPECT_EQ (driver->pixel (29, 35), kMagentaCColor); // one pixel outside A's left edge
	EXPECT_EQ (driver->pixel (30, 35), kRedCColor);
	// Switching the ring off has to repaint its pixels too, and those lie outside A's own
	// rectangle.
	frame ()->setFocusDrawingEnabled (false);
	driver->idle ();
	EXPECT_EQ (driver->pixel (29, 35), CColor (0, 0, 0, 255));
}

// setFocusView() accepts a view that does not want the focus, and the frame returns it as the
// focus view. The ring alone depends on the view's wish.
TEST_F (FrameFixture, AFocusViewThatDoesNotTakePartInTheFocusGetsNoRing)
{
	build ();
	frame ()->setFocusDrawingEnabled (true);
	frame ()->setFocusColor (kMagentaCColor);
	frame ()->setFocusView (a);
	driver->idle ();
	EXPECT_EQ (frame ()->getFocusView (), a);
	EXPECT_EQ (driver->pixel (29, 35), CColor (0, 0, 0, 255));
}

TEST_F (FrameFixture, TooltipSettingsAreStored)
{
	build ();
	EXPECT_FALSE (frame ()->tooltipsEnabled ());
	frame ()->enableTooltips (true, 1000);
	EXPECT_TRUE (frame ()->tooltipsEnabled ());
	EXPECT_EQ (frame ()->getTooltipDelay (), 1000u);
}

//------------------------------------------------------------------------
struct Editor : VSTGUIEditorInterface
{
	int32 getKnobMode () const override { return knobMode; }
	// Asked before the frame changes its size. The request is noted even when it is refused, and
	// returning false keeps the old size.
	bool beforeSizeChange (const CRect& newSize, const CRect&) override
	{
		asked = newSize;
		return allow;
	}
	// Sets the base class's pointer, which getFrame() returns.
	void setFrame (CFrame* f) { frame = f; }
	int32 knobMode {kLinearMode};
	bool allow {true};
	CRect asked;
};

TEST (CFrame, SizeChangesAskTheEditorAndResizeTheImage)
{
	Editor editor;
	FrameDriver driver (100, 50, &editor);
	editor.setFrame (driver.frame ());
	EXPECT_EQ (editor.getFrame (), driver.frame ());
	EXPECT_EQ (driver.frame ()->getEditor (), &editor);
	EXPECT_EQ (driver.frame ()->getKnobMode (), kLinearMode);

	editor.allow = false;
	EXPECT_FALSE (driver.frame ()->setSize (300, 200));
	EXPECT_EQ (editor.asked, CRect (0, 0, 300, 200));
	EXPECT_EQ (driver.width (), 100);
	editor.allow = true;
	// The view size keeps the fraction, while the image needs whole pixels: a height of 195.5
	// becomes 196.
	EXPECT_TRUE (driver.frame ()->setSize (390, 195.5));
	EXPECT_EQ (driver.frame ()->getViewSize (), CRect (0, 0, 390, 195.5));
	EXPECT_EQ (driver.width (), 390);
	EXPECT_EQ (driver.height (), 196);
	EXPECT_TRUE (driver.frame ()->getRenderer ()->isDirty ());
}

TEST (CFrame, AFrameWiderThanTheLargestImageDrawsIntoTheLargestOne)
{
	// 32767 pixels is the largest side of an image; a frame grown past it (a designer window
	// widened step by step, a size read from a description) still draws what fits.
	FrameDriver driver (100, 10);
	// Ends at 32100, inside the largest image, so it must be drawn even though the frame itself is
	// wider.
	auto view = new RecordingView (CRect (32000, 0, 32100, 10), kRedCColor);
	driver.frame ()->addView (view);
	ASSERT_TRUE (driver.frame ()->setSize (40000, 10));
	EXPECT_EQ (driver.width (), 32767);
	driver.idle ();
	EXPECT_EQ (driver.pixel (32050, 5), kRedCColor);

	// The width is far beyond the range of an int and must be limited before it is converted. The
	// height works out as 10 and is kept.
	ASSERT_TRUE (driver.frame ()->setSize (1e12, 1e12 / 1e11));
	EXPECT_EQ (driver.width (), 32767);
	EXPECT_EQ (driver.height (), 10);
	// Not-a-number and negative sizes are accepted as well and give the smallest image, one pixel
	// each way.
	ASSERT_TRUE (driver.frame ()->setSize (std::nan (""), -5));
	EXPECT_EQ (driver.width (), 1);
	EXPECT_EQ (driver.height (), 1);
}

TEST (CFrame, KnobModeWithoutEditorIsCircular)
{
	FrameDriver driver (10, 10);
	EXPECT_EQ (driver.frame ()->getKnobMode (), kCircularMode);
	EXPECT_EQ (driver.frame ()->getPlatformType (), PlatformType::kOffscreen);
	EXPECT_FALSE (driver.frame ()->open (nullptr, PlatformType::kOffscreen)); // already open
}

// Asking for an embedded X11 window without a parent handle still succeeds. The frame then reports
// the offscreen platform, not the one asked for.
TEST (CFrame, NativeParentsFallBackToOffscreen)
{
	auto frame = owned (new CFrame (CRect (0, 0, 10, 10), nullptr));
	EXPECT_TRUE (frame->open (nullptr, PlatformType::kX11EmbedWindowID));
	EXPECT_EQ (frame->getPlatformType (), PlatformType::kOffscreen);
}

TEST (CFrame, ZoomScalesDrawingButNotChildCoordinates)
{
	FrameDriver driver (100, 100);
	driver.frame ()->setBackgroundColor (kWhiteCColor);
	auto view = new RecordingView (CRect (10, 10, 20, 20), kRedCColor);
	driver.frame ()->addView (view);
	driver.frame ()->setTransform (CGraphicsTransform ().scale (2, 2));
	driver.idle ();
	EXPECT_EQ (view->getViewSize (), CRect (10, 10, 20, 20));
	// At zoom 2 the view from 10 to 20 covers the pixels 20 to 39. Pixel 40 is the first one past
	// it and 19 the last one before it.
	EXPECT_EQ (driver.pixel (20, 20), kRedCColor);
	EXPECT_EQ (driver.pixel (39, 39), kRedCColor);
	EXPECT_EQ (driver.pixel (40, 40), kWhiteCColor);
	EXPECT_EQ (driver.pixel (19, 19), kWhiteCColor);
	// Invalidation maps through the zoom as well.
	view->color = kBlueCColor;
	view->invalid ();
	EXPECT_EQ (driver.frame ()->getRenderer ()->getDirtyRects ().front (), CRect (20, 20, 40, 40));
	driver.idle ();
	EXPECT_EQ (driver.pixel (30, 30), kBlueCColor);
}

//------------------------------------------------------------------------
TEST_F (FrameFixture, OverlayViewsAreDrawnUnzoomedOnTopAndAreModal)
{
	// The zoom of 0.5 tells the two coordinate systems apart: as content the popup would cover the
	// pixels 5 to 14, as an overlay it covers 10 to 29.
	build (0.5);
	MouseLog log;
	frame ()->registerMouseObserver (&log);
	auto popup = new RecordingView (CRect (10, 10, 30, 30), kMagentaCColor);
	EXPECT_TRUE (frame ()->addOverlayView (popup));
	EXPECT_TRUE (frame ()->hasOverlayViews ());
	driver->idle ();
	EXPECT_EQ (driver->pixel (10, 10), kMagentaCColor); // frame pixels, not content units
	EXPECT_EQ (driver->pixel (29, 29), kMagentaCColor);

	driver->click (20, 20);
	ASSERT_EQ (popup->count (Kind::Down), 1u);
	expectPoint (popup->last (Kind::Down)->where, 20, 20);
	EXPECT_EQ (popup->count (Kind::Up), 1u);
	EXPECT_TRUE (log.downs.empty ()); // observers skipped while modal
	EXPECT_EQ (driver->click (50, 20), kMouseEventNotHandled); // over B, but modal
	EXPECT_EQ (b->count (Kind::Down), 0u);
	// The popup is not the focus view, yet it gets the key, because the overlay is modal for keys
	// too.
	driver->keyDown (FrameDriver::character ('k'));
	EXPECT_EQ (popup->count (Kind::KeyDown), 1u);

	EXPECT_TRUE (frame ()->removeOverlayView (popup));
	EXPECT_FALSE (frame ()->hasOverlayViews ());
	driver->idle ();
	EXPECT_EQ (driver->pixel (20, 20), kRedCColor);
	// The same pixel that was refused under the overlay now reaches B, so removing the popup ends
	// the modal state.
	driver->click (50, 20);
	EXPECT_EQ (b->count (Kind::Down), 1u);
}

// Being modal applies to new presses. The view that took the press before the overlay opened must
// still get its release, or it would stay in its pressed state.
TEST_F (FrameFixture, AContentPressKeepsTrackingWhenAnOverlayOpens)
{
	build ();
	driver->mouseDown (40, 40);
	frame ()->addOverlayView (new RecordingView (CRect (0, 0, 10, 10)));
	driver->mouseUp (40, 40);
	EXPECT_EQ (a->count (Kind::Up), 1u);
}

} // namespace
