// CFileStream: a file opened for reading and/or writing, with raw and text output and seeking.
// Writing creates the file when it is missing; kTruncateMode empties it first.
//
// Thread contract: one stream is used by one thread at a time.
#pragma once

#include "vstguibase.h"
#include <string>

namespace VSTGUI {

class CFileStream
{
public:
	enum Mode : int32
	{
		kReadMode = 1 << 0,
		kWriteMode = 1 << 1,
		kTruncateMode = 1 << 2,
	};
	enum SeekMode
	{
		kSeekSet,
		kSeekCurrent,
		kSeekEnd,
	};

	CFileStream () = default;
	~CFileStream () noexcept;
	CFileStream (const CFileStream&) = delete;
	CFileStream& operator= (const CFileStream&) = delete;

	// False when the file cannot be opened with `mode` (a combination of Mode bits with read or
	// write among them) or this stream is open already.
	bool open (UTF8StringPtr path, int32 mode);
	bool isOpen () const noexcept { return fd >= 0; }
	void close ();

	// Bytes written or read; fewer (0 on a closed stream) on an error or at the end of the file.
	uint32 writeRaw (const void* buffer, uint32 size);
	uint32 readRaw (void* buffer, uint32 size);
	// The new position, -1 on a closed stream or a bad position.
	int64 seek (int64 position, SeekMode mode);
	int64 tell () const;
	void rewind () { seek (0, kSeekSet); }

	// Writes the text's bytes (no terminator); true when all were written.
	bool operator<< (const std::string& text);

private:
	int fd {-1};
};

} // VSTGUI
