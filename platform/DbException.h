#pragma once

#include <stdexcept>
#include <string>

namespace ovl::db {

// A failure of the database layer: the driver's diagnostic text, its SQLSTATE and its native
// error code. Every ODBC failure raises one.
class DbException : public std::runtime_error {
public:
    DbException(std::string message, std::string sqlState = "HY000", long nativeError = 0);

    const std::string& Message() const { return m_strMessage; }
    const std::string& SqlState() const { return m_strSqlState; }
    long NativeError() const { return m_nNativeError; }

private:
    std::string m_strMessage;
    std::string m_strSqlState;
    long m_nNativeError;
};

// Whether the error leaves the transaction unable to go on: a deadlock or serialization
// failure (SQLSTATE 40xxx, after which the server may already have rolled it back), a lost
// connection (08xxx) or a timeout (HYT00, HYT01), or another program's lock that held the
// statement past its wait. Work that ignores a statement's own failure must not ignore these.
bool EndsTransaction(const DbException& e);

// Whether the connection is gone: SQLSTATE 08xxx, or MariaDB's "server has gone away" (2006)
// and "lost connection" (2013, 2055), which its driver may report as HY000.
bool IsLostConnection(const DbException& e);

// Whether another connection's locks kept the statement from running: SQLite's "database is
// locked" and "table is locked" (5, 6) after its busy timeout, MariaDB's lock wait timeout
// (1205) and deadlock (1213, SQLSTATE 40001), or a query timeout (HYT00).
bool IsBusy(const DbException& e);

} // namespace ovl::db
