#include "platform/Connection.h"

#include "platform/FailureHook.h"
#include "platform/Statement.h"
#include "platform/StatementLog.h"
#include "platform/odbc/OdbcError.h"
#include "platform/odbc/OdbcApi.h"
#include "platform/odbc/OdbcTypes.h"

#include <odbcinst.h>

#include <algorithm>
#include <cctype>

namespace ovl::db {

namespace {

std::string Upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// The value of `key` (upper case) in a connect string; empty when it names none.
std::string ConnectValue(const std::string& connectString, const std::string& key) {
    const std::string upper = Upper(connectString);
    for (size_t at = upper.find(key + "="); at != std::string::npos;
         at = upper.find(key + "=", at + 1)) {
        if (at != 0 && upper[at - 1] != ';')
            continue;
        const size_t from = at + key.size() + 1;
        return connectString.substr(from, connectString.find(';', from) - from);
    }
    return {};
}

bool HasKey(const std::string& connectString, const std::string& key) {
    const std::string upper = Upper(connectString);
    const size_t at = upper.find(key + "=");
    return at != std::string::npos && (at == 0 || upper[at - 1] == ';');
}

std::string WithOption(std::string connectString, const std::string& option) {
    if (!connectString.empty() && connectString.back() != ';')
        connectString += ';';
    return connectString + option + ";";
}

// Whether the data source the connect string names sets its own SQLite lock timeout.
bool DataSourceHasTimeout(const std::string& connectString) {
    const std::string dsn = ConnectValue(connectString, "DSN");
    if (dsn.empty())
        return false;
    char value[32] = {};
    SQLGetPrivateProfileString(dsn.c_str(), "Timeout", "", value, sizeof value, "odbc.ini");
    return value[0] != '\0';
}

// A connection idle this long may have been dropped by a server restart meanwhile: the driver
// is asked before the next statement (MariaDB's driver pings the server).
constexpr auto kPauseBeforeCheck = std::chrono::seconds(1);

} // namespace

Connection::Connection() = default;

Connection::~Connection() {
    try {
        Close();
    } catch (...) {
        // A destructor cannot report; the handles are released either way.
    }
}

void Connection::Open(const std::string& connectString) {
    Close();
    std::string text = connectString;
    if (Upper(text.substr(0, 5)) == "ODBC;")
        text.erase(0, 5);
    Connect(text, true);
    // The details the user may have completed are part of the string from now on.
    text = m_strConnect;
    // What the driver is is only known once connected (a data-source name hides it), so
    // connect again with the options the program needs when they were not given.
    std::string wanted = text;
    // Text is code page 1252 end to end. MariaDB's latin1 is code page 1252, and asking for
    // it on the connection keeps the driver from converting the bytes.
    if (m_bMySql && !HasKey(text, "CHARSET"))
        wanted = WithOption(wanted, "CHARSET=latin1");
    // The SQLite driver's own default is 100 s: a user would wait that long behind the
    // kitchen software's lock before being told.
    if (m_bSqlite && !HasKey(text, "TIMEOUT") && !DataSourceHasTimeout(text))
        wanted = WithOption(wanted, "Timeout=" + std::to_string(kSqliteBusyTimeoutMs));
    if (wanted != text) {
        Close();
        Connect(wanted);
    }
}

void Connection::Connect(std::string text, bool mayPrompt) {
    SQLHDBC hdbc = SQL_NULL_HDBC;
    CheckOdbc(SQLAllocHandle(SQL_HANDLE_DBC, OdbcEnvironment(), &hdbc), SQL_HANDLE_ENV,
              OdbcEnvironment(), "Allocating a connection");
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    SQLHWND window = nullptr;
    SQLUSMALLINT completion = SQL_DRIVER_NOPROMPT;
#ifdef _WIN32
    if (mayPrompt && m_promptParent) {
        window = static_cast<SQLHWND>(m_promptParent);
        completion = SQL_DRIVER_COMPLETE;
    }
#else
    (void)mayPrompt;
#endif
    const SQLRETURN rc = SQLDriverConnect(hdbc, window, reinterpret_cast<SQLCHAR*>(text.data()),
                                          static_cast<SQLSMALLINT>(text.size()), out, sizeof out,
                                          &outLength, completion);
    if (!SQL_SUCCEEDED(rc)) {
        DbException error = OdbcException(SQL_HANDLE_DBC, hdbc, "Connecting");
        SQLFreeHandle(SQL_HANDLE_DBC, hdbc);
        throw error;
    }
    m_hDbc = hdbc;
    // What the user completed, when the driver manager asked; a string cut at the buffer's
    // end is of no use for re-opening.
    const bool completed = completion != SQL_DRIVER_NOPROMPT && outLength > 0 &&
                           outLength < static_cast<SQLSMALLINT>(sizeof out);
    m_strConnect = completed ? std::string(reinterpret_cast<const char*>(out),
                                           static_cast<std::size_t>(outLength))
                             : text;
    m_bBroken = false;
    m_lastUsed = std::chrono::steady_clock::now();
    ReadDriverInfo();
}

void Connection::ReadDriverInfo() {
    SQLCHAR buf[256] = {};
    SQLSMALLINT length = 0;
    CheckOdbc(SQLGetInfo(m_hDbc, SQL_DBMS_NAME, buf, sizeof buf, &length), SQL_HANDLE_DBC, m_hDbc,
              "Reading the DBMS name");
    m_strDbmsName = reinterpret_cast<const char*>(buf);
    const std::string upper = Upper(m_strDbmsName);
    m_bMySql =
        upper.find("MYSQL") != std::string::npos || upper.find("MARIADB") != std::string::npos;

    buf[0] = 0;
    CheckOdbc(SQLGetInfo(m_hDbc, SQL_IDENTIFIER_QUOTE_CHAR, buf, sizeof buf, &length),
              SQL_HANDLE_DBC, m_hDbc, "Reading the identifier quote");
    m_cQuote = static_cast<char>(buf[0]);
    // SQLite reads an unknown "name" as a string literal, so a misspelt column would match
    // nothing instead of failing. Its own bracket quoting has no such fallback: keep it.
    m_bSqlite = upper.find("SQLITE") != std::string::npos;
    m_bKeepBrackets = m_bSqlite;

    m_bBackslashEscapes = false;
    if (m_bMySql) {
        Statement st(*this);
        st.ExecDriverStatement("SELECT @@sql_mode");
        std::string mode;
        if (st.Fetch())
            st.GetText(1, mode);
        m_bBackslashEscapes = Upper(mode).find("NO_BACKSLASH_ESCAPES") == std::string::npos;
    }
}

void Connection::Close() {
    CloseStatements();
    if (m_bInTransaction && m_hDbc != nullptr) {
        if (m_bSqlite) {
            try {
                RunTransactionStatement("ROLLBACK");
            } catch (const DbException&) {
                // Closing the file ends the transaction all the same.
            }
        } else {
            SQLEndTran(SQL_HANDLE_DBC, m_hDbc, SQL_ROLLBACK);
        }
    }
    m_bInTransaction = false;
    m_bBroken = false;
    Disconnect();
}

void Connection::Disconnect() {
    if (m_hDbc == nullptr)
        return;
    SQLDisconnect(m_hDbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_hDbc);
    m_hDbc = nullptr;
}

void Connection::Attach(Statement* statement) {
    m_statements.push_back(statement);
}

void Connection::Detach(Statement* statement) {
    m_statements.erase(std::remove(m_statements.begin(), m_statements.end(), statement),
                       m_statements.end());
}

void Connection::CloseStatements() {
    // Their handles die with the connection handle; each statement learns that it is closed.
    for (Statement* statement : m_statements)
        statement->Release();
    m_statements.clear();
}

void Connection::NoteFailure(const DbException& error) {
    if (IsLostConnection(error))
        m_bBroken = true;
}

void Connection::NoteSent(std::string_view sql, StatementSource source) const {
    if (m_role == ConnectionRole::Other || !StatementLog::IsOn())
        return;
    const SqlQuoting quoting{m_bKeepBrackets ? '[' : m_cQuote, m_bBackslashEscapes};
    StatementLog::Write({m_role, source, quoting, std::string(sql)});
}

void Connection::NoteUsed() {
    m_lastUsed = std::chrono::steady_clock::now();
}

bool Connection::IsDeadAfterPause() {
    if (std::chrono::steady_clock::now() - m_lastUsed < kPauseBeforeCheck)
        return false;
    SQLULEN dead = SQL_CD_FALSE;
    const SQLRETURN rc = SQLGetConnectAttr(m_hDbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
    // A driver that cannot tell is taken at its word that all is well.
    return SQL_SUCCEEDED(rc) && dead == SQL_CD_TRUE;
}

void Connection::PrepareForStatement() {
    if (!m_bBroken && !m_bInTransaction && IsDeadAfterPause())
        m_bBroken = true;
    if (m_bBroken) {
        if (m_bInTransaction)
            throw DbException("The connection to the database was lost during a transaction; "
                              "the transaction is over and cannot go on",
                              "08S01");
        Reopen();
    }
    NoteUsed();
}

void Connection::Reopen() {
    CloseStatements();
    Disconnect();
    // One attempt: when the server is still away, its error goes to the caller and the
    // connection stays broken for the next statement to try again.
    Connect(m_strConnect);
}

void Connection::ExecuteDirect(const std::string& sql) {
    Statement st(*this);
    st.ExecDirect(TranslateBrackets(sql));
}

std::string Connection::TranslateBrackets(std::string_view sql) const {
    std::string out;
    out.reserve(sql.size());
    bool inLiteral = false;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (inLiteral && c == '\\' && m_bBackslashEscapes && i + 1 < sql.size()) {
            // Inside a MySQL literal a backslash escapes the next byte, a quote included.
            out += c;
            out += sql[++i];
            continue;
        }
        if (c == '\'')
            inLiteral = !inLiteral; // a doubled quote toggles twice and stays inside
        if (!inLiteral && !m_bKeepBrackets && (c == '[' || c == ']')) {
            if (m_cQuote != ' ' && m_cQuote != '\0')
                out += m_cQuote;
            continue;
        }
        out += c;
    }
    return out;
}

std::string Connection::QuoteText(std::string_view text) const {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    for (char c : text) {
        switch (c) {
        case '\'':
            out += "''";
            break;
        case '\\':
            out += m_bBackslashEscapes ? "\\\\" : "\\";
            break;
        case '\0':
            // A NUL byte would end the statement text early; MySQL has an escape for it,
            // the others keep no NUL in text.
            if (m_bBackslashEscapes)
                out += "\\0";
            break;
        default:
            out += c;
        }
    }
    out += '\'';
    return out;
}

void Connection::SetAutoCommit(bool on) {
    const SQLRETURN rc = SQLSetConnectAttr(
        m_hDbc, SQL_ATTR_AUTOCOMMIT,
        reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER);
    if (!SQL_SUCCEEDED(rc)) {
        DbException error = OdbcException(SQL_HANDLE_DBC, m_hDbc, "Setting auto-commit");
        NoteFailure(error);
        throw error;
    }
}

// Transaction control on SQLite goes by statements, past the failure hook: the driver's own
// transactions begin deferred.
void Connection::RunTransactionStatement(const char* sql) {
    SQLHSTMT statement = SQL_NULL_HSTMT;
    CheckOdbc(SQLAllocHandle(SQL_HANDLE_STMT, m_hDbc, &statement), SQL_HANDLE_DBC, m_hDbc,
              "Allocating a statement");
    std::string text = sql;
    NoteSent(text, StatementSource::Driver);
    const SQLRETURN rc = SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(text.data()),
                                       static_cast<SQLINTEGER>(text.size()));
    if (!SQL_SUCCEEDED(rc)) {
        DbException error = OdbcException(SQL_HANDLE_STMT, statement, text);
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        throw error;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
}

void Connection::BeginTransaction() {
    if (m_bInTransaction)
        throw DbException("A transaction is already running on this connection");
    if (!IsOpen())
        throw DbException("The connection is not open", "08003");
    PrepareForStatement();
    if (m_bSqlite)
        RunTransactionStatement("BEGIN IMMEDIATE");
    else
        SetAutoCommit(false);
    m_bInTransaction = true;
}

void Connection::EndTransaction(bool commit) {
    if (!m_bInTransaction)
        throw DbException("No transaction is running on this connection");
    m_bInTransaction = false;
    // A lost connection took the transaction with the server's session: there is nothing left
    // to roll back, and nothing was committed.
    if (m_bBroken || m_hDbc == nullptr) {
        if (commit)
            throw DbException("The connection to the database was lost: the transaction was not "
                              "committed",
                              "08S01");
        return;
    }
    if (m_bSqlite) {
        try {
            RunTransactionStatement(commit ? "COMMIT" : "ROLLBACK");
        } catch (const DbException&) {
            try {
                RunTransactionStatement("ROLLBACK");
            } catch (const DbException&) {
                // No transaction left to end: the first error is the one to report.
            }
            throw;
        }
        return;
    }
    const SQLSMALLINT completion = commit ? SQL_COMMIT : SQL_ROLLBACK;
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_hDbc, completion);
    if (!SQL_SUCCEEDED(rc)) {
        DbException error = OdbcException(SQL_HANDLE_DBC, m_hDbc, "Ending a transaction");
        NoteFailure(error);
        SQLEndTran(SQL_HANDLE_DBC, m_hDbc, SQL_ROLLBACK);
        // Back to auto-commit as far as the driver lets; the first error is the one to report.
        SQLSetConnectAttr(m_hDbc, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
        throw error;
    }
    SetAutoCommit(true);
}

void Connection::Commit() {
    EndTransaction(true);
}

void Connection::Rollback() {
    EndTransaction(false);
}

} // namespace ovl::db
