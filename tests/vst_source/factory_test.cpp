// The module's factory in-process (factory.cpp is compiled into this binary): its life cycle
// around the module-wide pointer, and the class ID bytes of an FUID.

#include "factory.h"
#include "moduleentry.h"
#include "pluginfactory.h"
#include "vst3plugin.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace Steinberg;
using Steinberg::Vst::Morvel::makeClassID;

// Same order as the digits of the registry text: the first group 98f3e91a gives 0x98, 0xF3, 0xE9,
// 0x1A, with no byte swap inside a group.
const unsigned char kTavelmoorClassID[16] = {0x98, 0xF3, 0xE9, 0x1A, 0xFA, 0xA7, 0x3C, 0x29,
                                             0x8D, 0x57, 0xC7, 0xD6, 0x01, 0x5A, 0x71, 0xC5};

TEST (Factory, ModuleHooksAnswerTrue)
{
    EXPECT_TRUE(InitModule());
    EXPECT_TRUE(DeinitModule());
}

TEST (Factory, BuildsTheClassIdFromTheFuidText)
{
    FUID fuid;
    ASSERT_TRUE(fuid.fromRegistryString("{98f3e91a-faa7-3c29-8d57-c7d6015a71c5}"));
    TUID classID;
    makeClassID(fuid, classID);
    EXPECT_EQ(std::memcmp(classID, kTavelmoorClassID, 16), 0);

    // The plug-in's own FUID has to give the same 16 bytes, so a changed ID in the core fails here
    // even when the conversion still works.
    TUID fromCore;
    makeClassID(*Vst::Morvel::VST3Plugin::getFUID(), fromCore);
    EXPECT_EQ(std::memcmp(fromCore, kTavelmoorClassID, 16), 0);
}

TEST (Factory, AnFuidTextOfAnotherLengthGivesAnAllZeroClassId)
{
    // A complete text has 38 characters. The first has 37, one digit short, the second is 32 bare
    // digits, and the last is empty.
    for (const char* text : {"{98f3e91a-faa7-3c29-8d57-c7d6015a71c}", "98f3e91afaa73c298d57c7d6015a71c5", ""})
    {
        FUID fuid;
        fuid.fromRegistryString(text);
        TUID classID;
        // The 0x55 fill shows that zeros compared below were written by makeClassID and were not
        // there before.
        std::memset(classID, 0x55, sizeof(classID));
        makeClassID(fuid, classID);
        const unsigned char zero[16] = {};
        EXPECT_EQ(std::memcmp(classID, zero, 16), 0) << text;
    }
}

TEST (Factory, AnswersTheSameFactoryUntilTheLastReferenceGoes)
{
    // Needs a start without a live factory, so each reference taken here is released again before
    // the end.
    ASSERT_EQ(gPluginFactory, nullptr);
    IPluginFactory* first = GetPluginFactory();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(static_cast<IPluginFactory*>(gPluginFactory), first);
    IPluginFactory* second = GetPluginFactory();
    EXPECT_EQ(second, first);
    // Two calls gave one object with two references, so the releases answer 1 and then 0, and the
    // last one also resets the global pointer.
    EXPECT_EQ(second->release(), 1u);
    EXPECT_EQ(first->release(), 0u);
    EXPECT_EQ(gPluginFactory, nullptr);

    // A new factory registers the same class again.
    IPluginFactory* rebuilt = GetPluginFactory();
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_EQ(rebuilt->countClasses(), 1);
    PClassInfo info;
    ASSERT_EQ(rebuilt->getClassInfo(0, &info), kResultOk);
    EXPECT_EQ(std::memcmp(info.cid, kTavelmoorClassID, 16), 0);

    void* component = nullptr;
    ASSERT_EQ(rebuilt->createInstance(info.cid, Vst::IComponent::iid, &component), kResultOk);
    ASSERT_NE(component, nullptr);
    // The answer 0 shows that the caller held the only reference to the new component.
    EXPECT_EQ(static_cast<Vst::IComponent*>(component)->release(), 0u);
    EXPECT_EQ(rebuilt->release(), 0u);
}

} // namespace
