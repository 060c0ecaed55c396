/*
 * Loads a whole ELF64 file into memory and lists the symbols it defines for dynamic linking. The
 * file header leads to the section table, a dynamic symbol section there points to its string
 * table through sh_link, and each symbol holds an offset into that table for its name. Headers and
 * symbols are copied out through a bounds-checked read, and a failure sets error and returns an
 * empty list.
 */
#include "elfsymbols.h"

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Vst3Harness {

namespace {

template <class T>
bool readAt (const std::vector<char>& file, size_t offset, T& value)
{
	// Comparing the remaining bytes, rather than offset + sizeof (T), avoids a wrap-around when
	// the file supplies a huge offset.
	if (offset > file.size () || file.size () - offset < sizeof (T))
		return false;
	// Copying also works at offsets that are not aligned for T, where a pointer cast would not be
	// valid.
	std::memcpy (&value, file.data () + offset, sizeof (T));
	return true;
}

} // namespace

std::vector<std::string> definedDynamicSymbols (const std::string& path, std::string& error)
{
	std::vector<std::string> names;
	std::ifstream stream (path, std::ios::binary);
	if (!stream)
	{
		error = "cannot open " + path;
		return names;
	}
	const std::vector<char> file ((std::istreambuf_iterator<char> (stream)),
	                              std::istreambuf_iterator<char> ());

	Elf64_Ehdr header;
	// The section entry size must match because the lookup below steps through the table by sizeof
	// (Elf64_Shdr).
	if (!readAt (file, 0, header) || std::memcmp (header.e_ident, ELFMAG, SELFMAG) != 0 ||
	    header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof (Elf64_Shdr))
	{
		error = path + " is not an ELF64 object";
		return names;
	}

	auto section = [&] (size_t index, Elf64_Shdr& out) {
		return index < header.e_shnum &&
		       readAt (file, header.e_shoff + index * sizeof (Elf64_Shdr), out);
	};

	for (size_t index = 0; index < header.e_shnum; ++index)
	{
		Elf64_Shdr symbols;
		if (!section (index, symbols) || symbols.sh_type != SHT_DYNSYM)
			continue;
		Elf64_Shdr strings;
		if (!section (symbols.sh_link, strings) || symbols.sh_entsize != sizeof (Elf64_Sym) ||
		    strings.sh_offset > file.size () || file.size () - strings.sh_offset < strings.sh_size)
		{
			error = path + ": malformed dynamic symbol table";
			return {};
		}
		const size_t count = symbols.sh_size / sizeof (Elf64_Sym);
		for (size_t k = 0; k < count; ++k)
		{
			Elf64_Sym symbol;
			if (!readAt (file, symbols.sh_offset + k * sizeof (Elf64_Sym), symbol))
			{
				error = path + ": truncated dynamic symbol table";
				return {};
			}
			const unsigned binding = ELF64_ST_BIND (symbol.st_info);
			// Undefined entries are imports from other objects, and local ones cannot be found by
			// dlsym.
			if (symbol.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK))
				continue;
			if (symbol.st_name >= strings.sh_size)
				continue;
			const char* name = file.data () + strings.sh_offset + symbol.st_name;
			// The name may run to the end of the table without a terminator, so its length is
			// capped: a table of 100 bytes and a name at 90 leave room for 10.
			const size_t room = strings.sh_size - symbol.st_name;
			const std::string text (name, strnlen (name, room));
			if (!text.empty ())
				names.push_back (text);
		}
	}
	std::sort (names.begin (), names.end ());
	return names;
}

} // namespace Vst3Harness
