/*
 * Builds trees of containers and leaf views and checks them by the pixels an offscreen frame
 * paints, by the order in which an observer hears of views coming and going, and by the objects
 * left alive afterwards. Rendering tests add views, call idle to draw, then read pixels. Ownership
 * tests take a baseline first and compare once the frame or container is gone. The last group runs
 * actions inside view handlers, so the tree changes while a container is still walking its
 * children.
 */
#include "support/framedriver.h"
#include "support/recordingview.h"
#include "support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/cframe.h"
#include <functional>
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

// Keeps the bare pointers in the order of the reports. Views may be destroyed after being logged,
// so entries are for comparing addresses, not for dereferencing.
struct ViewLog : IViewAddedRemovedObserver
{
	void onViewAdded (CFrame*, CView* view) override { added.push_back (view); }
	void onViewRemoved (CFrame*, CView* view) override { removed.push_back (view); }
	std::vector<CView*> added;
	std::vector<CView*> removed;
};

// The caller gets the creation reference, which addView later takes over.
CViewContainer* makeContainer (const CRect& size, const CColor& color)
{
	auto container = new CViewContainer (size);
	container->setBackgroundColor (color);
	return container;
}

//------------------------------------------------------------------------
// Nested containers with background colours and PNG bitmaps, drawn at a given zoom.
class NestedRendering : public ::testing::TestWithParam<double>
{
protected:
	static constexpr CCoord kWidth = 200;
	static constexpr CCoord kHeight = 120;

	// The images must be on disk before build creates the bitmaps from their paths. Columns 0 to
	// 19 of the first are blue and 20 to 39 yellow.
	void SetUp () override
	{
		writePNG (folder.file ("halves.png"), 40, 40,
		          [] (int x, int) { return x < 20 ? kBlueCColor : kYellowCColor; });
		writeSolidPNG (folder.file ("magenta.png"), 40, 40, kMagentaCColor);
	}

	// Frame content coordinates of the regions, and the colour each must show.
	struct Probe
	{
		// Given without zoom; the test multiplies it by the zoom factor to find the pixel.
		CPoint where;
		CColor color;
		// Printed when a check fails, to tell which region was wrong.
		const char* what;
	};

	// Child rectangles are relative to the parent's origin, so offsets add up: the two-coloured
	// bitmap starts at 10 + 10 + 10 = 30 and its colours meet at x = 50. The probes at 40 and 60
	// lie on either side.
	void build (CFrame* frame)
	{
		frame->setBackgroundColor (kWhiteCColor);
		auto outer = makeContainer (CRect (10, 10, 190, 110), kRedCColor);
		auto inner = makeContainer (CRect (10, 10, 90, 90), kGreenCColor);
		auto halves = new CView (CRect (10, 10, 50, 50));
		// The temporary owner drops the creation reference at the end of the statement, leaving
		// the view as the holder.
		halves->setBackground (owned (new CBitmap (CResourceDescription (folder.file ("halves.png")))));
		inner->addView (halves);
		outer->addView (inner);

		auto magenta = new CView (CRect (100, 10, 140, 50));
		magenta->setBackground (owned (new CBitmap (CResourceDescription (folder.file ("magenta.png")))));
		outer->addView (magenta);

		// Covers x 110 to 180 and y 70 to 105 in the frame, with its cyan child at x 120 to 140
		// and y 80 to 95. The probe at (115, 75) is in the container but beside the child, so the
		// outer red must show.
		auto see = new CViewContainer (CRect (100, 60, 170, 95));
		see->setTransparency (true);
		see->addView (new RecordingView (CRect (10, 10, 30, 25), kCyanCColor));
		outer->addView (see);

		// This image is never written, so the view has nothing to paint and the red behind it at
		// (172, 35) must stay.
		auto missing = new CView (CRect (150, 10, 175, 40));
		missing->setBackground (owned (new CBitmap (CResourceDescription (folder.file ("none.png")))));
		outer->addView (missing);

		// Lies at x 12 to 18 and y 80 to 100 in the frame, right under the probe at (15, 90):
		// black there would mean it was drawn despite being invisible.
		auto hidden = new RecordingView (CRect (2, 70, 8, 90), kBlackCColor);
		hidden->setVisible (false);
		outer->addView (hidden);
		frame->addView (outer);
	}

