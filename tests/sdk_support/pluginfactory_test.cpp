/*
 * Tests the plug-in factory from registration to instance creation. A test registers a class
 * record in one of three forms (basic, extended or wide) together with a create function, reads it
 * back through the getters or asks createInstance for an object. Probe is the object that gets
 * made, and its static count of living instances lets the fixture notice a leak. Lifetimes are
 * reference counted by hand, so a test that gives up the fixture's factory has to set the pointer
 * to null.
 */
#include "pluginfactory.h"

#include "base/source/fobject.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace Steinberg;

const FUID kProbeClass (0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00);
const FUID kOtherClass (0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10);

// An instance the factory can make: it has IPluginBase and counts its lifetime.
class Probe : public FObject, public IPluginBase
{
public:
	// Each construction raises the shared count and each destruction lowers it, so 0 means that no
	// instance is left.
	explicit Probe (void* context) : context (context) { ++alive; }
	~Probe () override { --alive; }

	tresult PLUGIN_API initialize (FUnknown*) override { return kResultOk; }
	tresult PLUGIN_API terminate () override { return kResultOk; }

	OBJ_METHODS (Probe, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IPluginBase)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

	static FUnknown* create (void* context)
	{
		// Kept in a static because the instance may be gone, or not reachable as a Probe, when the
		// test looks.
		lastContext = context;
		// Probe reaches FUnknown through both FObject and IPluginBase, so a direct conversion
		// would be ambiguous; the cast picks one path. The new object starts with one reference,
		// which passes to the caller.
		return static_cast<IPluginBase*> (new Probe (context));
	}
	// A create function that makes nothing, for the case where a registered class cannot deliver
	// an object.
	static FUnknown* fail (void*) { return nullptr; }

	void* context;
	static int alive;
	static void* lastContext;
};

int Probe::alive = 0;
void* Probe::lastContext = nullptr;

// Counts references so tests can watch the factory hold and release a host context.
class CountedContext : public FUnknown
{
public:
	tresult PLUGIN_API queryInterface (const TUID, void** obj) override
	{
		*obj = nullptr;
		return kNoInterface;
	}
	// These two only count. Nothing is deleted at 0, so the object can live on the stack and be
	// read after the factory lets go of it.
	uint32 PLUGIN_API addRef () override { return static_cast<uint32> (++references); }
	uint32 PLUGIN_API release () override { return static_cast<uint32> (--references); }
	// The test's own reference is the 1, so a value of 2 means that the factory holds one.
	int references = 1;
};

// Fills the caller's buffer and returns it, so that the conversion fits inside an argument list.
// The buffer has to live as long as the returned reference is used.
TUID& bytesOf (const FUID& id, TUID& out)
{
	id.toTUID (out);
	return out;
}

PClassInfo2 probeInfo2 (const FUID& id, const char* name)
{
	TUID cid;
	// The record keeps the ID in an array of its own, so the local buffer may go away on return.
	return PClassInfo2 (bytesOf (id, cid), PClassInfo::kManyInstances, kVstAudioEffectClass, name,
	                    3, "Fx|Delay", "Probe Vendor", "2.0.1.7", "VST 3.6.13");
}

class PluginFactoryTest : public ::testing::Test
{
protected:
	PluginFactoryTest ()
	: info ("Brindle Test", "https://example.com", "mailto:probe@example.com",
	        PFactoryInfo::kUnicode)
	{
		factory = new CPluginFactory (info);
	}
	~PluginFactoryTest () override
	{
		// Null when the test has already released the factory; a second release would touch a
		// deleted object.
		if (factory)
			factory->release ();
		EXPECT_EQ (Probe::alive, 0);
	}

	PFactoryInfo info;
	CPluginFactory* factory = nullptr;
};

TEST_F (PluginFactoryTest, AnswersItsFactoryInformation)
{
	PFactoryInfo answer;
	ASSERT_EQ (factory->getFactoryInfo (&answer), kResultOk);
	EXPECT_STREQ (answer.vendor, "Brindle Test");
	EXPECT_STREQ (answer.url, "https://example.com");
	EXPECT_STREQ (answer.email, "mailto:probe@example.com");
	// kUnicode is 1 << 4, so 16 is the flag that the fixture passed in.
	EXPECT_EQ (answer.flags, 16);
	EXPECT_EQ (factory->getFactoryInfo (nullptr), kInvalidArgument);
}

