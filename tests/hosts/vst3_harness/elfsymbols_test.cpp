/*
 * Checks the symbol reader against a real shared library, a text file and a path that cannot be
 * opened.
 */
#include "elfsymbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

using Vst3Harness::definedDynamicSymbols;

TEST (ElfSymbolsTest, ListsWhatASharedLibraryDefines)
{
	// The C library is on every machine and defines malloc.
	std::string error;
	const auto symbols = definedDynamicSymbols ("/lib/x86_64-linux-gnu/libc.so.6", error);
	ASSERT_TRUE (error.empty ()) << error;
	// A binary search gives a meaningful answer only because the function returns sorted names.
	EXPECT_TRUE (std::binary_search (symbols.begin (), symbols.end (), "malloc"));
	EXPECT_TRUE (std::is_sorted (symbols.begin (), symbols.end ()));
}

TEST (ElfSymbolsTest, ReportsFilesThatAreNotElfObjects)
{
	const std::string path = testing::TempDir () + "not_elf.txt";
	std::ofstream (path) << "plain text";
	std::string error;
	EXPECT_TRUE (definedDynamicSymbols (path, error).empty ());
	EXPECT_FALSE (error.empty ());
	std::remove (path.c_str ());

	// The function writes error only on failure, so the message left by the first case would
	// otherwise satisfy the last check.
	error.clear ();
	EXPECT_TRUE (definedDynamicSymbols ("/nonexistent/file.so", error).empty ());
	EXPECT_FALSE (error.empty ());
}

} // namespace
