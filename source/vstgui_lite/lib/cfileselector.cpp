/*
 * Lets the user choose files or a folder by running an external dialog program, or takes the
 * choice from an installed responder function. The factory picks between the two and returns null
 * when neither is available. A modal run then turns the selector's settings into a request and
 * stores the resulting paths, which callers read by index. The responder is shared by all
 * selectors and is looked up again on each run.
 */
#include "cfileselector.h"
#include "platform/linux/filedialogprocess.h"
#include <sys/stat.h>
#include <unistd.h>

namespace VSTGUI {

namespace {

CNewFileSelector::Responder& responder ()
{
	static CNewFileSelector::Responder function;
	return function;
}

bool isFolder (const std::string& path)
{
	struct stat info {};
	return stat (path.c_str (), &info) == 0 && S_ISDIR (info.st_mode);
}

std::string workingFolder ()
{
	char buffer[4096];
	if (getcwd (buffer, sizeof (buffer)))
		return buffer;
	return "/";
}

std::string joinPath (const std::string& folder, const std::string& name)
{
	if (name.empty ())
		return folder;
	if (!folder.empty () && folder.back () == '/')
		return folder + name;
	return folder + "/" + name;
}

} // namespace

CNewFileSelector* CNewFileSelector::create (CFrame* parent, Style style)
{
	// The program stays empty here, so if the responder is removed before the run, runModal
	// returns false.
	if (responder ())
		return new CNewFileSelector (parent, style, {});
	auto program = Platform::findFileDialogProgram ();
	if (program.empty ())
		return nullptr;
	return new CNewFileSelector (parent, style, std::move (program));
}

void CNewFileSelector::setResponder (Responder function) { responder () = std::move (function); }

CNewFileSelector::CNewFileSelector (CFrame* frame, Style style, std::string program)
: frame (frame), style (style), program (std::move (program))
{
}

UTF8StringPtr CNewFileSelector::getSelectedFile (uint32 index) const
{
	// The pointer belongs to `selected`, so the next runModal invalidates it.
	return index < selected.size () ? selected[index].c_str () : nullptr;
}

std::string CNewFileSelector::getStartPath () const
{
	std::string folder = initialDirectory.getString ();
	if (!folder.empty () && folder.front () != '/')
		folder = joinPath (workingFolder (), folder);
	if (folder.empty ())
		folder = workingFolder ();
	else if (!isFolder (folder))
	{
		// A file path: its folder.
		const auto slash = folder.find_last_of ('/');
		// The path is absolute by now, so a slash is found: "/home/a.wav" gives "/home", while
		// "/a.wav" has its slash at 0 and needs "/" because the substring would be empty.
		folder = slash == 0 ? "/" : folder.substr (0, slash);
	}
	const std::string& name = defaultSaveName.getString ();
	if (style == kSelectDirectory || name.empty ())
		return folder;
	// A name holding a folder part is taken as it is, against the start folder when relative.
	return name.front () == '/' ? name : joinPath (folder, name);
}

bool CNewFileSelector::runModal ()
{
	// Cleared first so that a cancelled or failed run leaves no earlier result behind.
	selected.clear ();
	if (auto& answer = responder ())
	{
		std::vector<std::string> files;
		// A refusal discards whatever the responder had already added; accepting with no files
		// also counts as false.
		if (!answer (*this, files))
			files.clear ();
		selected = std::move (files);
		return !selected.empty ();
	}
	if (program.empty ())
		return false;
	Platform::FileDialogRequest request;
	request.kind = style == kSelectSaveFile  ? Platform::FileDialogRequest::Kind::kSave
	               : style == kSelectDirectory ? Platform::FileDialogRequest::Kind::kFolder
	                                           : Platform::FileDialogRequest::Kind::kOpen;
	request.title = title.getString ();
	request.startPath = getStartPath ();
	for (const auto& e : extensions)
		request.filters.emplace_back (e.getDescription ().getString (), e.getExtension ().getString ());
	request.multiple = allowMultiple;
	std::vector<std::string> files;
	if (!Platform::runFileDialog (Platform::fileDialogArguments (program, request), files))
		return false;
	// Applies to the dialog program's results only; a responder's list is kept whole.
	if (!allowMultiple && files.size () > 1)
		files.resize (1);
	selected = std::move (files);
	return true;
}

} // VSTGUI
