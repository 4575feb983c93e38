/*
 * Makes and drops throwaway test databases, either SQLite files or databases on a MariaDB test
 * server, and runs SQL scripts on them. Both constructors first set the ODBC configuration. SQLite
 * then only needs a file path; MariaDB goes through CreateOnServer, which asks MariaDbTestPort for
 * the server port. MariaDbTestPort reads the "port" or "skip" file in the folder chosen by
 * UseMariaDbServerFolder. RunStatements splits script text into statements on lines ending in ';'
 * and runs them over one connection.
 */
#include "tests/support/TestDatabase.h"

#include "platform/DbException.h"
#include "platform/Statement.h"
#include "tests/support/ProcessEnvironment.h"
#include "tests/support/TempDir.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ovl::test {

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string MariaDbServerConnect(int port) {
    return "DRIVER={MySQL ODBC 8.0 ANSI Driver};SERVER=127.0.0.1;PORT=" + std::to_string(port) +
           ";UID=ovltest;PWD=ovltest;";
}

// The atomic counter keeps names unique within a process and the process id keeps them apart
// between processes, e.g. "ovltest_1234_1", then "ovltest_1234_2".
std::string UniqueDatabaseName() {
    static std::atomic<int> counter{0};
    return "ovltest_" + std::to_string(ProcessId()) + "_" + std::to_string(++counter);
}

} // namespace

std::string BackendName(Backend backend) {
    return backend == Backend::Sqlite ? "SQLite" : "MariaDB";
}

std::string QueryRows(db::Connection& connection, const std::string& sql) {
    db::Statement statement(connection);
    // The SQL goes through the connection's TranslateBrackets before it is run.
    statement.ExecDirect(connection.TranslateBrackets(sql));
    std::string rows;
    const int columns = statement.ColumnCount();
    while (statement.Fetch()) {
        // Columns are numbered from 1. A row (1, NULL) becomes "1|NULL|\n".
        for (int i = 1; i <= columns; ++i) {
            std::string value;
            rows += statement.GetText(i, value) ? value : "NULL";
            rows += '|';
        }
        rows += '\n';
    }
    return rows;
}

void UseBuildOdbcConfig() {
    // Only fills a variable that is unset, so values already set in the environment, such as those
    // from ctest, win.
    if (!std::getenv("ODBCSYSINI"))
        SetEnv("ODBCSYSINI", OVL_ODBC_DIR);
    if (!std::getenv("ODBCINI"))
        SetEnv("ODBCINI", OVL_ODBC_DIR "/odbc.ini");
}

namespace {
std::filesystem::path g_serverFolder;
} // namespace

void UseMariaDbServerFolder(const std::filesystem::path& folder) {
    g_serverFolder = folder;
}

int MariaDbTestPort(std::string& reason) {
    // An empty folder means the build's default test database folder.
    const std::filesystem::path dir =
        g_serverFolder.empty() ? std::filesystem::path(OVL_TESTDB_DIR) : g_serverFolder;
    if (std::filesystem::exists(dir / "port"))
        return std::atoi(ReadFile(dir / "port").c_str());
    if (std::filesystem::exists(dir / "skip"))
        reason = ReadFile(dir / "skip");
    else
        reason = "the MariaDB test server is not running (run the tests through ctest)";
    return 0;
}

TestDatabase::TestDatabase(Backend backend) : m_backend(backend) {
    UseBuildOdbcConfig();
    if (backend == Backend::Sqlite) {
        // Each default SQLite database gets its own fresh folder with "test.db" inside.
        m_folder = MakeTempFolder("ovldb-");
        m_strConnect = "DRIVER={SQLite3};Database=" + DriverPath(m_folder / "test.db") + ";";
        return;
    }
    CreateOnServer(UniqueDatabaseName());
}

TestDatabase::TestDatabase(Backend backend, const std::string& name) : m_backend(backend) {
    UseBuildOdbcConfig();
    if (backend == Backend::Sqlite) {
        m_file = ScratchFolder() / (name + ".db");
        // Deletes a file left from an earlier run so the database starts empty.
        std::filesystem::remove(m_file);
        m_strConnect = "DRIVER={SQLite3};Database=" + DriverPath(m_file) + ";";
        return;
    }
    CreateOnServer(name);
}

void TestDatabase::CreateOnServer(const std::string& name) {
    const int port = MariaDbTestPort(m_strSkipReason);
    // With no port, m_strSkipReason carries the reason and m_strConnect stays empty. A CI value of
    // exactly "true" turns this into an exception.
    if (port == 0) {
        const char* ci = std::getenv("CI");
        if (ci && std::string(ci) == "true")
            throw std::runtime_error("MariaDB test server missing under CI: " + m_strSkipReason);
        return;
    }
    // The name is set only once a port is known, so the destructor drops only databases this code
    // created.
    m_strDatabaseName = name;
    m_strServerConnect = MariaDbServerConnect(port);
    db::Connection server;
    server.Open(m_strServerConnect);
    // Dropping first gives a fixed name an empty database even when an earlier run left one
    // behind.
    server.ExecuteDirect("DROP DATABASE IF EXISTS " + m_strDatabaseName);
    server.ExecuteDirect("CREATE DATABASE " + m_strDatabaseName + " CHARACTER SET latin1");
    // The server string already ends in ';', so the DATABASE key can be appended directly.
    m_strConnect = m_strServerConnect + "DATABASE=" + m_strDatabaseName + ";";
}

TestDatabase::~TestDatabase() {
    try {
        if (!m_strDatabaseName.empty()) {
            db::Connection server;
            server.Open(m_strServerConnect);
            server.ExecuteDirect("DROP DATABASE IF EXISTS " + m_strDatabaseName);
        }
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder);
        if (!m_file.empty())
            std::filesystem::remove(m_file);
    } catch (...) {
        // Cleanup failures must not hide the test's own result.
    }
}

std::unique_ptr<db::Connection> TestDatabase::Connect() const {
    auto connection = std::make_unique<db::Connection>();
    connection->Open(m_strConnect);
    return connection;
}

void TestDatabase::RunScript(const std::filesystem::path& script) const {
    // A missing script throws instead of running as an empty one.
    if (!std::filesystem::exists(script))
        throw std::runtime_error("missing script " + script.string());
    RunStatements(ReadFile(script));
}

void TestDatabase::RunStatements(const std::string& statements) const {
    auto connection = Connect();
    std::istringstream in(statements);
    std::string line;
    std::string statement;
    while (std::getline(in, line)) {
        // Strips the CR of CRLF line endings, so a ';' before it still ends the statement.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank and "--" lines are skipped only between statements; inside a statement they are
        // kept.
        if (statement.empty() && (line.empty() || line.rfind("--", 0) == 0))
            continue;
        statement += line;
        statement += '\n';
        const size_t end = line.find_last_not_of(" \t");
        // A statement ends when a line's last non-blank character is ';'. Text after the last such
        // line is never run.
        if (end != std::string::npos && line[end] == ';') {
            // Erases from the final ';' onward, dropping it and the newline; "SELECT 1;  \n"
            // becomes "SELECT 1".
            statement.erase(statement.find_last_of(';'));
            db::Statement st(*connection);
            st.ExecDirect(statement);
            statement.clear();
        }
    }
}

} // namespace ovl::test
