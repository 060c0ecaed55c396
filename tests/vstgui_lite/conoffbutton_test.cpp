/*
 * Runs an on/off button inside a real frame and checks its state, its pixels and its reports
 * together. Mouse clicks and the space key toggle it, each click wrapped in one begin and end of
 * an edit, while the right button is passed on unhandled.
 */
#include "support/framedriver.h"
#include "support/recordinglistener.h"
#include "support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/conoffbutton.h"
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;
using Kind = RecordingListener::Kind;

namespace {

constexpr CColor kUpColor {220, 40, 40};
constexpr CColor kDownColor {40, 220, 40};

TEST (COnOffButton, AClickTogglesAndReportsInAnEditOfItsOwn)
{
	LiveObjectBaseline baseline;
	{
		TempFolder folder;
		// The image is twice as high as the button: the upper 20 rows show the off state and the
		// lower 20 the on state, so the colour at the centre tells which half was drawn.
		writePNG (folder.file ("switch.png"), 20, 40,
		          [] (int, int y) { return y < 20 ? kUpColor : kDownColor; });
		RecordingListener listener;
		FrameDriver driver (40, 40);
		auto bitmap = makeOwned<CBitmap> (CResourceDescription (folder.file ("switch.png")));
		auto button = new COnOffButton (CRect (10, 10, 30, 30), &listener, 2, bitmap);
		driver.frame ()->addView (button);
		driver.idle ();
		EXPECT_EQ (driver.pixel (20, 20), kUpColor);

		EXPECT_EQ (driver.mouseDown (20, 20), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
		driver.mouseUp (20, 20);
		driver.idle ();
		EXPECT_TRUE (button->isOn ());
		EXPECT_EQ (driver.pixel (20, 20), kDownColor);
		driver.click (20, 20);
		driver.idle ();
		EXPECT_EQ (driver.pixel (20, 20), kUpColor);
		EXPECT_EQ (listener.reportedValues (), (std::vector<float> {1.f, 0.f}));
		EXPECT_EQ (listener.count (Kind::BeginEdit), 2u);
		EXPECT_EQ (listener.count (Kind::EndEdit), 2u);

		// The key is delivered through the frame, so the button needs the focus first.
		driver.frame ()->setFocusView (button);
		EXPECT_TRUE (driver.keyDown (FrameDriver::virtualKey (VKEY_SPACE)));
		EXPECT_TRUE (button->isOn ());
		CPoint where (20, 20);
		EXPECT_EQ (button->onMouseDown (where, CButtonState (kRButton)), kMouseEventNotHandled);
		EXPECT_TRUE (button->isOn ());
	}
	EXPECT_EQ (baseline.alive (), 0);
}

} // namespace