	std::vector<Probe> probes () const
	{
		return {
		    {{5, 5}, kWhiteCColor, "frame background"},
		    {{15, 60}, kRedCColor, "outer container"},
		    {{25, 80}, kGreenCColor, "inner container"},
		    {{40, 50}, kBlueCColor, "left half of the bitmap"},
		    {{60, 50}, kYellowCColor, "right half of the bitmap"},
		    {{130, 40}, kMagentaCColor, "second bitmap"},
		    {{115, 75}, kRedCColor, "through the transparent container"},
		    {{130, 88}, kCyanCColor, "child of the transparent container"},
		    {{172, 35}, kRedCColor, "under the missing bitmap"},
		    {{15, 90}, kRedCColor, "under the invisible view"},
		};
	}

	TempFolder folder;
};

TEST_P (NestedRendering, ShowsEveryRegionInItsColour)
{
	const double zoom = GetParam ();
	FrameDriver driver (kWidth * zoom, kHeight * zoom);
	build (driver.frame ());
	// The tree keeps its unzoomed rectangles; the frame's transform alone scales it to the
	// enlarged or reduced surface.
	driver.frame ()->setTransform (CGraphicsTransform ().scale (zoom, zoom));
	driver.idle ();
	driver.writePNG (artifactPath (zoom == 1. ? "nested_zoom100.png" : "nested_zoom65.png"));

	for (const auto& probe : probes ())
	{
		// The cast cuts off the fraction: at the smaller zoom, y = 60 gives just under 39 and
		// becomes 38. The probes lie far enough from region edges for a lost pixel not to matter.
		const int x = static_cast<int> (probe.where.x * zoom);
		const int y = static_cast<int> (probe.where.y * zoom);
		const CColor seen = driver.pixel (x, y);
		// Unscaled drawing must match exactly, while scaled bitmaps may differ slightly through
		// resampling.
		EXPECT_LE (colorDistance (seen, probe.color), zoom == 1. ? 0 : 8)
		    << probe.what << " at " << x << "," << y << " is " << seen.toString ();
	}
}

// 1.0 and the 65 % step of the GUI's zoom (0.65 as a 32-bit float).
INSTANTIATE_TEST_SUITE_P (Zoom, NestedRendering,
                          ::testing::Values (1.0, static_cast<double> (65.f / 100.f)));

TEST (CViewContainerRendering, ChildAlphaBlendsOverTheParent)
{
	FrameDriver driver (20, 20);
	driver.frame ()->setBackgroundColor (kRedCColor);
	auto view = new RecordingView (CRect (0, 0, 20, 20), kBlueCColor);
	view->setAlphaValue (0.5f);
	driver.frame ()->addView (view);
	driver.idle ();
	const CColor p = driver.pixel (10, 10);
	// Half of 255 is 127.5 for both channels, and the margin of 2 allows either rounding. The
	// opaque background keeps the result opaque.
	EXPECT_NEAR (p.red, 127, 2);
	EXPECT_NEAR (p.blue, 128, 2);
	EXPECT_EQ (p.alpha, 255);
}

TEST (CViewContainerRendering, ChildrenAreClippedToTheirContainer)
{
	FrameDriver driver (40, 40);
	driver.frame ()->setBackgroundColor (kWhiteCColor);
	auto box = makeContainer (CRect (10, 10, 20, 20), kGreenCColor);
	// In frame coordinates the child spans 0 to 40, the whole frame, so white outside the box can
	// only come from clipping. Right and bottom edges are exclusive: pixel (20, 20) is already
	// outside.
	box->addView (new RecordingView (CRect (-10, -10, 30, 30), kBlueCColor));
	driver.frame ()->addView (box);
	driver.idle ();
	EXPECT_EQ (driver.pixel (15, 15), kBlueCColor);
	EXPECT_EQ (driver.pixel (9, 15), kWhiteCColor);
	EXPECT_EQ (driver.pixel (20, 20), kWhiteCColor);
}

