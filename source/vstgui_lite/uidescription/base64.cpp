/*
 * Turns bytes into base64 text and back, working on groups of three bytes or four characters
 * packed into one 24-bit number. encode picks characters from kAlphabet by their 6-bit value and
 * decode gets the values back through valueOf, so the two must keep the same order. decode
 * collects into a local string and hands it over only once the whole text is accepted.
 */
#include "base64.h"

namespace VSTGUI {
namespace Base64 {

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf (unsigned char c)
{
	if (c >= 'A' && c <= 'Z')
		return c - 'A';
	if (c >= 'a' && c <= 'z')
		return c - 'a' + 26;
	if (c >= '0' && c <= '9')
		return c - '0' + 52;
	if (c == '+')
		return 62;
	if (c == '/')
		return 63;
	return -1;
}
} // namespace

std::string encode (const std::string& bytes)
{
	std::string out;
	out.reserve ((bytes.size () + 2) / 3 * 4);
	size_t i = 0;
	for (; i + 2 < bytes.size (); i += 3)
	{
		const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 |
		                   (unsigned char)bytes[i + 2];
		out += kAlphabet[v >> 18 & 63];
		out += kAlphabet[v >> 12 & 63];
		out += kAlphabet[v >> 6 & 63];
		out += kAlphabet[v & 63];
	}
	const size_t rest = bytes.size () - i;
	if (rest > 0)
	{
		// A single byte 'M' (77) gives 77 >> 2 = 19, 'T', then (77 & 3) << 4 = 16, 'Q', and two
		// '=' complete "TQ==".
		unsigned v = (unsigned char)bytes[i] << 16;
		if (rest == 2)
			v |= (unsigned char)bytes[i + 1] << 8;
		out += kAlphabet[v >> 18 & 63];
		out += kAlphabet[v >> 12 & 63];
		out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
		out += '=';
	}
	return out;
}

bool decode (const std::string& text, std::string& bytes)
{
	std::string out;
	out.reserve (text.size () / 4 * 3);
	unsigned group = 0;
	int count = 0;
	int padding = 0;
	for (unsigned char c : text)
	{
		if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
			continue;
		if (c == '=')
		{
			// Padding only ends a group: after two or three characters of it.
			if (count < 2)
				return false;
			++padding;
			++count;
		}
		else
		{
			const int v = valueOf (c);
			if (v < 0 || padding > 0)
				return false;
			group = group << 6 | static_cast<unsigned> (v);
			++count;
		}
		if (count == 4)
		{
			// Missing characters count as zero bits, which puts the bytes where a full group has
			// them: "TQ==" gives 19 << 6 | 16 = 1232, and after the shift by 12 the top byte is 77
			// again.
			group <<= 6 * padding;
			out += static_cast<char> (group >> 16 & 0xff);
			if (padding < 2)
				out += static_cast<char> (group >> 8 & 0xff);
			if (padding < 1)
				out += static_cast<char> (group & 0xff);
			group = 0;
			count = 0;
			if (padding > 0)
				padding = -1; // nothing may follow a padded group
		}
		else if (padding < 0)
			return false;
	}
	if (count != 0)
		return false;
	bytes = std::move (out);
	return true;
}

} // Base64
} // VSTGUI
