/*
 * Writes and reads small files through `CFileStream` and compares positions, return values and the
 * bytes on disk. Each test works in its own temporary folder; content is prepared and read back
 * with standard streams, so the class is not checked against itself.
 */
#include "vstgui_lite/lib/cfilestream.h"
#include "support/testimages.h"
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

// Binary mode keeps line breaks as they are. A file that cannot be opened gives an empty string.
std::string contents (const std::string& path)
{
	std::ifstream in (path, std::ios::binary);
	return std::string (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char> ());
}

TEST (CFileStream, TruncatingWriteReplacesTheContentAndSeekToEndIsItsStart)
{
	TempFolder folder;
	const std::string path = folder.file ("preset.txt");
	{
		// The temporary stream closes at the end of this statement, so the text is in the file
		// before it is opened again.
		std::ofstream (path) << "an older, longer content";
	}
	CFileStream stream;
	ASSERT_TRUE (stream.open (path.c_str (), CFileStream::kWriteMode | CFileStream::kTruncateMode));
	EXPECT_EQ (stream.seek (0, CFileStream::kSeekEnd), 0);
	EXPECT_TRUE (stream << std::string ("\tint index = 0;\n"));
	EXPECT_TRUE (stream << std::string ("line 2\n"));
	// 16 characters and 7 more; no terminating zero is written.
	EXPECT_EQ (stream.tell (), 23);
	stream.close ();
	EXPECT_EQ (contents (path), "\tint index = 0;\nline 2\n");
}

TEST (CFileStream, WritingWithoutTruncationKeepsTheRestAndSeekingAppends)
{
	TempFolder folder;
	const std::string path = folder.file ("f.bin");
	{
		std::ofstream (path) << "abcdef";
	}
	CFileStream stream;
	ASSERT_TRUE (stream.open (path.c_str (), CFileStream::kReadMode | CFileStream::kWriteMode));
	char buffer[3] = {};
	EXPECT_EQ (stream.readRaw (buffer, 3), 3u);
	EXPECT_EQ (std::string (buffer, 3), "abc");
	// Reading and writing share one position: after three bytes read, X replaces the d at offset
	// 3.
	EXPECT_EQ (stream.writeRaw ("X", 1), 1u);
	// Overwriting left the size at 6, so "gh" lands behind the f.
	EXPECT_EQ (stream.seek (0, CFileStream::kSeekEnd), 6);
	EXPECT_TRUE (stream << std::string ("gh"));
	stream.rewind ();
	EXPECT_EQ (stream.tell (), 0);
	stream.close ();
	EXPECT_EQ (contents (path), "abcXefgh");
}

TEST (CFileStream, RefusesWhatCannotBeOpened)
{
	TempFolder folder;
	CFileStream stream;
	EXPECT_FALSE (stream.open (folder.file ("missing").c_str (), CFileStream::kReadMode));
	EXPECT_FALSE (stream.open (folder.file ("no/folder/x").c_str (), CFileStream::kWriteMode));
	// A mode with neither reading nor writing is refused.
	EXPECT_FALSE (stream.open (folder.file ("x").c_str (), 0));
	EXPECT_FALSE (stream.open (nullptr, CFileStream::kWriteMode));
	EXPECT_FALSE (stream.isOpen ());
	// On a closed stream writing reports 0 bytes and seeking -1.
	EXPECT_EQ (stream.writeRaw ("x", 1), 0u);
	EXPECT_FALSE (stream << std::string ("x"));
	EXPECT_EQ (stream.seek (0, CFileStream::kSeekSet), -1);
	ASSERT_TRUE (stream.open (folder.file ("new").c_str (), CFileStream::kWriteMode));
	// A stream that already holds an open file refuses another one.
	EXPECT_FALSE (stream.open (folder.file ("other").c_str (), CFileStream::kWriteMode));
}

} // namespace
