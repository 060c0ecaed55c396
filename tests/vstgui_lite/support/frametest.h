// FrameTest: a test with a driven frame (made by the test) and a recording listener; when the
// test ends the frame goes, and no toolkit object the test made may outlive it.
#pragma once

#include "framedriver.h"
#include "recordinglistener.h"
#include <gtest/gtest.h>
#include <memory>

namespace VSTGUI {
namespace Test {

class FrameTest : public ::testing::Test
{
protected:
	void TearDown () override
	{
		driver.reset ();
		EXPECT_EQ (baseline.alive (), 0);
	}

	LiveObjectBaseline baseline;
	RecordingListener listener;
	std::unique_ptr<FrameDriver> driver;
};

} // Test
} // VSTGUI
