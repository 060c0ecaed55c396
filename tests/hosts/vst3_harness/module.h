// A VST 3 module loaded the way a Linux host loads it: dlopen of the binary inside the bundle,
// ModuleEntry (handle), GetPluginFactory (); on destruction the factory reference is released,
// ModuleExit () called and the library closed.
//
// Thread contract: use from one thread (the host's main thread).
#pragma once

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"

#include <memory>
#include <string>
#include <vector>

namespace Vst3Harness {

/** The binary of a bundle folder: <folder>/Contents/x86_64-linux/<stem of folder>.so. A path
    that is not a folder is answered unchanged. */
std::string bundleBinaryPath (const std::string& bundlePath);

class Module
{
public:
	using EntryFunction = bool (*) (void*);
	using ExitFunction = bool (*) ();
	using FactoryFunction = Steinberg::IPluginFactory* (*) ();

	/** Loads a .vst3 bundle folder (or the .so itself). Null, with the reason in error, when the
	    library does not open, lacks ModuleEntry, ModuleExit or GetPluginFactory, ModuleEntry
	    refuses or no factory comes back. */
	static std::unique_ptr<Module> load (const std::string& bundlePath, std::string& error);

	~Module ();
	Module (const Module&) = delete;
	Module& operator= (const Module&) = delete;

	/** The factory; the module holds one reference until it is destroyed. */
	Steinberg::IPluginFactory* factory () const { return pluginFactory; }
	/** The factory through IPluginFactory2 / IPluginFactory3 (null when not offered). */
	Steinberg::IPtr<Steinberg::IPluginFactory2> factory2 () const;
	Steinberg::IPtr<Steinberg::IPluginFactory3> factory3 () const;

	/** Class information of every class, through IPluginFactory3 (Unicode). */
	std::vector<Steinberg::PClassInfoW> unicodeClassInfos () const;
	/** The class ID of the first class of the category (for example kVstAudioEffectClass);
	    false when there is none. */
	bool findClass (const char* category, Steinberg::TUID classId) const;

	const std::string& binaryPath () const { return path; }
	void* handle () const { return library; }
	/** dlsym in the loaded library (null when the module does not export the name). */
	void* findSymbol (const char* name) const;

	EntryFunction moduleEntry () const { return entry; }
	ExitFunction moduleExit () const { return exit; }
	FactoryFunction getPluginFactory () const { return factoryFunction; }

private:
	Module () = default;

	std::string path;
	void* library = nullptr;
	EntryFunction entry = nullptr;
	ExitFunction exit = nullptr;
	FactoryFunction factoryFunction = nullptr;
	Steinberg::IPluginFactory* pluginFactory = nullptr;
	bool entered = false;
};

} // namespace Vst3Harness
