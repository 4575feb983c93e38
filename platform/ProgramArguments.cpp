/*
 * Gives the arguments after the program's name in UTF-8: Windows splits its wide command line,
 * other systems copy main's argv.
 */
#include "platform/ProgramArguments.h"

#ifdef _WIN32
#include "platform/WideText.h"

#include <windows.h>

#include <shellapi.h>
#endif

namespace ovl {

#ifdef _WIN32

std::vector<std::string> ProgramArguments(int, char**) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    // Starts at 1 to skip the program's name; a null split yields no arguments.
    for (int i = 1; wide && i < count; ++i)
        args.push_back(text::WideToUtf8(wide[i]));
    LocalFree(wide);
    return args;
}

#else

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

#endif

} // namespace ovl
