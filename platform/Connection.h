#pragma once

#include "platform/NativeHandle.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace ovl::db {

class DbException;
class Statement;

// How long an SQLite connection waits for another program's lock before its statement fails,
// unless the connect string or the data source names its own "Timeout". Long enough for the
// kitchen software's own writes, short enough that a user waiting on a busy file is told so.
constexpr int kSqliteBusyTimeoutMs = 10000;

// What a connection is to the program. The statement log (StatementLog) keeps the statements
// of the local and central connections, marked so; those of other connections it leaves out.
enum class ConnectionRole { Other, Local, Central };

// Whose choice a statement's text is: the program's, the same for every driver, or the
// connection's, made for the driver in use only (SQLite's transaction statements, the MySQL
// mode query).
enum class StatementSource { Program, Driver };

// One ODBC connection. Statements may write table and column names in square brackets; the
// connection turns them into the driver's identifier quote before they are sent.
//
// A connection that a lost-connection error broke (a server restart, a network cut) is
// re-opened once, with the connect string it was opened with, by the next statement made on
// it outside a transaction; the statement that met the error has failed, so none runs twice.
// Inside a transaction it stays broken until the transaction ends: its work is gone with the
// server's session. Statements made before the re-opening are closed by it.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens with a driver connect string. A leading "ODBC;" is removed. It never prompts,
    // unless a window was given to AllowPrompt.
    void Open(const std::string& connectString);
    // Set before Open: on Windows the driver manager may then ask the user, in a box over
    // `parentWindow`, for what the connect string lacks; the completed string is kept for
    // re-opening, which never asks. Elsewhere no driver asks, and this changes nothing.
    void AllowPrompt(NativeHandle parentWindow) { m_promptParent = parentWindow; }
    // Set before Open for the statements of the opening to be logged with it.
    void SetRole(ConnectionRole role) { m_role = role; }
    ConnectionRole Role() const { return m_role; }
    void Close();
    // True from Open to Close, also while the connection is broken and waits to be re-opened.
    bool IsOpen() const { return m_hDbc != nullptr || m_bBroken; }
    // Whether a lost connection waits for the next statement to re-open it.
    bool IsBroken() const { return m_bBroken; }

    // Runs a statement that returns no rows.
    void ExecuteDirect(const std::string& sql);

    // Statements sent through Statement since the connection was made, re-openings included:
    // what an action costs in round trips to the server.
    long ExecutedCount() const { return m_nExecuted; }

    const std::string& DbmsName() const { return m_strDbmsName; }
    char IdentifierQuote() const { return m_cQuote; }
    bool IsMySql() const { return m_bMySql; }

    // The statement with every [name] outside string literals in the driver's quotes.
    std::string TranslateBrackets(std::string_view sql) const;
    // A text as an SQL string literal, quotes included, safe for this driver: MySQL also
    // treats the backslash as an escape unless NO_BACKSLASH_ESCAPES is set.
    std::string QuoteText(std::string_view text) const;

    // On SQLite the transaction takes the write lock when it begins, waiting for another
    // program's lock within the busy timeout: a transaction that had read first could not
    // wait for the lock later, and would keep the other program from committing.
    void BeginTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return m_bInTransaction; }

    NativeHandle Handle() const { return m_hDbc; }

private:
    friend class Statement;

    void Connect(std::string connectString, bool mayPrompt = false);
    void ReadDriverInfo();
    void Disconnect();
    void SetAutoCommit(bool on);
    void EndTransaction(bool commit);
    void RunTransactionStatement(const char* sql);

    // For Statement: made ready for a new statement (re-opened when broken or found dead
    // after a pause), told of each failure, and told which statements live on the handle.
    void PrepareForStatement();
    void NoteFailure(const DbException& error);
    void NoteUsed();
    void NoteExecuted() { ++m_nExecuted; }
    // Writes the statement to the statement log when there is one.
    void NoteSent(std::string_view sql, StatementSource source) const;
    void Attach(Statement* statement);
    void Detach(Statement* statement);
    void CloseStatements();
    bool IsDeadAfterPause();
    void Reopen();

    NativeHandle m_hDbc = nullptr;
    std::string m_strConnect; // what Connect was given, for re-opening
    std::string m_strDbmsName;
    ConnectionRole m_role = ConnectionRole::Other;
    NativeHandle m_promptParent = nullptr;
    char m_cQuote = '"';
    bool m_bMySql = false;
    bool m_bSqlite = false;
    bool m_bKeepBrackets = false;
    bool m_bBackslashEscapes = false;
    bool m_bInTransaction = false;
    bool m_bBroken = false;
    std::chrono::steady_clock::time_point m_lastUsed;
    long m_nExecuted = 0;
    std::vector<Statement*> m_statements;
};

} // namespace ovl::db
