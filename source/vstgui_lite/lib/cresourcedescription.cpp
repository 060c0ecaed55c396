/*
 * Turns a resource description into a file path, joining relative names and ids to one folder
 * string shared by the whole process.
 */
#include "cresourcedescription.h"

namespace VSTGUI {

namespace {
// The static is built at the first call, so the folder can be used even during static
// initialisation elsewhere.
std::string& resourceFolder ()
{
	static std::string folder;
	return folder;
}

std::string inResourceFolder (const std::string& name)
{
	const auto& folder = resourceFolder ();
	if (folder.empty ())
		return name;
	if (folder.back () == '/')
		return folder + name;
	return folder + "/" + name;
}
} // namespace

void setResourceFolder (const std::string& folder) { resourceFolder () = folder; }

const std::string& getResourceFolder () { return resourceFolder (); }

std::string CResourceDescription::resolvePath () const
{
	switch (type)
	{
		case kStringType:
			if (name.empty ())
				return {};
			if (name.front () == '/')
				return name;
			return inResourceFolder (name);
		case kIntegerType:
			return inResourceFolder (std::to_string (id) + ".png");
		case kUnknownType:
			break;
	}
	return {};
}

} // VSTGUI