TEST_F (PluginFactoryTest, TerminatesTextsThatFillTheirFields)
{
	// 80 characters do not fit the 64 of kNameSize, so 63 of them and the terminator remain.
	const std::string longVendor (80, 'v');
	PFactoryInfo full (longVendor.c_str (), "u", "e", 0);
	CPluginFactory* other = new CPluginFactory (full);
	PFactoryInfo answer;
	other->getFactoryInfo (&answer);
	EXPECT_EQ (std::string (answer.vendor), std::string (PFactoryInfo::kNameSize - 1, 'v'));
	other->release ();
}

TEST_F (PluginFactoryTest, AnswersAllThreeFactoryInterfaces)
{
	for (const FUID* iid : {&FUnknown::iid, &IPluginFactory::iid, &IPluginFactory2::iid,
	                        &IPluginFactory3::iid})
	{
		void* answer = nullptr;
		ASSERT_EQ (factory->queryInterface (*iid, &answer), kResultOk);
		EXPECT_NE (answer, nullptr);
		// A successful query adds a reference. Without this release the factory would outlive the
		// fixture.
		static_cast<FUnknown*> (answer)->release ();
	}
	// Starts non-null, because otherwise a refused query that leaves the pointer untouched would
	// pass as well.
	void* answer = reinterpret_cast<void*> (0x1);
	EXPECT_EQ (factory->queryInterface (Vst::IComponent::iid, &answer), kNoInterface);
	EXPECT_EQ (answer, nullptr);
}

TEST_F (PluginFactoryTest, CountsReferencesAndClearsTheModuleFactoryWhenDestroyed)
{
	gPluginFactory = factory;
	// The global pointer holds no reference: the count goes from the fixture's 1 to 2, then back
	// to 1 and 0. The last release destroys the factory, and that clears the global.
	EXPECT_EQ (factory->addRef (), 2u);
	EXPECT_EQ (factory->release (), 1u);
	EXPECT_EQ (factory->release (), 0u);
	// Keeps the fixture's destructor from releasing the destroyed factory.
	factory = nullptr;
	EXPECT_EQ (gPluginFactory, nullptr);
}

TEST_F (PluginFactoryTest, LeavesAnotherModuleFactoryAlone)
{
	CPluginFactory* other = new CPluginFactory (info);
	gPluginFactory = factory;
	// Destroys a factory that the global does not point to, so the global has to stay as it is.
	other->release ();
	EXPECT_EQ (gPluginFactory, factory);
	gPluginFactory = nullptr;
}

TEST_F (PluginFactoryTest, AnswersAClassInAllThreeForms)
{
	// The name is UTF-8: the bytes C3 B6 are U+00F6 and E2 84 A6 are U+2126. The narrow getters
	// must answer the same bytes, the wide getter one UTF-16 unit for each of the two characters.
	const PClassInfo2 registered = probeInfo2 (kProbeClass, "Tavelm\xC3\xB6or \xE2\x84\xA6");
	ASSERT_TRUE (factory->registerClass (&registered, Probe::create));
	ASSERT_EQ (factory->countClasses (), 1);

	TUID expected;
	kProbeClass.toTUID (expected);

	PClassInfo info1;
	ASSERT_EQ (factory->getClassInfo (0, &info1), kResultOk);
	EXPECT_EQ (std::memcmp (info1.cid, expected, sizeof (TUID)), 0);
	EXPECT_EQ (info1.cardinality, PClassInfo::kManyInstances);
	EXPECT_STREQ (info1.category, "Audio Module Class");
	EXPECT_STREQ (info1.name, "Tavelm\xC3\xB6or \xE2\x84\xA6");

	PClassInfo2 info2;
	ASSERT_EQ (factory->getClassInfo2 (0, &info2), kResultOk);
	EXPECT_EQ (std::memcmp (info2.cid, expected, sizeof (TUID)), 0);
	EXPECT_EQ (info2.classFlags, 3u);
	EXPECT_STREQ (info2.subCategories, "Fx|Delay");
	EXPECT_STREQ (info2.vendor, "Probe Vendor");
	EXPECT_STREQ (info2.version, "2.0.1.7");
	EXPECT_STREQ (info2.sdkVersion, "VST 3.6.13");

	PClassInfoW infoW;
	ASSERT_EQ (factory->getClassInfoUnicode (0, &infoW), kResultOk);
	EXPECT_EQ (std::memcmp (infoW.cid, expected, sizeof (TUID)), 0);
	// The same value as kManyInstances, here written as a number.
	EXPECT_EQ (infoW.cardinality, 0x7FFFFFFF);
	EXPECT_STREQ (infoW.category, "Audio Module Class");
	EXPECT_EQ (std::u16string (infoW.name), u"Tavelm\u00F6or \u2126");
	EXPECT_EQ (infoW.classFlags, 3u);
	EXPECT_STREQ (infoW.subCategories, "Fx|Delay");
	EXPECT_EQ (std::u16string (infoW.vendor), u"Probe Vendor");
	EXPECT_EQ (std::u16string (infoW.version), u"2.0.1.7");
	EXPECT_EQ (std::u16string (infoW.sdkVersion), u"VST 3.6.13");
}

