/*
 * Holds the parts of a database failure and sorts them into classes, by SQLSTATE prefix or exact
 * value and by the native codes of SQLite and MariaDB. EndsTransaction includes both other tests,
 * so any lost-connection or busy error also ends the transaction.
 */
#include "platform/DbException.h"

namespace ovl::db {

// The base is built from message before the member takes it by move, which the order of
// initialisation guarantees, so what() and Message() hold the same text.
DbException::DbException(std::string message, std::string sqlState, long nativeError)
    : std::runtime_error(message), m_strMessage(std::move(message)),
      m_strSqlState(std::move(sqlState)), m_nNativeError(nativeError) {}

namespace {

// SQLite's result codes, which its ODBC driver gives as the native error.
constexpr long kSqliteBusy = 5;
constexpr long kSqliteLocked = 6;
// MariaDB's error numbers.
constexpr long kMariaDbLockWaitTimeout = 1205;
constexpr long kMariaDbDeadlock = 1213;
constexpr long kMariaDbServerGone = 2006;
constexpr long kMariaDbLostConnection = 2013;
constexpr long kMariaDbLostConnectionExtended = 2055;

} // namespace

bool EndsTransaction(const DbException& e) {
    const std::string& state = e.SqlState();
    return state.rfind("40", 0) == 0 || state.rfind("08", 0) == 0 || state == "HYT00" ||
           state == "HYT01" || IsLostConnection(e) || IsBusy(e);
}

bool IsLostConnection(const DbException& e) {
    const long native = e.NativeError();
    return e.SqlState().rfind("08", 0) == 0 || native == kMariaDbServerGone ||
           native == kMariaDbLostConnection || native == kMariaDbLostConnectionExtended;
}

bool IsBusy(const DbException& e) {
    const long native = e.NativeError();
    return e.SqlState() == "40001" || e.SqlState() == "HYT00" || native == kSqliteBusy ||
           native == kSqliteLocked || native == kMariaDbLockWaitTimeout ||
           native == kMariaDbDeadlock;
}

} // namespace ovl::db
