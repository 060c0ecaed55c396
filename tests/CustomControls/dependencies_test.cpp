// The controls' include rules: the toolkit, the standard library, readerwriterqueue and of the
// kernel only its plain constants and its framework interfaces (pluginstructures.h, which
// includes nothing but the standard library and the constants); nothing of VST 3, the adapter
// or the editor.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST (Dependencies, ControlsIncludeOnlyTheToolkitAndTheKernelConstants)
{
	const fs::path root (CUSTOMCONTROLS_SOURCE_DIR);
	ASSERT_TRUE (fs::is_directory (root));
	static const std::regex include (R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
	static const std::regex forbidden (
	    R"(PluginKernel/|^plugin[a-z]*\.h$|vst_source|vst3|sdk_support|pluginterfaces|public\.sdk|base/source|lib/platform/)");
	int files = 0;
	for (const auto& entry : fs::directory_iterator (root))
	{
		const auto& path = entry.path ();
		if (!entry.is_regular_file () || (path.extension () != ".h" && path.extension () != ".cpp"))
			continue;
		++files;
		std::ifstream in (path);
		std::string line;
		std::smatch match;
		while (std::getline (in, line))
		{
			if (!std::regex_search (line, match, include))
				continue;
			if (match[1].str () == "pluginstructures.h")
				continue;
			EXPECT_FALSE (std::regex_search (match[1].str (), forbidden))
			    << path << " includes " << match[1];
		}
	}
	EXPECT_GT (files, 0);
}

} // namespace
