#pragma once

#include <string>
#include <vector>

namespace ovl::cli {

// The program: the command line's commands (args in UTF-8, after the program's name) on the
// process's streams. No exception leaves it.
int Main(const std::vector<std::string>& args);

} // namespace ovl::cli
