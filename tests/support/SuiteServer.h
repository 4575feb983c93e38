#pragma once

#include "tests/support/OwnTestServer.h"

#include <exception>
#include <memory>
#include <string>

namespace ovl::test {

// One own MariaDB server for a whole test suite, for suites that restart it under a running
// application. Started by the suite's SetUpTestSuite and gone in its TearDownTestSuite: the
// driver manager keeps the process's data-source entries, port and all, so the server of a
// test process stays on one port.
class SuiteServer {
public:
    void Start() {
        try {
            m_pServer = std::make_unique<OwnTestServer>();
        } catch (const std::exception& e) {
            m_strFailure = e.what();
        }
    }
    void Stop() { m_pServer.reset(); }

    // Empty when the server was set up; otherwise why not, which fails each test.
    const std::string& Failure() const { return m_strFailure; }
    // Empty when the server runs; otherwise why this machine cannot run one.
    const std::string& SkipReason() const { return m_pServer->SkipReason(); }

    OwnTestServer& Server() { return *m_pServer; }

private:
    std::unique_ptr<OwnTestServer> m_pServer;
    std::string m_strFailure;
};

} // namespace ovl::test
