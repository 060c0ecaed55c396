/*
 * Opens a VST 3 module from a bundle folder or a shared object, enters it and fetches its factory,
 * then undoes those steps on destruction. load fills a Module step by step, and an early return
 * destroys it, so the destructor checks which steps were reached. The class queries all go through
 * the one factory reference held here.
 */
#include "module.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstring>

namespace Vst3Harness {

using namespace Steinberg;

std::string bundleBinaryPath (const std::string& bundlePath)
{
	// A path that is missing or not a folder passes through, which leaves it to dlopen to report a
	// bad one.
	struct stat status;
	if (stat (bundlePath.c_str (), &status) != 0 || !S_ISDIR (status.st_mode))
		return bundlePath;

	std::string folder = bundlePath;
	// Without this, a trailing slash would give an empty name: "/tmp/Gain.vst3/" must lead to
	// "Gain.so".
	while (folder.size () > 1 && folder.back () == '/')
		folder.pop_back ();
	const size_t slash = folder.find_last_of ('/');
	std::string name = slash == std::string::npos ? folder : folder.substr (slash + 1);
	const size_t dot = name.rfind (".vst3");
	if (dot != std::string::npos && dot + 5 == name.size ())
		name.resize (dot);
	return folder + "/Contents/x86_64-linux/" + name + ".so";
}

std::unique_ptr<Module> Module::load (const std::string& bundlePath, std::string& error)
{
	std::unique_ptr<Module> module (new Module);
	module->path = bundleBinaryPath (bundlePath);

	// RTLD_NOW makes unresolved symbols fail here rather than at a later call, and RTLD_LOCAL
	// keeps the module's symbols from resolving references in libraries loaded later.
	module->library = dlopen (module->path.c_str (), RTLD_NOW | RTLD_LOCAL);
	if (!module->library)
	{
		const char* reason = dlerror ();
		error = "dlopen failed: " + std::string (reason ? reason : module->path.c_str ());
		return nullptr;
	}

	module->entry = reinterpret_cast<EntryFunction> (module->findSymbol ("ModuleEntry"));
	module->exit = reinterpret_cast<ExitFunction> (module->findSymbol ("ModuleExit"));
	module->factoryFunction =
	    reinterpret_cast<FactoryFunction> (module->findSymbol ("GetPluginFactory"));
	if (!module->entry || !module->exit || !module->factoryFunction)
	{
		error = module->path + " lacks ModuleEntry, ModuleExit or GetPluginFactory";
		return nullptr;
	}

	if (!module->entry (module->library))
	{
		error = "ModuleEntry refused the module";
		return nullptr;
	}
	// Set only after ModuleEntry accepts, so that the destructor does not call ModuleExit for a
	// module that refused.
	module->entered = true;

	module->pluginFactory = module->factoryFunction ();
	if (!module->pluginFactory)
	{
		error = "GetPluginFactory returned no factory";
		return nullptr;
	}
	return module;
}

Module::~Module ()
{
	// The factory's code lives in the library, so its reference goes first, then ModuleExit runs,
	// and dlclose comes last.
	if (pluginFactory)
		pluginFactory->release ();
	// Inside this class exit is the stored ModuleExit pointer, not the C library function.
	if (entered && exit)
		exit ();
	if (library)
		dlclose (library);
}

IPtr<IPluginFactory2> Module::factory2 () const
{
	// The result holds its own reference and must be dropped before the Module is destroyed, since
	// releasing it calls into the library.
	return FUnknownPtr<IPluginFactory2> (pluginFactory);
}

IPtr<IPluginFactory3> Module::factory3 () const
{
	return FUnknownPtr<IPluginFactory3> (pluginFactory);
}

std::vector<PClassInfoW> Module::unicodeClassInfos () const
{
	std::vector<PClassInfoW> infos;
	IPtr<IPluginFactory3> factory = factory3 ();
	if (!factory)
		return infos;
	for (int32 index = 0; index < factory->countClasses (); ++index)
	{
		PClassInfoW info;
		// Classes whose query fails are left out, so a position in the result can differ from the
		// factory's index.
		if (factory->getClassInfoUnicode (index, &info) == kResultOk)
			infos.push_back (info);
	}
	return infos;
}

bool Module::findClass (const char* category, TUID classId) const
{
	for (int32 index = 0; index < pluginFactory->countClasses (); ++index)
	{
		PClassInfo info;
		if (pluginFactory->getClassInfo (index, &info) != kResultOk)
			continue;
		// The bounded compare copes with a category that fills its field without a terminator.
		if (std::strncmp (info.category, category, PClassInfo::kCategorySize) == 0)
		{
			std::memcpy (classId, info.cid, sizeof (TUID));
			return true;
		}
	}
	return false;
}

void* Module::findSymbol (const char* name) const
{
	return library ? dlsym (library, name) : nullptr;
}

} // namespace Vst3Harness