TEST_F (PluginFactoryTest, AnswersAUnicodeRegistrationInUtf8)
{
	TUID cid;
	const PClassInfoW registered (bytesOf (kProbeClass, cid), 1, "Service", u"Gr\u00FC\u00DFe",
	                              0, "", u"V\u00E9ndor", u"1.0", u"VST 3.7");
	ASSERT_TRUE (factory->registerClass (&registered, Probe::create));

	PClassInfo2 info2;
	ASSERT_EQ (factory->getClassInfo2 (0, &info2), kResultOk);
	// The literal is split because a hex escape takes in all hex digits that follow, and e is one:
	// it would be read as part of the escape for 9F.
	EXPECT_STREQ (info2.name, "Gr\xC3\xBC\xC3\x9F" "e");
	EXPECT_STREQ (info2.vendor, "V\xC3\xA9ndor");
	EXPECT_EQ (info2.cardinality, 1);
	EXPECT_STREQ (info2.category, "Service");

	PClassInfoW infoW;
	ASSERT_EQ (factory->getClassInfoUnicode (0, &infoW), kResultOk);
	EXPECT_EQ (std::u16string (infoW.name), u"Gr\u00FC\u00DFe");
}

TEST_F (PluginFactoryTest, AnswersABasicRegistrationWithEmptyExtendedFields)
{
	TUID cid;
	// The basic record has only ID, cardinality, category and name, so the other getters have to
	// answer empty texts for the rest.
	const PClassInfo registered (bytesOf (kProbeClass, cid), 1, "Service", "Basic");
	ASSERT_TRUE (factory->registerClass (&registered, Probe::create));

	PClassInfo2 info2;
	ASSERT_EQ (factory->getClassInfo2 (0, &info2), kResultOk);
	EXPECT_STREQ (info2.name, "Basic");
	EXPECT_STREQ (info2.subCategories, "");
	EXPECT_STREQ (info2.version, "");
	PClassInfoW infoW;
	ASSERT_EQ (factory->getClassInfoUnicode (0, &infoW), kResultOk);
	EXPECT_EQ (std::u16string (infoW.name), u"Basic");
}

TEST_F (PluginFactoryTest, RefusesIncompleteAndDuplicateRegistrations)
{
	const PClassInfo2 registered = probeInfo2 (kProbeClass, "Probe");
	// A bare nullptr would fit the overloads for the other record types too; the cast selects one.
	EXPECT_FALSE (factory->registerClass (static_cast<const PClassInfo2*> (nullptr), Probe::create));
	EXPECT_FALSE (factory->registerClass (&registered, nullptr));
	EXPECT_TRUE (factory->registerClass (&registered, Probe::create));
	// The same class ID again: the second registration is refused and the count stays at 1.
	EXPECT_FALSE (factory->registerClass (&registered, Probe::create));
	EXPECT_EQ (factory->countClasses (), 1);
	EXPECT_TRUE (factory->isClassRegistered (kProbeClass));
	EXPECT_FALSE (factory->isClassRegistered (kOtherClass));

	factory->removeAllClasses ();
	EXPECT_EQ (factory->countClasses (), 0);
}

