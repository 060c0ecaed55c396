/*
 * Defines InitModule and DeinitModule itself, so the tests can count the calls and choose the
 * answers. ModuleEntry and bundleEntry raise one shared count and the exits lower it; the first
 * entry initializes and the last exit deinitializes. Count and handle are process-wide, so a test
 * has to pair its successful entries with exits, which the fixture's destructor checks.
 */
#include "moduleentry.h"

#include <gtest/gtest.h>

namespace {

int initCalls = 0;
int deinitCalls = 0;
bool initAnswer = true;
bool deinitAnswer = true;

} // namespace

// Stands outside the unnamed namespace because the module entry code can only link to a function
// with external linkage.
bool InitModule ()
{
	++initCalls;
	return initAnswer;
}

bool DeinitModule ()
{
	++deinitCalls;
	return deinitAnswer;
}

namespace {

class ModuleEntryTest : public ::testing::Test
{
protected:
	ModuleEntryTest ()
	{
		initCalls = 0;
		deinitCalls = 0;
		initAnswer = true;
		deinitAnswer = true;
	}
	~ModuleEntryTest () override { EXPECT_EQ (Steinberg::getModuleEntryCount (), 0); }

	// Only its address matters, as a recognizable module handle.
	int handle = 0;
};

TEST_F (ModuleEntryTest, InitializesOnTheFirstEntryAndDeinitializesOnTheLastExit)
{
	EXPECT_TRUE (ModuleEntry (&handle));
	EXPECT_TRUE (ModuleEntry (&handle));
	EXPECT_EQ (initCalls, 1);
	EXPECT_EQ (Steinberg::getModuleEntryCount (), 2);
	EXPECT_EQ (Steinberg::getModuleHandle (), &handle);

	EXPECT_TRUE (ModuleExit ());
	EXPECT_EQ (deinitCalls, 0);
	EXPECT_TRUE (ModuleExit ());
	EXPECT_EQ (deinitCalls, 1);
	EXPECT_EQ (Steinberg::getModuleHandle (), nullptr);
}

TEST_F (ModuleEntryTest, RefusesAnExitWithoutEntry)
{
	EXPECT_FALSE (ModuleExit ());
	EXPECT_FALSE (bundleExit ());
	EXPECT_EQ (deinitCalls, 0);
}

TEST_F (ModuleEntryTest, CountsBundleAndModuleEntriesTogether)
{
	EXPECT_TRUE (bundleEntry (&handle));
	EXPECT_TRUE (ModuleEntry (nullptr));
	EXPECT_EQ (initCalls, 1);
	EXPECT_EQ (Steinberg::getModuleHandle (), &handle) << "the first entry's handle is kept";
	EXPECT_TRUE (ModuleExit ());
	EXPECT_TRUE (bundleExit ());
	EXPECT_EQ (deinitCalls, 1);
}

TEST_F (ModuleEntryTest, DoesNotCountAnEntryThatInitModuleRefuses)
{
	initAnswer = false;
	EXPECT_FALSE (ModuleEntry (&handle));
	EXPECT_EQ (Steinberg::getModuleEntryCount (), 0);
	EXPECT_EQ (Steinberg::getModuleHandle (), nullptr);
	EXPECT_FALSE (ModuleExit ());
	EXPECT_EQ (deinitCalls, 0);

	initAnswer = true;
	EXPECT_TRUE (ModuleEntry (&handle));
	EXPECT_EQ (initCalls, 2) << "a refused start is tried again on the next entry";
	EXPECT_TRUE (ModuleExit ());
}

TEST_F (ModuleEntryTest, ReportsAFailedDeinitialization)
{
	deinitAnswer = false;
	ASSERT_TRUE (ModuleEntry (&handle));
	// The failure is passed on, yet the count still drops from 1 to 0.
	EXPECT_FALSE (ModuleExit ());
	EXPECT_EQ (Steinberg::getModuleEntryCount (), 0);
}

} // namespace
