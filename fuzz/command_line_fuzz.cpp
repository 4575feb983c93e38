// The command line, on any argument vectors (the bytes split at NUL): parsed only, nothing
// runs and no database is touched.
#include "FuzzCheck.h"

#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "core/CmdLineInfo.h"

#include <sstream>
#include <vector>

namespace {

std::vector<std::string> Arguments(const std::string& bytes) {
    std::vector<std::string> args;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = bytes.find('\0', start);
        args.push_back(bytes.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return args;
        start = end + 1;
    }
}

void CheckCommandLine(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    ovl::cli::Console console(out, err);
    ovl::cli::CommandLine commandLine;
    const ovl::cli::ParsedCommandLine parsed = commandLine.Parse(console, args);
    if (!parsed.command) {
        FUZZ_CHECK(parsed.exitCode == ovl::cli::kExitDone ||
                   parsed.exitCode == ovl::cli::kExitUsage);
        // Whatever was refused says so.
        if (parsed.exitCode == ovl::cli::kExitUsage)
            FUZZ_CHECK(!err.str().empty());
        return;
    }
    for (const std::string& word : parsed.switches)
        FUZZ_CHECK(word.size() > 1 && word.front() == '/');
}

void CheckWindowSwitches(const std::vector<std::string>& args) {
    ovl::CCmdLineInfo info;
    info.ParseCommandLine(args);
    std::string expected;
    for (const std::string& arg : args)
        if ((arg.starts_with("/DB:") || arg.starts_with("-DB:")))
            expected = arg.substr(4);
    FUZZ_CHECK(info.m_strDbSubname == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 512) // longer command lines reach nothing new and only slow the search down
        return 0;
    const std::vector<std::string> args = Arguments(ovl::fuzz::Bytes(data, size));
    CheckCommandLine(args);
    CheckWindowSwitches(args);
    return 0;
}
