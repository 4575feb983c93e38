#pragma once

#include <string>
#include <vector>

namespace ovl {

// The arguments the program was started with, after its own name, in UTF-8. On Windows they
// are read from the wide command line: main's own are in the system's code page, which may
// not hold every character typed.
std::vector<std::string> ProgramArguments(int argc, char** argv);

} // namespace ovl
