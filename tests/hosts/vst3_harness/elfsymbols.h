// Reads the dynamic symbol table of an ELF64 shared object, to see what a module exports.
#pragma once

#include <string>
#include <vector>

namespace Vst3Harness {

/** Names of the global and weak symbols the object defines in its dynamic symbol table (what a
    host can dlsym), sorted. Empty with a message in error when the file is not a readable
    ELF64 object. */
std::vector<std::string> definedDynamicSymbols (const std::string& path, std::string& error);

} // namespace Vst3Harness