//------------------------------------------------------------------------
TEST (CViewContainer, RemoveAllReportsEveryDescendantAndReleasesEveryReference)
{
	LiveObjectBaseline baseline;
	// Outlives the driver's block because the frame keeps a pointer to it as observer.
	ViewLog log;
	{
		FrameDriver driver (100, 100);
		driver.frame ()->setViewAddedRemovedObserver (&log);
		auto a = new CViewContainer (CRect (0, 0, 100, 100));
		auto b = new CViewContainer (CRect (0, 0, 50, 50));
		auto v1 = new CView (CRect (0, 0, 10, 10));
		auto v2 = new CView (CRect (10, 0, 20, 10));
		auto v3 = new CView (CRect (60, 60, 70, 70));
		auto v4 = new CView (CRect (80, 80, 90, 90));
		b->addView (v1);
		b->addView (v2);
		a->addView (b);
		a->addView (v3);
		driver.frame ()->addView (a);
		driver.frame ()->addView (v4);
		// Adding to a container outside a frame reports nothing. The reports come when the frame
		// takes in the finished subtree, each parent before its children.
		EXPECT_EQ (log.added, (std::vector<CView*> {a, b, v1, v2, v3, v4}));

		// Keeps v1 alive past the removal so its state can be inspected; the count of 1 below is
		// this reference.
		v1->remember ();
		EXPECT_TRUE (driver.frame ()->removeAll (true));
		// Leaving goes the other way round: children are reported before their container, so b
		// follows v1 and v2, and a follows v3.
		EXPECT_EQ (log.removed, (std::vector<CView*> {v1, v2, b, v3, a, v4}));
		EXPECT_EQ (v1->getNbReference (), 1);
		EXPECT_FALSE (v1->isAttached ());
		EXPECT_EQ (v1->getParentView (), nullptr);
		v1->forget ();
		EXPECT_EQ (driver.frame ()->getNbViews (), 0u);
	}
	EXPECT_EQ (baseline.alive (), 0);
}

TEST (CViewContainer, ForgettingTheFrameRemovesAndReportsEveryView)
{
	LiveObjectBaseline baseline;
	ViewLog log;
	auto frame = new CFrame (CRect (0, 0, 50, 50), nullptr);
	frame->open (nullptr, PlatformType::kOffscreen);
	frame->setViewAddedRemovedObserver (&log);
	auto container = new CViewContainer (CRect (0, 0, 50, 50));
	container->addView (new CView (CRect (0, 0, 5, 5)));
	frame->addView (container);
	// Drops the last reference, so the frame's destruction has to take out the container and its
	// child and report both while the log still exists.
	frame->forget ();
	EXPECT_EQ (log.removed.size (), 2u);
	EXPECT_EQ (baseline.alive (), 0);
}

TEST (CViewContainer, RemoveWithoutForgetHandsTheReferenceBack)
{
	CViewContainer container (CRect (0, 0, 100, 100));
	auto view = new CView (CRect (0, 0, 10, 10));
	container.addView (view);
	EXPECT_FALSE (container.addView (view)); // already has a parent
	// With false the container does not release its reference, and the caller owns the view again.
	// The final addView hands it over once more, so nothing has to be forgotten here.
	EXPECT_TRUE (container.removeView (view, false));
	EXPECT_EQ (view->getNbReference (), 1);
	EXPECT_FALSE (container.removeView (view));
	EXPECT_TRUE (container.addView (view));
}

TEST (CViewContainer, OrderLookupAndZOrder)
{
	CViewContainer container (CRect (0, 0, 100, 100));
	auto bottom = new CView (CRect (0, 0, 50, 50));
	auto top = new CView (CRect (25, 25, 75, 75));
	container.addView (bottom);
	container.addView (top);
	auto below = new CView (CRect (0, 0, 100, 100));
	// Inserts in front of the given sibling, making the order below, bottom, top. Later children
	// lie on top, so top wins at (30, 30), where all three overlap.
	container.addView (below, bottom);
	EXPECT_EQ (container.getView (0), below);
	EXPECT_EQ (container.getViewAt (CPoint (30, 30)), top);
	// The order is now top, below, bottom. At (30, 30) the last child, bottom, wins; (90, 90) is
	// covered by below alone.
	EXPECT_TRUE (container.changeViewZOrder (top, 0));
	EXPECT_EQ (container.getViewAt (CPoint (30, 30)), bottom);
	EXPECT_EQ (container.getViewAt (CPoint (90, 90)), below);
	EXPECT_EQ (container.getViewAt (CPoint (200, 200)), nullptr);
	std::vector<CView*> all;
	EXPECT_EQ (container.getChildViewsOfType<CView> (all), 3u);
	EXPECT_TRUE (container.isChild (top));
}

