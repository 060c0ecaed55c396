/*
 * Picks a dialog program on PATH, turns a request into that program's command line, and runs it as
 * a child whose standard output is read back through a pipe. A caller passes the path found by the
 * lookup to the argument builder, and that vector to the runner. The functions share no state, so
 * a failure at any step shows only as an empty result or false.
 */
#include "filedialogprocess.h"
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace VSTGUI {
namespace Platform {

namespace {

// stat follows symbolic links, so a link to a program counts. The regular-file test is needed
// because a folder can pass the X_OK check too.
bool isExecutableFile (const std::string& path)
{
	struct stat info {};
	return stat (path.c_str (), &info) == 0 && S_ISREG (info.st_mode) && access (path.c_str (), X_OK) == 0;
}

// Relative PATH entries are skipped: they would run whatever lies in the host's working folder.
std::string findOnPath (const std::string& name)
{
	const char* path = std::getenv ("PATH");
	if (!path)
		return {};
	std::string folders (path);
	size_t start = 0;
	// With "/usr/bin:/bin", end is 8 and then 13, giving both folders; start becomes 14, past the
	// size, and the loop ends.
	while (start <= folders.size ())
	{
		size_t end = folders.find (':', start);
		if (end == std::string::npos)
			end = folders.size ();
		const std::string folder = folders.substr (start, end - start);
		if (!folder.empty () && folder.front () == '/')
		{
			const std::string candidate = folder + "/" + name;
			if (isExecutableFile (candidate))
				return candidate;
		}
		start = end + 1;
	}
	return {};
}

// The size test comes first because the subtraction is unsigned and would wrap for a text shorter
// than the suffix.
bool endsWith (const std::string& text, const std::string& suffix)
{
	return text.size () >= suffix.size () &&
	       text.compare (text.size () - suffix.size (), suffix.size (), suffix) == 0;
}

std::vector<std::string> zenityArguments (const std::string& program, const FileDialogRequest& r)
{
	std::vector<std::string> args {program, "--file-selection"};
	if (r.kind == FileDialogRequest::Kind::kSave)
	{
		args.emplace_back ("--save");
		args.emplace_back ("--confirm-overwrite");
	}
	if (r.kind == FileDialogRequest::Kind::kFolder)
		args.emplace_back ("--directory");
	if (r.multiple && r.kind == FileDialogRequest::Kind::kOpen)
	{
		args.emplace_back ("--multiple");
		// One path per line, the form runFileDialog splits.
		args.emplace_back ("--separator=\n");
	}
	if (!r.title.empty ())
		args.push_back ("--title=" + r.title);
	if (!r.startPath.empty ())
		args.push_back ("--filename=" + r.startPath);
	// ("Wave", "wav") becomes "--file-filter=Wave | *.wav". The whole option is one argument, so
	// its spaces need no quoting.
	for (const auto& [description, extension] : r.filters)
		args.push_back ("--file-filter=" + description + " | *." + extension);
	if (!r.filters.empty ())
		args.emplace_back ("--file-filter=All files | *");
	return args;
}

std::vector<std::string> kdialogArguments (const std::string& program, const FileDialogRequest& r)
{
	std::vector<std::string> args {program};
	if (!r.title.empty ())
	{
		args.emplace_back ("--title");
		args.push_back (r.title);
	}
	switch (r.kind)
	{
		case FileDialogRequest::Kind::kSave: args.emplace_back ("--getsavefilename"); break;
		case FileDialogRequest::Kind::kFolder: args.emplace_back ("--getexistingdirectory"); break;
		case FileDialogRequest::Kind::kOpen: args.emplace_back ("--getopenfilename"); break;
	}
	// The start folder is positional and the filter follows it, so a folder is passed even when
	// the request has none.
	args.push_back (r.startPath.empty () ? std::string ("/") : r.startPath);
	if (r.kind != FileDialogRequest::Kind::kFolder && !r.filters.empty ())
	{
		std::string filter;
		// All filters share one argument, a line for each: "*.wav|Wave", then "*.mid|MIDI".
		for (const auto& [description, extension] : r.filters)
			filter += (filter.empty () ? "" : "\n") + std::string ("*.") + extension + "|" + description;
		args.push_back (filter);
	}
	if (r.multiple && r.kind == FileDialogRequest::Kind::kOpen)
	{
		args.emplace_back ("--multiple");
		args.emplace_back ("--separate-output");
	}
	return args;
}

} // namespace

std::string findFileDialogProgram ()
{
	for (const char* name : {"zenity", "kdialog"})
	{
		auto path = findOnPath (name);
		if (!path.empty ())
			return path;
	}
	return {};
}

std::vector<std::string> fileDialogArguments (const std::string& program,
                                              const FileDialogRequest& request)
{
	// Only the end of the path is compared, since program is normally a full path. Any other name
	// gets zenity's options.
	if (endsWith (program, "kdialog"))
		return kdialogArguments (program, request);
	return zenityArguments (program, request);
}

// Blocks the calling thread until the child closes its output and exits. A cancelled dialog and a
// failed start both answer false.
bool runFileDialog (const std::vector<std::string>& argv, std::vector<std::string>& paths)
{
	paths.clear ();
	if (argv.empty ())
		return false;
	int pipeFds[2];
	// Close-on-exec keeps both pipe ends out of the child; the copy made by dup2 onto standard
	// output stays open there.
	if (pipe2 (pipeFds, O_CLOEXEC) != 0)
		return false;

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init (&actions);
	posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_adddup2 (&actions, pipeFds[1], STDOUT_FILENO);
	posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

	// The pointers borrow argv's strings, so argv must stay unchanged until the spawn returns. The
	// list has to end with a null pointer.
	std::vector<char*> args;
	for (const auto& a : argv)
		args.push_back (const_cast<char*> (a.c_str ()));
	args.push_back (nullptr);

	pid_t child = -1;
	const int spawned = posix_spawn (&child, argv[0].c_str (), &actions, nullptr, args.data (), environ);
	posix_spawn_file_actions_destroy (&actions);
	// Without closing the parent's write end, read would never report end of file and the loop
	// below would hang.
	close (pipeFds[1]);
	if (spawned != 0)
	{
		close (pipeFds[0]);
		return false;
	}

	// Output is drained before waiting for the exit: a child blocked on a full pipe would never
	// finish.
	std::string output;
	char buffer[4096];
	for (;;)
	{
		const ssize_t n = read (pipeFds[0], buffer, sizeof (buffer));
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
			break;
		output.append (buffer, static_cast<size_t> (n));
	}
	close (pipeFds[0]);

	int status = 0;
	// Reaps the child so that no zombie stays in the host; a signal merely restarts the wait.
	while (waitpid (child, &status, 0) < 0 && errno == EINTR)
	{
	}
	if (!WIFEXITED (status) || WEXITSTATUS (status) != 0)
		return false;

	// "/a\n/b\n" yields "/a" and "/b". Empty lines are dropped, and a last line without a newline
	// still counts.
	size_t start = 0;
	while (start < output.size ())
	{
		size_t end = output.find ('\n', start);
		if (end == std::string::npos)
			end = output.size ();
		if (end > start)
			paths.push_back (output.substr (start, end - start));
		start = end + 1;
	}
	return !paths.empty ();
}

} // Platform
} // VSTGUI
