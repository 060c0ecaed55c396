#include "cfilestream.h"
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace VSTGUI {

CFileStream::~CFileStream () noexcept { close (); }

bool CFileStream::open (UTF8StringPtr path, int32 mode)
{
	if (isOpen () || !path || !*path)
		return false;
	const bool read = mode & kReadMode;
	const bool write = mode & kWriteMode;
	if (!read && !write)
		return false;
	int flags = O_CLOEXEC;
	if (read && write)
		flags |= O_RDWR;
	else
		flags |= write ? O_WRONLY : O_RDONLY;
	if (write)
		flags |= O_CREAT;
	if (write && (mode & kTruncateMode))
		flags |= O_TRUNC;
	do
		fd = ::open (path, flags, 0644);
	while (fd < 0 && errno == EINTR);
	return fd >= 0;
}

void CFileStream::close ()
{
	if (fd >= 0)
		::close (fd);
	fd = -1;
}

namespace {

// Repeats a read or write until `size` bytes are through, the end is reached or it fails.
template <class Byte, class Transfer>
uint32 transferAll (Byte* bytes, uint32 size, Transfer transfer)
{
	uint32 done = 0;
	while (done < size)
	{
		const ssize_t n = transfer (bytes + done, size - done);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
			break;
		done += static_cast<uint32> (n);
	}
	return done;
}

} // namespace

uint32 CFileStream::writeRaw (const void* buffer, uint32 size)
{
	if (!isOpen () || !buffer)
		return 0;
	return transferAll (static_cast<const char*> (buffer), size,
	                    [this] (const char* bytes, uint32 count) { return ::write (fd, bytes, count); });
}

uint32 CFileStream::readRaw (void* buffer, uint32 size)
{
	if (!isOpen () || !buffer)
		return 0;
	return transferAll (static_cast<char*> (buffer), size,
	                    [this] (char* bytes, uint32 count) { return ::read (fd, bytes, count); });
}

int64 CFileStream::seek (int64 position, SeekMode mode)
{
	if (!isOpen ())
		return -1;
	const int whence = mode == kSeekSet ? SEEK_SET : mode == kSeekCurrent ? SEEK_CUR : SEEK_END;
	return ::lseek (fd, static_cast<off_t> (position), whence);
}

int64 CFileStream::tell () const { return isOpen () ? ::lseek (fd, 0, SEEK_CUR) : -1; }

bool CFileStream::operator<< (const std::string& text)
{
	size_t done = 0;
	while (done < text.size ())
	{
		const size_t chunk = std::min<size_t> (text.size () - done, 1u << 30);
		const uint32 n = writeRaw (text.data () + done, static_cast<uint32> (chunk));
		if (n == 0)
			return false;
		done += n;
	}
	return true;
}

} // VSTGUI