TEST (CViewContainer, GetViewAtDeepAndContentCoordinates)
{
	CViewContainer root (CRect (0, 0, 200, 200));
	auto box = new CViewContainer (CRect (100, 100, 200, 200));
	auto leaf = new CView (CRect (10, 10, 20, 20));
	box->addView (leaf);
	root.addView (box);
	// The leaf covers 110 to 120 in root coordinates, so the point hits it. Without options,
	// however, containers are neither searched nor returned, and the result is null.
	EXPECT_EQ (root.getViewAt (CPoint (115, 115)), nullptr);
	EXPECT_EQ (root.getViewAt (CPoint (115, 115), kGetViewIncludeViewContainer), box);
	EXPECT_EQ (root.getViewAt (CPoint (115, 115), kGetViewDeep), leaf);
	// No leaf lies here, so the deep search falls back to the box, which the second option allows
	// as an answer.
	EXPECT_EQ (root.getViewAt (CPoint (150, 150), kGetViewDeep | kGetViewIncludeViewContainer), box);
	leaf->setMouseEnabled (false);
	// The disabled leaf is skipped, and the box is no substitute because containers were not asked
	// for.
	EXPECT_EQ (root.getViewAt (CPoint (115, 115), kGetViewDeep | kGetViewMouseEnabled), nullptr);
	EXPECT_TRUE (root.isChild (leaf, true));
	EXPECT_FALSE (root.isChild (leaf, false));
}

TEST (CViewContainer, AutosizeFlagsFollowTheContentSize)
{
	CViewContainer container (CRect (0, 0, 100, 100));
	auto stretch = new CView (CRect (10, 10, 90, 20));
	stretch->setAutosizeFlags (kAutosizeLeft | kAutosizeRight);
	auto stickRight = new CView (CRect (80, 30, 90, 40));
	stickRight->setAutosizeFlags (kAutosizeRight | kAutosizeBottom);
	auto stay = new CView (CRect (10, 50, 20, 60));
	container.addView (stretch);
	container.addView (stickRight);
	container.addView (stay);
	// The container grows by 50 x 20. Left and right together stretch the width, 90 to 140; right
	// and bottom without their opposites move the view, 80 to 130 and 30 to 50; the view with
	// untouched flags stays.
	container.setViewSize (CRect (0, 0, 150, 120));
	EXPECT_EQ (stretch->getViewSize (), CRect (10, 10, 140, 20));
	EXPECT_EQ (stickRight->getViewSize (), CRect (130, 50, 140, 60));
	EXPECT_EQ (stay->getViewSize (), CRect (10, 50, 20, 60));
	// A zoom halves the content size change: the same views grow back by the transform.
	container.setTransform (CGraphicsTransform ().scale (1.5, 1.5));
	// The content width is 150 / 1.5 = 100 again, so the right edge returns from 140 to 90.
	EXPECT_EQ (stretch->getViewSize (), CRect (10, 10, 90, 20));
	container.setAutosizingEnabled (false);
	container.setViewSize (CRect (0, 0, 300, 300));
	EXPECT_EQ (stretch->getViewSize (), CRect (10, 10, 90, 20));
}

TEST (CViewContainer, CopiesCarryCopiesOfTheChildren)
{
	LiveObjectBaseline baseline;
	{
		CViewContainer original (CRect (0, 0, 100, 100));
		original.setBackgroundColor (kRedCColor);
		original.addView (new CView (CRect (1, 2, 3, 4)));
		auto copy = owned (static_cast<CViewContainer*> (original.newCopy ()));
		ASSERT_EQ (copy->getNbViews (), 1u);
		EXPECT_EQ (copy->getView (0)->getViewSize (), CRect (1, 2, 3, 4));
		// The copied child must point to its new container, not to the original's, as each
		// container releases its own children.
		EXPECT_EQ (copy->getView (0)->getParentView (), copy.get ());
		EXPECT_EQ (copy->getBackgroundColor (), kRedCColor);
	}
	EXPECT_EQ (baseline.alive (), 0);
}