TEST_F (PluginFactoryTest, RejectsClassIndexesOutsideTheTable)
{
	const PClassInfo2 registered = probeInfo2 (kProbeClass, "Probe");
	factory->registerClass (&registered, Probe::create);
	PClassInfo info1;
	PClassInfo2 info2;
	PClassInfoW infoW;
	// With one class registered only index 0 is valid; -1 and 1 are its nearest neighbours on both
	// sides.
	for (int32 index : {-1, 1})
	{
		EXPECT_EQ (factory->getClassInfo (index, &info1), kInvalidArgument);
		EXPECT_EQ (factory->getClassInfo2 (index, &info2), kInvalidArgument);
		EXPECT_EQ (factory->getClassInfoUnicode (index, &infoW), kInvalidArgument);
	}
	EXPECT_EQ (factory->getClassInfo2 (0, nullptr), kInvalidArgument);
}

TEST_F (PluginFactoryTest, CreatesAnInstanceThroughTheAskedInterface)
{
	int context = 0;
	const PClassInfo2 registered = probeInfo2 (kProbeClass, "Probe");
	// The pointer given here at registration is what the create function receives at each
	// creation.
	factory->registerClass (&registered, Probe::create, &context);

	TUID cid;
	IPluginBase* instance = nullptr;
	ASSERT_EQ (factory->createInstance (bytesOf (kProbeClass, cid), IPluginBase::iid,
	                                    reinterpret_cast<void**> (&instance)),
	           kResultOk);
	ASSERT_NE (instance, nullptr);
	EXPECT_EQ (Probe::lastContext, &context);
	EXPECT_EQ (Probe::alive, 1);
	// Creation starts the count at 1 and the query for the interface adds one. An answer of 0
	// shows that the factory has given up its own reference.
	EXPECT_EQ (instance->release (), 0u) << "the caller holds the only reference";
	EXPECT_EQ (Probe::alive, 0);
}

TEST_F (PluginFactoryTest, RefusesInstancesItCannotGive)
{
	const PClassInfo2 registered = probeInfo2 (kProbeClass, "Probe");
	const PClassInfo2 failing = probeInfo2 (kOtherClass, "Failing");
	factory->registerClass (&registered, Probe::create);
	factory->registerClass (&failing, Probe::fail);

	TUID probe, other, unknown;
	kProbeClass.toTUID (probe);
	kOtherClass.toTUID (other);
	FUID (1, 2, 3, 4).toTUID (unknown);

	void* answer = reinterpret_cast<void*> (0x1);
	// The create function does run here, and only the query on the finished Probe fails, so the
	// factory has to release what it just made.
	EXPECT_EQ (factory->createInstance (probe, Vst::IComponent::iid, &answer), kNoInterface);
	EXPECT_EQ (answer, nullptr);
	EXPECT_EQ (Probe::alive, 0) << "an instance without the interface is released";

	answer = reinterpret_cast<void*> (0x1);
	EXPECT_EQ (factory->createInstance (unknown, IPluginBase::iid, &answer), kNoInterface);
	EXPECT_EQ (answer, nullptr);
	// This class is registered, but its create function answers null; the result is the same as
	// for an unknown ID.
	EXPECT_EQ (factory->createInstance (other, IPluginBase::iid, &answer), kNoInterface);
	// A null ID or result pointer is an error of the caller and gets kInvalidArgument, not
	// kNoInterface.
	EXPECT_EQ (factory->createInstance (nullptr, IPluginBase::iid, &answer), kInvalidArgument);
	EXPECT_EQ (factory->createInstance (probe, nullptr, &answer), kInvalidArgument);
	EXPECT_EQ (factory->createInstance (probe, IPluginBase::iid, nullptr), kInvalidArgument);
}

TEST_F (PluginFactoryTest, HoldsTheHostContextUntilReplacedOrDestroyed)
{
	CountedContext first, second;
	EXPECT_EQ (factory->setHostContext (&first), kResultOk);
	EXPECT_EQ (first.references, 2);
	EXPECT_EQ (factory->getHostContext (), &first);
	// Replacing moves the factory's reference: first falls from 2 to 1 and second rises from 1 to
	// 2.
	factory->setHostContext (&second);
	EXPECT_EQ (first.references, 1);
	EXPECT_EQ (second.references, 2);
	// Both contexts are locals and die before the fixture's destructor runs, so the factory has to
	// release second before this test ends.
	factory->release ();
	factory = nullptr;
	EXPECT_EQ (second.references, 1);
}

} // namespace
