// CResourceDescription: names a resource file (a bitmap, a UI description). Names resolve
// against the resource folder (the bundle's Contents/Resources once the editor has set it);
// absolute paths are used as they are.
//
// Thread contract: the resource folder is set and read on the UI thread.
#pragma once

#include "vstguibase.h"
#include <string>

namespace VSTGUI {

class CResourceDescription
{
public:
	enum Type
	{
		kUnknownType,
		kIntegerType,
		kStringType,
	};

	CResourceDescription () = default;
	CResourceDescription (int32 id) : type (kIntegerType), id (id) {}
	CResourceDescription (UTF8StringPtr name)
	: type (name ? kStringType : kUnknownType), name (name ? name : "")
	{
	}
	CResourceDescription (const std::string& name) : type (kStringType), name (name) {}

	Type getType () const noexcept { return type; }
	int32 getId () const noexcept { return id; }
	const std::string& getName () const noexcept { return name; }

	// The file path this resource stands for: an absolute name as it is, a relative name
	// inside the resource folder (or the working folder when none is set), an integer id as
	// the file "<id>.png" in the resource folder; empty for an unknown description.
	std::string resolvePath () const;

private:
	Type type {kUnknownType};
	int32 id {0};
	std::string name;
};

// The folder relative resource names resolve against; empty means the working folder.
void setResourceFolder (const std::string& folder);
const std::string& getResourceFolder ();

} // VSTGUI
