/*
 * Runs the file selector against small shell scripts that pose as zenity or kdialog, and against a
 * responder callback that replaces both. `PATH` is narrowed to a temporary folder, so the selector
 * finds just the program a test has put there, or none. A script records its arguments and prints
 * a prepared answer; the test then compares the recorded lines and the selected files. `PATH` and
 * the responder are process-wide, so both are put back when a test is done with them.
 */
#include "vstgui_lite/lib/cfileselector.h"
#include "support/testimages.h"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

// PATH pointed at one folder for the test, restored afterwards.
class PathOverride
{
public:
	explicit PathOverride (const std::string& folder)
	{
		// `getenv` may answer null, which a `std::string` must not be assigned. The text is copied
		// because `setenv` may invalidate the pointer.
		if (const char* old = std::getenv ("PATH"))
			saved = old;
		setenv ("PATH", folder.c_str (), 1);
	}
	~PathOverride () { setenv ("PATH", saved.c_str (), 1); }

private:
	std::string saved;
};

// A stand-in dialog program: writes each argument it gets on a line of its own into
// `argsFile`, prints `answer` and exits with `status`.
void writeDialogProgram (const std::string& path, const std::string& argsFile, const std::string& answer,
                         int status)
{
	std::ofstream script (path);
	// With `PATH` narrowed to one folder the script can use only what the shell has built in, and
	// it names /bin/sh in full. Both texts stand between single quotes, so neither may contain
	// one.
	script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << argsFile << "'\n"
	       << "printf '%s' '" << answer << "'\nexit " << status << "\n";
	// Closed before it is run: this flushes the text, and Linux refuses to execute a file that is
	// still open for writing.
	script.close ();
	// A file created by `ofstream` has no execute permission.
	chmod (path.c_str (), 0755);
}

// One entry for each recorded argument. An argument containing a line break would show up as two
// entries; a file that does not exist gives an empty vector.
std::vector<std::string> lines (const std::string& path)
{
	std::ifstream in (path);
	std::vector<std::string> result;
	for (std::string line; std::getline (in, line);)
		result.push_back (line);
	return result;
}

TEST (CNewFileSelector, CreateAnswersNullWithoutADialogProgram)
{
	TempFolder empty;
	PathOverride path (empty.path ());
	EXPECT_EQ (CNewFileSelector::create (nullptr, CNewFileSelector::kSelectSaveFile), nullptr);
}

TEST (CNewFileSelector, RunsZenityWithAnArgumentVectorAndReadsTheChosenFile)
{
	TempFolder bin;
	const std::string argsFile = bin.file ("args");
	// The printed answer ends in a line break, which must be gone from the selected path, while
	// the blank inside the name stays.
	writeDialogProgram (bin.file ("zenity"), argsFile, "/chosen/My Set.txt\n", 0);
	PathOverride path (bin.path ());

	auto selector = owned (CNewFileSelector::create (nullptr, CNewFileSelector::kSelectSaveFile));
	ASSERT_TRUE (selector);
	// Shell syntax in the texts must arrive as plain text.
	selector->setTitle ("Save $(touch " + bin.file ("pwned") + ") `id`; \"x\"");
	selector->setInitialDirectory (bin.path ());
	selector->setDefaultSaveName ("Preset_X.txt");
	selector->addFileExtension (CFileExtension ("Text", "txt"));
	ASSERT_TRUE (selector->runModal ());
	ASSERT_EQ (selector->getNumSelectedFiles (), 1u);
	EXPECT_STREQ (selector->getSelectedFile (0), "/chosen/My Set.txt");
	EXPECT_EQ (selector->getSelectedFile (1), nullptr);

	struct stat info {};
	EXPECT_NE (stat (bin.file ("pwned").c_str (), &info), 0);
	// The whole vector is compared, so the order counts and the title has to arrive as one
	// unchanged argument. Folder and default name are joined by a slash, and the filter for all
	// files follows the single extension added above.
	EXPECT_EQ (lines (argsFile),
	           (std::vector<std::string> {"--file-selection", "--save", "--confirm-overwrite",
	                                      "--title=Save $(touch " + bin.file ("pwned") + ") `id`; \"x\"",
	                                      "--filename=" + bin.path () + "/Preset_X.txt", "--file-filter=Text | *.txt",
	                                      "--file-filter=All files | *"}));
}

TEST (CNewFileSelector, ACancelledOrFailedDialogSelectsNothing)
{
	for (int status : {1, 5})
	{
		TempFolder bin;
		// The script prints a path even though it fails, so the exit status must decide, not the
		// output.
		writeDialogProgram (bin.file ("zenity"), bin.file ("args"), "/ignored\n", status);
		PathOverride path (bin.path ());
		auto selector = owned (CNewFileSelector::create ());
		ASSERT_TRUE (selector);
		EXPECT_FALSE (selector->runModal ()) << status;
		EXPECT_EQ (selector->getNumSelectedFiles (), 0u);
		EXPECT_EQ (selector->getSelectedFile (0), nullptr);
	}
}

TEST (CNewFileSelector, UsesKdialogWhenZenityIsMissing)
{
	TempFolder bin;
	const std::string argsFile = bin.file ("args");
	writeDialogProgram (bin.file ("kdialog"), argsFile, "/a/b.uidesc\n", 0);
	PathOverride path (bin.path ());
	auto selector = owned (CNewFileSelector::create (nullptr, CNewFileSelector::kSelectSaveFile));
	ASSERT_TRUE (selector);
	selector->setTitle ("Save UIDescription File");
	// A stored file path as the initial folder: the dialog starts in the file's folder.
	selector->setInitialDirectory (bin.file ("old.uidesc"));
	selector->setDefaultSaveName ("PluginGUI.uidesc");
	ASSERT_TRUE (selector->runModal ());
	EXPECT_STREQ (selector->getSelectedFile (0), "/a/b.uidesc");
	// The last part of the initial path is dropped although old.uidesc was never written, so this
	// cannot depend on finding the file. The title is a separate argument here, not joined by an
	// equals sign as for zenity.
	EXPECT_EQ (lines (argsFile), (std::vector<std::string> {"--title", "Save UIDescription File", "--getsavefilename",
	                                                        bin.path () + "/PluginGUI.uidesc"}));
}

TEST (CNewFileSelector, AResponderAnswersInsteadOfAProgram)
{
	TempFolder empty;
	PathOverride path (empty.path ());
	std::string seenTitle;
	// The callback is stored beyond this call and holds `seenTitle` by reference, so it has to be
	// removed before the test returns.
	CNewFileSelector::setResponder ([&] (const CNewFileSelector& s, std::vector<std::string>& files) {
		seenTitle = s.getTitle ().getString ();
		// Answering false makes `runModal` return false, as for the save selector below.
		if (s.getStyle () != CNewFileSelector::kSelectFile)
			return false;
		files = {"/x/one", "/x/two"};
		return true;
	});
	auto open = owned (CNewFileSelector::create (nullptr, CNewFileSelector::kSelectFile));
	ASSERT_TRUE (open);
	open->setTitle ("Open");
	ASSERT_TRUE (open->runModal ());
	EXPECT_EQ (seenTitle, "Open");
	EXPECT_EQ (open->getNumSelectedFiles (), 2u);
	auto save = owned (CNewFileSelector::create (nullptr, CNewFileSelector::kSelectSaveFile));
	EXPECT_FALSE (save->runModal ());
	CNewFileSelector::setResponder (nullptr);
	// `PATH` still points at the empty folder: null again shows that the responder alone made the
	// earlier calls succeed.
	EXPECT_EQ (CNewFileSelector::create (), nullptr);
}

} // namespace
