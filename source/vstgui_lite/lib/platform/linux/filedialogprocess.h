// Internal: the file dialog as a child process (zenity or kdialog).
#pragma once

#include <string>
#include <vector>

namespace VSTGUI {
namespace Platform {

struct FileDialogRequest
{
	enum class Kind
	{
		kOpen,
		kSave,
		kFolder,
	};
	Kind kind {Kind::kOpen};
	std::string title;
	std::string startPath; // absolute
	// (description, extension without the dot)
	std::vector<std::pair<std::string, std::string>> filters;
	bool multiple {false};
};

// The full path of zenity, else kdialog, from the absolute folders of PATH; empty for none.
std::string findFileDialogProgram ();
// The argument vector for `program` (argv[0] is the program itself).
std::vector<std::string> fileDialogArguments (const std::string& program,
                                              const FileDialogRequest& request);
// Runs argv[0] with the arguments (no shell), standard input and error on /dev/null, and
// collects the lines it prints. True when it exited with 0 and printed at least one path.
bool runFileDialog (const std::vector<std::string>& argv, std::vector<std::string>& paths);

} // Platform
} // VSTGUI
