/*
 * Checks how a resource name or number becomes a file path, depending on a resource folder that is
 * global to the process. The fixture puts the folder back after each test, since a changed one
 * would leak into later tests.
 */
#include "vstgui_lite/lib/cresourcedescription.h"
#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

class ResourceFolder : public ::testing::Test
{
protected:
	void TearDown () override { setResourceFolder (saved); }
	// Read while the fixture is constructed, before a test body can change the folder.
	std::string saved = getResourceFolder ();
};

TEST_F (ResourceFolder, NamesResolveInsideTheFolderAbsolutePathsStay)
{
	setResourceFolder ("/bundle/Contents/Resources");
	EXPECT_EQ (CResourceDescription ("knob.png").resolvePath (), "/bundle/Contents/Resources/knob.png");
	EXPECT_EQ (CResourceDescription ("sub/knob.png").resolvePath (),
	           "/bundle/Contents/Resources/sub/knob.png");
	EXPECT_EQ (CResourceDescription ("/tmp/x.png").resolvePath (), "/tmp/x.png");
	// A number serves as the file name, with .png added.
	EXPECT_EQ (CResourceDescription (1234).resolvePath (), "/bundle/Contents/Resources/1234.png");
	setResourceFolder ("/res/");
	EXPECT_EQ (CResourceDescription (std::string ("a.png")).resolvePath (), "/res/a.png");
}

TEST_F (ResourceFolder, WithoutAFolderNamesAreRelativeToTheWorkingFolder)
{
	setResourceFolder ("");
	EXPECT_EQ (CResourceDescription ("knob.png").resolvePath (), "knob.png");
	// The cast selects the string constructor; a null name resolves to an empty path.
	EXPECT_EQ (CResourceDescription (static_cast<UTF8StringPtr> (nullptr)).resolvePath (), "");
	EXPECT_EQ (CResourceDescription ().getType (), CResourceDescription::kUnknownType);
}

} // namespace
