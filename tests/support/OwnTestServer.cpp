#include "tests/support/OwnTestServer.h"

#include "tests/support/TestDatabase.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace ovl::test {

OwnTestServer::OwnTestServer()
    : m_folder(std::string(OVL_TESTDB_DIR) + "-own/" + std::to_string(getpid())) {
    Run("start");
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

void OwnTestServer::Run(const std::string& action) {
    const std::string command = std::string(OVL_SOURCE_DIR) + "/scripts/testdb.sh " + action +
                                " '" + m_folder.string() + "' >/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("testdb.sh " + action + " failed for " + m_folder.string());
}

} // namespace ovl::test
