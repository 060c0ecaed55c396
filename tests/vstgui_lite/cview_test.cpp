/*
 * Checks a view alone and in small trees: coordinate conversion through parents and transforms,
 * visibility, the mouse area, stored attributes, and the ownership of controllers and bitmaps.
 * Views made with new pass their first reference to a container through addView, while views on
 * the stack end with their block. The ownership tests put the views in an inner block and then
 * look at a deletion counter, a reference count or a LiveObjectBaseline taken before the counted
 * objects exist.
 */
#include "support/framedriver.h"
#include "support/recordingview.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/cframe.h"
#include "vstgui_lite/lib/icontroller.h"
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

// The tolerance absorbs rounding left by scaling a point down and back up.
void expectPoint (const CPoint& p, double x, double y)
{
	EXPECT_NEAR (p.x, x, 1e-9);
	EXPECT_NEAR (p.y, y, 1e-9);
}

TEST (CView, FrameToLocalGoesThroughEveryAncestorAndTheFrameTransform)
{
	FrameDriver driver (400, 300);
	auto outer = new CViewContainer (CRect (10, 20, 300, 280));
	auto inner = new CViewContainer (CRect (5, 5, 200, 200));
	inner->setTransform (CGraphicsTransform ().scale (2, 2));
	auto view = new CView (CRect (3, 4, 50, 60));
	inner->addView (view);
	outer->addView (inner);
	driver.frame ()->addView (outer);
	driver.frame ()->setTransform (CGraphicsTransform ().scale (0.5, 0.5));

	// Frame pixel (20, 30) -> frame content (40, 60) -> outer content (30, 40) -> inner's
	// children (view size coordinates): ((30 - 5) / 2, (40 - 5) / 2).
	CPoint p (20, 30);
	view->frameToLocal (p);
	expectPoint (p, 12.5, 17.5);
	// The way back undoes each step in reverse: (12.5 * 2 + 5 + 10) * 0.5 = 20 and (17.5 * 2 + 5 +
	// 20) * 0.5 = 30.
	view->localToFrame (p);
	expectPoint (p, 20, 30);

	CPoint q (20, 30);
	outer->frameToLocal (q); // a container answers its content coordinates
	expectPoint (q, 30, 40);
}

TEST (CView, UnattachedViewsConvertThroughTheirParents)
{
	CViewContainer container (CRect (100, 100, 200, 200));
	auto view = new CView (CRect (0, 0, 10, 10));
	container.addView (view);
	CPoint p (150, 160);
	// With no frame above, only the container's origin counts: (150 - 100, 160 - 100).
	view->frameToLocal (p);
	expectPoint (p, 50, 60);
	EXPECT_EQ (view->getFrame (), nullptr);
	EXPECT_EQ (view->getParentView (), &container);
}

TEST (CView, VisibilityNeedsTheFlagAndAlpha)
{
	CView view (CRect (0, 0, 10, 10));
	EXPECT_TRUE (view.isVisible ());
	view.setAlphaValue (0.f);
	EXPECT_FALSE (view.isVisible ());
	EXPECT_TRUE (view.hasVisibleFlag ());
	// Alpha is above zero again, so only the cleared flag can make the next check fail.
	view.setAlphaValue (0.3f);
	view.setVisible (false);
	EXPECT_FALSE (view.isVisible ());
}

TEST (CView, SetViewSizeMovesTheMouseableArea)
{
	CView view (CRect (0, 0, 10, 10));
	view.setViewSize (CRect (20, 20, 40, 40));
	EXPECT_EQ (view.getMouseableArea (), CRect (20, 20, 40, 40));
	view.setMouseableArea (CRect (20, 20, 30, 30));
	// The view moves by 5 to the right and the mouse area moves with it but keeps its own 10 x 10
	// size. Point (40, 35) is therefore inside the view yet misses the hit test.
	view.setViewSize (CRect (25, 20, 45, 40));
	EXPECT_EQ (view.getMouseableArea (), CRect (25, 20, 35, 30));
	EXPECT_TRUE (view.hitTest (CPoint (26, 21)));
	EXPECT_FALSE (view.hitTest (CPoint (40, 35)));
}

