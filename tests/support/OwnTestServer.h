#pragma once

#include <filesystem>
#include <string>

namespace ovl::test {

// A throwaway MariaDB server of one test's own, for tests that stop and restart it: the
// shared server of the test run stays up for the tests running beside them. While it lives,
// the MariaDB test databases are made on it. Stopped and removed at the end; the test run's
// cleanup also stops any that a crashed test left behind.
class OwnTestServer {
public:
    OwnTestServer();
    ~OwnTestServer();
    OwnTestServer(const OwnTestServer&) = delete;
    OwnTestServer& operator=(const OwnTestServer&) = delete;

    // Empty when the server runs; otherwise why the test must be skipped.
    const std::string& SkipReason() const { return m_strSkipReason; }

    // The server goes away as in a restart: its clients' connections are cut.
    void Stop();
    // It comes back on the same data and port.
    void Start();
    void Restart();

private:
    void Run(const std::string& action);

    std::filesystem::path m_folder;
    std::string m_strSkipReason;
};

} // namespace ovl::test
