#pragma once

#include "platform/Connection.h"

#include <string>

namespace ovl::bench {

// The server's count of statements from every client (its Questions counter), read on a
// connection of its own that bypasses the delaying proxy.
class QuestionCounter {
public:
    explicit QuestionCounter(const std::string& connect) { m_db.Open(connect); }
    // Statements counted so far, this counter's own readings taken off.
    long Read();

private:
    db::Connection m_db;
    long m_nOwn = 0;
};

// `connect` (a driver, server, account and database, ending with ';') with the driver options
// of this build's own central endpoint and the port, so that a benchmark connects as the
// program does with its built-in endpoints.
std::string ProgramConnectString(const std::string& connect, int port);

} // namespace ovl::bench
