// The module's class factory: factory information plus a table of registered classes, each with
// its class information and a creation function. Answers IPluginFactory, IPluginFactory2 and
// IPluginFactory3; every class is available in all three forms (8-bit texts are UTF-8, the
// Unicode form UTF-16).
//
// Thread contract: hosts call the factory on their main thread; registration happens while the
// factory is being built (in GetPluginFactory) before any host call. Reference counting is atomic.
#pragma once

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"

#include <vector>

namespace Steinberg {

class CPluginFactory : public IPluginFactory3
{
public:
	/** Makes a new instance for the given context and returns it with one reference (or null). */
	using CreateFunction = FUnknown* (*)(void* context);

	/** A factory with the given information and no classes; it starts with one reference. */
	explicit CPluginFactory (const PFactoryInfo& info);
	/** Clears the module-wide gPluginFactory when it points to this factory. */
	virtual ~CPluginFactory ();

	CPluginFactory (const CPluginFactory&) = delete;
	CPluginFactory& operator= (const CPluginFactory&) = delete;

	/** Register a class; false (and nothing registered) for a null information or creation
	    function, or when a class with the same class ID is already registered. */
	bool registerClass (const PClassInfo* info, CreateFunction createFunction,
	                    void* context = nullptr);
	bool registerClass (const PClassInfo2* info, CreateFunction createFunction,
	                    void* context = nullptr);
	bool registerClass (const PClassInfoW* info, CreateFunction createFunction,
	                    void* context = nullptr);

	bool isClassRegistered (const FUID& cid) const;
	void removeAllClasses ();

	/** The host context given by setHostContext (), or null. */
	FUnknown* getHostContext () const { return hostContext; }

	//--- IPluginFactory ----------------------------------------------------------------------
	tresult PLUGIN_API getFactoryInfo (PFactoryInfo* info) SMTG_OVERRIDE;
	int32 PLUGIN_API countClasses () SMTG_OVERRIDE;
	tresult PLUGIN_API getClassInfo (int32 index, PClassInfo* info) SMTG_OVERRIDE;
	/** Creates the class cid and answers its interface iid (the creation reference is handed
	    over to the caller through that interface). kNoInterface for an unknown class, a failed
	    creation or an interface the instance does not have; kInvalidArgument for null
	    arguments. */
	tresult PLUGIN_API createInstance (FIDString cid, FIDString iid, void** obj) SMTG_OVERRIDE;

	//--- IPluginFactory2 ---------------------------------------------------------------------
	tresult PLUGIN_API getClassInfo2 (int32 index, PClassInfo2* info) SMTG_OVERRIDE;

	//--- IPluginFactory3 ---------------------------------------------------------------------
	tresult PLUGIN_API getClassInfoUnicode (int32 index, PClassInfoW* info) SMTG_OVERRIDE;
	/** Keeps a reference to the host context until the next call or the factory's end. */
	tresult PLUGIN_API setHostContext (FUnknown* context) SMTG_OVERRIDE;

	//--- FUnknown ----------------------------------------------------------------------------
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) SMTG_OVERRIDE;
	uint32 PLUGIN_API addRef () SMTG_OVERRIDE;
	uint32 PLUGIN_API release () SMTG_OVERRIDE;

protected:
	struct ClassEntry
	{
		PClassInfo2 info8;
		PClassInfoW info16;
		CreateFunction createFunction;
		void* context;
	};

	bool addClass (const PClassInfo2& info8, const PClassInfoW& info16,
	               CreateFunction createFunction, void* context);
	const ClassEntry* findClass (const TUID cid) const;

	int32 refCount;
	PFactoryInfo factoryInfo;
	std::vector<ClassEntry> classes;
	IPtr<FUnknown> hostContext;
};

} // namespace Steinberg

/** The module's factory; null until GetPluginFactory () builds one, cleared again when that
    factory is destroyed. */
extern Steinberg::CPluginFactory* gPluginFactory;