TEST (CView, TooltipsAndAttributesAreStored)
{
	CView view (CRect (0, 0, 10, 10));
	view.setTooltipText ("Gain in dB");
	EXPECT_EQ (view.getTooltipText (), "Gain in dB");
	view.setTooltipText (nullptr);
	EXPECT_TRUE (view.getTooltipText ().empty ());

	const int32 value = 42;
	EXPECT_TRUE (view.setAttribute (0x74657374, value));
	int32 read = 0;
	EXPECT_TRUE (view.getAttribute (0x74657374, read));
	EXPECT_EQ (read, 42);
	// One byte cannot take the four stored bytes, so the read is refused instead of being cut
	// short.
	int8 tooSmall = 0;
	EXPECT_FALSE (view.getAttribute (0x74657374, tooSmall));
	EXPECT_TRUE (view.removeAttribute (0x74657374));
	EXPECT_FALSE (view.getAttribute (0x74657374, read));
}

// Has no reference count, so the view has to delete it. The counter belongs to the test and must
// outlive the controller, whose destructor writes to it.
struct PlainController : IController
{
	explicit PlainController (int& deletions) : deletions (deletions) {}
	~PlainController () override { ++deletions; }
	void valueChanged (CControl*) override {}
	int& deletions;
};

// Reached by the view through an IController pointer, but reference counted as well: it has to be
// released with forget, not deleted.
struct CountedController : IController, CBaseObject
{
	void valueChanged (CControl*) override {}
};

TEST (CView, ControllerAttributeDiesWithTheView)
{
	int deletions = 0;
	{
		CView view (CRect {});
		IController* controller = new PlainController (deletions);
		view.setAttribute (kCViewControllerAttribute, controller);
		EXPECT_EQ (getViewController (&view), controller);
	}
	EXPECT_EQ (deletions, 1);

	LiveObjectBaseline baseline;
	auto counted = new CountedController;
	// A second reference for the test keeps the object alive after the view is gone, so its count
	// can still be read: 2 falls to 1.
	counted->remember ();
	{
		CView view (CRect {});
		IController* controller = counted;
		view.setAttribute (kCViewControllerAttribute, controller);
	}
	EXPECT_EQ (counted->getNbReference (), 1); // the view forgot the reference it owned
	counted->forget ();
	EXPECT_EQ (baseline.alive (), 0);
}

TEST (CView, ViewControllerIsFoundDeepAndNotCopied)
{
	int deletions = 0;
	CViewContainer container (CRect (0, 0, 100, 100));
	IController* controller = new PlainController (deletions);
	container.setAttribute (kCViewControllerAttribute, controller);
	auto child = new CView (CRect (0, 0, 10, 10));
	container.addView (child);
	// The plain lookup asks only the view itself; passing true continues through the parents.
	EXPECT_EQ (getViewController (child), nullptr);
	EXPECT_EQ (getViewController (child, true), controller);

	auto copy = owned (static_cast<CViewContainer*> (container.newCopy ()));
	// If the copy took the attribute too, two views would own one plain controller and each would
	// delete it.
	EXPECT_EQ (getViewController (copy), nullptr);
	EXPECT_EQ (copy->getNbViews (), 1u);
	EXPECT_NE (copy->getView (0), child);
	// Replacing the attribute releases the previous controller.
	IController* none = nullptr;
	container.setAttribute (kCViewControllerAttribute, none);
	EXPECT_EQ (deletions, 1);
}

TEST (CView, BackgroundBitmapsAreRemembered)
{
	LiveObjectBaseline baseline;
	{
		// The file need not exist: the test looks only at the reference count, never at pixels.
		auto bitmap = makeOwned<CBitmap> (CResourceDescription ("/nonexistent.png"));
		CView view (CRect (0, 0, 10, 10));
		view.setBackground (bitmap);
		// One reference is held here and one by the view. The copied view adds a third, and
		// clearing the first view's background drops its own while the copy keeps the bitmap.
		EXPECT_EQ (bitmap->getNbReference (), 2);
		CView copy (view);
		EXPECT_EQ (bitmap->getNbReference (), 3);
		EXPECT_EQ (copy.getDrawBackground (), bitmap.get ());
		view.setBackground (nullptr);
		EXPECT_EQ (bitmap->getNbReference (), 2);
	}
	EXPECT_EQ (baseline.alive (), 0);
}

} // namespace