//------------------------------------------------------------------------
// A view whose handlers run a test's action: views that change the tree while the container
// walks its children.
class ActingView : public RecordingView
{
public:
	using RecordingView::RecordingView;
	// Each action is optional; an empty one leaves the handler as a plain recorder.
	std::function<void ()> onDown;
	std::function<void ()> onWheelTurn;
	std::function<void ()> onAttached;
	std::function<void ()> onRemoved;

	// The base handler runs first, so the event is recorded and the result saved before the action
	// alters the tree. The other overrides keep the same order.
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override
	{
		const auto result = RecordingView::onMouseDown (where, buttons);
		if (onDown)
			onDown ();
		return result;
	}
	bool onWheel (const CPoint& where, const float& distance, const CButtonState& buttons) override
	{
		const bool result = RecordingView::onWheel (where, distance, buttons);
		if (onWheelTurn)
			onWheelTurn ();
		return result;
	}
	bool attached (CView* parent) override
	{
		const bool result = RecordingView::attached (parent);
		if (onAttached)
			onAttached ();
		return result;
	}
	bool removed (CView* parent) override
	{
		const bool result = RecordingView::removed (parent);
		if (onRemoved)
			onRemoved ();
		return result;
	}
};

// A transparent view on top that lets events through, over a sibling below it.
struct SiblingRemoval : ::testing::Test
{
	// The view added last is on top and gets events first. Being transparent and answering "not
	// handled", it makes the container go on to the sibling below, which is the step the tests
	// disturb.
	SiblingRemoval ()
	{
		container = new CViewContainer (CRect (0, 0, 100, 100));
		below = new RecordingView (CRect (0, 0, 100, 100));
		top = new ActingView (CRect (0, 0, 100, 100));
		top->setTransparency (true);
		top->downResult = kMouseEventNotHandled;
		top->wheelResult = false;
		container->addView (below);
		container->addView (top);
		driver.frame ()->addView (container);
	}

	// Comes before the driver so that it is taken before the frame and the views exist.
	LiveObjectBaseline baseline;
	FrameDriver driver {100, 100};
	CViewContainer* container {nullptr};
	RecordingView* below {nullptr};
	ActingView* top {nullptr};
};

TEST_F (SiblingRemoval, APressThatRemovesTheViewBelowGoesNoFurther)
{
	// Removing releases the container's reference and destroys the view, so the walk must not
	// reach it and the test must not use the pointer again.
	top->onDown = [this] { container->removeView (below); };
	EXPECT_EQ (driver.mouseDown (50, 50), kMouseEventNotHandled);
	EXPECT_EQ (container->getNbViews (), 1u);
	// Nobody accepted the press, so the frame must not hold a view for further mouse events.
	EXPECT_FALSE (driver.frame ()->isTrackingMouse ());
}

TEST_F (SiblingRemoval, AWheelTurnThatRemovesTheViewBelowGoesNoFurther)
{
	top->onWheelTurn = [this] { container->removeView (below); };
	EXPECT_FALSE (driver.wheel (50, 50, 1.f));
	EXPECT_EQ (container->getNbViews (), 1u);
}

TEST_F (SiblingRemoval, AViewRemovingASiblingWhileTheTreeEntersOrLeavesTheFrame)
{
	// Attached and removed in child order: the first child takes the second one out.
	auto entered = new CViewContainer (CRect (0, 0, 100, 100));
	auto first = new ActingView (CRect (0, 0, 10, 10));
	auto second = new RecordingView (CRect (10, 0, 20, 10));
	entered->addView (first);
	entered->addView (second);
	// Runs inside the frame's addView, while the container is still attaching its children, so the
	// captured locals are alive.
	first->onAttached = [&] { entered->removeView (second); };
	ASSERT_TRUE (driver.frame ()->addView (entered));
	EXPECT_EQ (entered->getNbViews (), 1u);

	auto third = new RecordingView (CRect (20, 0, 30, 10));
	entered->addView (third);
	// The second view is already destroyed; running this action again would pass a dead pointer.
	first->onAttached = nullptr;
	first->onRemoved = [&] { entered->removeView (third); };
	driver.frame ()->removeView (entered);
	// The fixture's own container is still in the frame, so the driver has to let go of everything
	// before the count can reach zero.
	driver.release ();
	EXPECT_EQ (baseline.alive (), 0);
}

} // namespace
