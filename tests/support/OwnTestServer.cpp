#include "tests/support/OwnTestServer.h"

#include "tests/support/ProcessEnvironment.h"
#include "tests/support/TestDatabase.h"

#include <chrono>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace ovl::test {

namespace {

// The last lines of a log of the server's set-up, to say why it did not start.
std::string LogTail(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::deque<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
        if (lines.size() > 5)
            lines.pop_front();
    }
    std::string tail;
    for (const std::string& line : lines)
        tail += "\n  " + line;
    return tail;
}

// The exit code the script wrote at its end, or -1 when it wrote none within two minutes.
int AwaitedExitCode(const std::filesystem::path& result) {
    for (int waited = 0; waited < 1200; ++waited) {
        std::ifstream in(result);
        int code = -1;
        if (in >> code)
            return code;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
}

} // namespace

OwnTestServer::OwnTestServer()
    : m_folder(std::string(OVL_TESTDB_DIR) + "-own/" + std::to_string(getpid())) {
    Run("start");
    if (!std::filesystem::exists(m_folder / "port")) {
        // Named by its own cause, not as the shared server's absence.
        m_strSkipReason = "the test's own MariaDB server did not start in " + m_folder.string() +
                          LogTail(m_folder / "install.log") + LogTail(m_folder / "error.log");
        return;
    }
    UseMariaDbServerFolder(m_folder);
    MariaDbTestPort(m_strSkipReason);
}

OwnTestServer::~OwnTestServer() {
    UseMariaDbServerFolder({});
    try {
        Run("stop");
    } catch (...) {
        // The test run's cleanup stops it all the same.
    }
}

void OwnTestServer::Stop() {
    Run("stop-server");
}

void OwnTestServer::Start() {
    Run("start-server");
}

void OwnTestServer::Restart() {
    Run("restart");
}

// Through the shell that std::system runs. Under wine that is cmd, which hands a host program
// its arguments with any quotes still in them, and returns without waiting for it: the folder
// goes unquoted there (one that would need quoting is refused), and the script's exit code is
// awaited in the result file it writes at its end. Elsewhere sh, where single quotes keep the
// folder whole.
void OwnTestServer::Run(const std::string& action) {
    const std::string folder = m_folder.string();
#ifdef _WIN32
    if (folder.find_first_of(" \t\"'&|<>^%") != std::string::npos)
        throw std::runtime_error("the test server's folder cannot be passed through wine's cmd: " +
                                 folder);
    const std::string quoted = folder;
    const char* const discard = " >NUL";
#else
    const std::string quoted = "'" + folder + "'";
    const char* const discard = " >/dev/null";
#endif
    const std::filesystem::path result = folder + ".result";
    std::filesystem::create_directories(m_folder.parent_path());
    std::filesystem::remove(result);
    SetEnv("OVL_TESTDB_RESULT", result.string());
    const std::string command =
        std::string(OVL_SOURCE_DIR) + "/scripts/testdb.sh " + action + " " + quoted + discard;
    const int launched = std::system(command.c_str());
    UnsetEnv("OVL_TESTDB_RESULT");
    const int status = launched != 0 ? launched : AwaitedExitCode(result);
    std::filesystem::remove(result);
    if (status != 0)
        throw std::runtime_error("testdb.sh " + action + " failed for " + folder +
                                 LogTail(m_folder / "install.log"));
}

} // namespace ovl::test
