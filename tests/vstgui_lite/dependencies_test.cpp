// The toolkit's include rules: it includes no audio code, only its platform folder may include
// cairo, fontconfig or xcb (public headers stay free of platform types), and only the UI
// description library uses expat (the core library does not need it).
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// Returns the text between the quotes or brackets of each include line, in file order. A file that
// cannot be opened gives an empty list.
std::vector<std::string> includesOf (const fs::path& file)
{
	// Static, so the pattern is compiled once for all files. Only blanks may precede the #, so
	// includes behind // do not count.
	static const std::regex include (R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
	std::vector<std::string> result;
	std::ifstream in (file);
	std::string line;
	std::smatch match;
	while (std::getline (in, line))
		if (std::regex_search (line, match, include))
			result.push_back (match[1]);
	return result;
}

bool isPlatformFile (const fs::path& file)
{
	// generic_string uses forward slashes on every system, so one pattern is enough.
	return file.generic_string ().find ("/lib/platform/") != std::string::npos;
}

TEST (Dependencies, ToolkitIncludesNoAudioCodeAndKeepsPlatformTypesInside)
{
	const fs::path root (VSTGUI_LITE_SOURCE_DIR);
	ASSERT_TRUE (fs::is_directory (root));
	const std::regex audio (R"(PluginKernel|vst_source|sdk_support|CustomControls|pluginterfaces|public\.sdk|base/source)");
	const std::regex platform (R"(^(cairo|fontconfig|xcb|X11|xkbcommon|freetype|ft2build))");
	int files = 0;
	for (const auto& entry : fs::recursive_directory_iterator (root))
	{
		const auto& path = entry.path ();
		if (!entry.is_regular_file () || (path.extension () != ".h" && path.extension () != ".cpp"))
			continue;
		++files;
		for (const auto& included : includesOf (path))
		{
			EXPECT_FALSE (std::regex_search (included, audio)) << path << " includes " << included;
			if (included.rfind ("expat", 0) == 0)
			{
				EXPECT_NE (path.generic_string ().find ("/uidescription/"), std::string::npos)
				    << path << " includes " << included;
			}
			if (path.extension () == ".h" && !isPlatformFile (path))
			{
				EXPECT_FALSE (std::regex_search (included, platform)) << path << " includes " << included;
			}
			if (!isPlatformFile (path) && included.find ("platform/") != std::string::npos &&
			    path.extension () == ".h" && included != "lib/platform/manualrunloop.h")
				ADD_FAILURE () << "public header " << path << " includes " << included;
		}
	}
	EXPECT_GT (files, 20);
}

} // namespace
