/*
 * Sets the process's streams up for the console, runs the command line on them and flushes both
 * streams before returning the exit code.
 */
#include "cli/Main.h"

#include "cli/CommandLine.h"
#include "cli/WindowsConsole.h"

#include <iostream>

namespace ovl::cli {

int Main(const std::vector<std::string>& args) {
    std::ios::sync_with_stdio(false);
    WriteConsoleAsUnicode();
    Console console(std::cout, std::cerr, ErrorIsTerminal());
    const int code = CommandLine().Run(console, args);
    std::cout.flush();
    std::cerr.flush();
    return code;
}

} // namespace ovl::cli
