// CNewFileSelector: the platform's dialog for choosing a file to open or save, or a folder.
//
// On Linux the dialog is a child process, zenity or kdialog (the first one found on PATH), run
// with an argument vector, never through a shell; `create` answers null when neither is
// installed. Tests answer the dialog with a responder (`setResponder`) instead; while one is
// set, `create` always answers a selector and no process is started.
//
// Thread contract: UI thread only; runModal blocks it until the dialog closes.
#pragma once

#include "utf8string.h"
#include <functional>
#include <string>
#include <vector>

namespace VSTGUI {

class CFrame;

// A file type offered in the dialog: "Description" with the extension "ext" (no dot).
class CFileExtension
{
public:
	CFileExtension (const UTF8String& description, const UTF8String& extension,
	                const UTF8String& mimeType = "")
	: description (description), extension (extension), mimeType (mimeType)
	{
	}
	const UTF8String& getDescription () const noexcept { return description; }
	const UTF8String& getExtension () const noexcept { return extension; }
	const UTF8String& getMimeType () const noexcept { return mimeType; }

private:
	UTF8String description;
	UTF8String extension;
	UTF8String mimeType;
};

class CNewFileSelector : public CBaseObject
{
public:
	enum Style
	{
		kSelectFile,
		kSelectSaveFile,
		kSelectDirectory,
	};

	// Answers the selected paths for a selector; false means the dialog was cancelled.
	using Responder =
	    std::function<bool (const CNewFileSelector& selector, std::vector<std::string>& selected)>;

	// A new selector (one reference, the caller's), or null when no dialog can be shown.
	static CNewFileSelector* create (CFrame* parent = nullptr, Style style = kSelectFile);
	// Replaces the dialog programs for every selector; an empty function restores them.
	static void setResponder (Responder responder);

	void setTitle (const UTF8String& newTitle) { title = newTitle; }
	// The folder the dialog starts in. A file path is accepted too: the dialog then starts in
	// the file's folder.
	void setInitialDirectory (const UTF8String& path) { initialDirectory = path; }
	// The file name a save dialog proposes.
	void setDefaultSaveName (const UTF8String& name) { defaultSaveName = name; }
	void addFileExtension (const CFileExtension& extension) { extensions.push_back (extension); }
	void setAllowMultiFileSelection (bool state) { allowMultiple = state; }

	// Shows the dialog and waits for it; true when the user chose something. The previous
	// selection is cleared first.
	bool runModal ();

	uint32 getNumSelectedFiles () const noexcept { return static_cast<uint32> (selected.size ()); }
	// Null for an index beyond the selection.
	UTF8StringPtr getSelectedFile (uint32 index) const;

	Style getStyle () const noexcept { return style; }
	CFrame* getFrame () const noexcept { return frame; }
	const UTF8String& getTitle () const noexcept { return title; }
	const UTF8String& getInitialDirectory () const noexcept { return initialDirectory; }
	const UTF8String& getDefaultSaveName () const noexcept { return defaultSaveName; }
	const std::vector<CFileExtension>& getFileExtensions () const noexcept { return extensions; }
	bool getAllowMultiFileSelection () const noexcept { return allowMultiple; }
	// The absolute path the dialog starts at: the initial folder (or the working folder), with
	// the default save name in it when one is set.
	std::string getStartPath () const;

private:
	CNewFileSelector (CFrame* frame, Style style, std::string program);

	CFrame* frame;
	Style style;
	std::string program; // the dialog program; empty while a responder answers
	UTF8String title;
	UTF8String initialDirectory;
	UTF8String defaultSaveName;
	std::vector<CFileExtension> extensions;
	std::vector<std::string> selected;
	bool allowMultiple {false};
};

} // VSTGUI
