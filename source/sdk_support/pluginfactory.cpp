/*
 * Keeps a plug-in's list of classes and serves it to a host through the VST 3 factory interfaces.
 * Whatever record form a class is registered with, addClass receives both an 8-bit and a UTF-16
 * version and stores them with the creation function, so the info queries copy stored data without
 * converting text. createInstance finds the entry by its ID bytes, calls that function with the
 * stored context and asks the new object for the wanted interface. The factory is reference
 * counted and deletes itself on the last release.
 */
#include "pluginfactory.h"

#include "unicodetext.h"

#include <cstring>

Steinberg::CPluginFactory* gPluginFactory = nullptr;

namespace Steinberg {

namespace {

// The text fields of the information records: same width copied (and terminated, since hosts
// read them as C strings), the other width converted.
template <size_t N>
void copyText (char8 (&destination)[N], const char8* source)
{
	// Zero-filling first and copying at most N - 1 characters keeps the last one 0, so an overlong
	// text is cut but still terminated; a null source gives an empty text.
	std::memset (destination, 0, N);
	if (source)
		strncpy8 (destination, source, N - 1);
}

template <size_t N>
void copyText (char16 (&destination)[N], const char16* source)
{
	// memset counts bytes, so the size here is sizeof and not N, while the copy below counts
	// characters.
	std::memset (destination, 0, sizeof (destination));
	if (source)
		strncpy16 (destination, source, N - 1);
}

// Chosen when the widths differ; a source array of the same width decays to a pointer and takes
// one of the overloads above.
template <size_t N, size_t M>
void copyText (char16 (&destination)[N], const char8 (&source)[M])
{
	UnicodeText::utf8ToUtf16 (source, M, destination, N);
}

template <size_t N, size_t M>
void copyText (char8 (&destination)[N], const char16 (&source)[M])
{
	UnicodeText::utf16ToUtf8 (source, M, destination, N);
}

// A class information record in the form To (PClassInfo2 or PClassInfoW), from either form.
template <class To, class From>
To classInfoAs (const From& info)
{
	To copy;
	std::memcpy (copy.cid, info.cid, sizeof (TUID));
	copy.cardinality = info.cardinality;
	copyText (copy.category, info.category);
	copyText (copy.name, info.name);
	copy.classFlags = info.classFlags;
	copyText (copy.subCategories, info.subCategories);
	copyText (copy.vendor, info.vendor);
	copyText (copy.version, info.version);
	copyText (copy.sdkVersion, info.sdkVersion);
	return copy;
}

} // namespace

// The count starts at 1, so the creator owns a reference and must release it.
CPluginFactory::CPluginFactory (const PFactoryInfo& info) : refCount (1)
{
	copyText (factoryInfo.vendor, info.vendor);
	copyText (factoryInfo.url, info.url);
	copyText (factoryInfo.email, info.email);
	factoryInfo.flags = info.flags;
}

CPluginFactory::~CPluginFactory ()
{
	// The comparison keeps the end of another factory instance from clearing the global pointer.
	if (gPluginFactory == this)
		gPluginFactory = nullptr;
}

bool CPluginFactory::registerClass (const PClassInfo* info, CreateFunction createFunction,
                                    void* context)
{
	if (!info)
		return false;
	// The fields that the short record lacks, such as vendor and version, keep what the
	// PClassInfo2 constructor gives them.
	PClassInfo2 info8;
	std::memcpy (info8.cid, info->cid, sizeof (TUID));
	info8.cardinality = info->cardinality;
	copyText (info8.category, info->category);
	copyText (info8.name, info->name);
	return addClass (info8, classInfoAs<PClassInfoW> (info8), createFunction, context);
}

bool CPluginFactory::registerClass (const PClassInfo2* info, CreateFunction createFunction,
                                    void* context)
{
	if (!info)
		return false;
	// Copying field by field terminates the texts even if the caller filled an array completely;
	// the wide form is then derived from this copy.
	const PClassInfo2 info8 = classInfoAs<PClassInfo2> (*info);
	return addClass (info8, classInfoAs<PClassInfoW> (info8), createFunction, context);
}

bool CPluginFactory::registerClass (const PClassInfoW* info, CreateFunction createFunction,
                                    void* context)
{
	if (!info)
		return false;
	const PClassInfoW info16 = classInfoAs<PClassInfoW> (*info);
	return addClass (classInfoAs<PClassInfo2> (info16), info16, createFunction, context);
}

bool CPluginFactory::addClass (const PClassInfo2& info8, const PClassInfoW& info16,
                               CreateFunction createFunction, void* context)
{
	// A repeated ID is refused, so the first registration stays and findClass has at most one
	// match.
	if (!createFunction || findClass (info8.cid))
		return false;
	classes.push_back ({info8, info16, createFunction, context});
	return true;
}

const CPluginFactory::ClassEntry* CPluginFactory::findClass (const TUID cid) const
{
	for (const ClassEntry& entry : classes)
	{
		if (std::memcmp (entry.info8.cid, cid, sizeof (TUID)) == 0)
			return &entry;
	}
	return nullptr;
}

bool CPluginFactory::isClassRegistered (const FUID& cid) const
{
	TUID bytes;
	cid.toTUID (bytes);
	return findClass (bytes) != nullptr;
}

void CPluginFactory::removeAllClasses ()
{
	// Pointers from findClass and class indexes handed out earlier become invalid here; the same
	// IDs can be registered again afterwards.
	classes.clear ();
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo (PFactoryInfo* info)
{
	if (!info)
		return kInvalidArgument;
	*info = factoryInfo;
	return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses ()
{
	return static_cast<int32> (classes.size ());
}

tresult PLUGIN_API CPluginFactory::getClassInfo (int32 index, PClassInfo* info)
{
	if (!info || index < 0 || index >= countClasses ())
		return kInvalidArgument;
	const PClassInfo2& source = classes[static_cast<size_t> (index)].info8;
	*info = PClassInfo ();
	std::memcpy (info->cid, source.cid, sizeof (TUID));
	info->cardinality = source.cardinality;
	// The byte counts are those of the destination arrays; the stored texts were terminated at
	// registration.
	std::memcpy (info->category, source.category, sizeof (info->category));
	std::memcpy (info->name, source.name, sizeof (info->name));
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2 (int32 index, PClassInfo2* info)
{
	if (!info || index < 0 || index >= countClasses ())
		return kInvalidArgument;
	*info = classes[static_cast<size_t> (index)].info8;
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode (int32 index, PClassInfoW* info)
{
	if (!info || index < 0 || index >= countClasses ())
		return kInvalidArgument;
	*info = classes[static_cast<size_t> (index)].info16;
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance (FIDString cid, FIDString iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	*obj = nullptr;
	if (!cid || !iid)
		return kInvalidArgument;

	// The ID is passed as a character pointer but is raw binary: findClass compares sizeof (TUID)
	// bytes, and a zero byte among them does not end it.
	const ClassEntry* entry = findClass (cid);
	if (!entry)
		return kNoInterface;
	FUnknown* instance = entry->createFunction (entry->context);
	if (!instance)
		return kNoInterface;

	// The creation function must hand over one reference. For an object starting at 1, a
	// successful query raises the count to 2 and the release returns it to 1; after a failed query
	// the release drops it to 0, so the object does not leak.
	const tresult result = instance->queryInterface (iid, obj);
	instance->release (); // the caller now holds the reference taken by queryInterface
	if (result != kResultOk)
	{
		*obj = nullptr;
		return kNoInterface;
	}
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::setHostContext (FUnknown* context)
{
	hostContext = context;
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::queryInterface (const TUID iid, void** obj)
{
	// A matching macro line adds a reference, stores the cast pointer and returns from the method,
	// so the code after the macros runs when no ID matched.
	QUERY_INTERFACE (iid, obj, FUnknown::iid, IPluginFactory)
	QUERY_INTERFACE (iid, obj, IPluginFactory::iid, IPluginFactory)
	QUERY_INTERFACE (iid, obj, IPluginFactory2::iid, IPluginFactory2)
	QUERY_INTERFACE (iid, obj, IPluginFactory3::iid, IPluginFactory3)
	*obj = nullptr;
	return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef ()
{
	return static_cast<uint32> (FUnknownPrivate::atomicAdd (refCount, 1));
}

uint32 PLUGIN_API CPluginFactory::release ()
{
	// The decision uses the value returned by the atomic step and not the member, because another
	// thread may delete the object once this reference is gone. From 2 references, one caller gets
	// 1 and the other gets 0 and deletes.
	const int32 remaining = FUnknownPrivate::atomicAdd (refCount, -1);
	if (remaining == 0)
	{
		delete this;
		return 0;
	}
	return static_cast<uint32> (remaining);
}

} // namespace Steinberg
