/*
 * Builds the databases and files that one start-up test needs. The constructor stops after member
 * set-up when the central database reports a skip reason. Otherwise it runs the central and local
 * schema scripts, adds a few seed rows to each, writes an ODBC data-source file naming the local
 * database, and writes a registry file. The local database and the data-source file share one name
 * per process. The destructor drops the data-source object before deleting its file.
 */
#include "tests/support/StartupFixture.h"

#include "local/LocalConnectString.h"
#include "platform/Connection.h"

#include <cstdlib>
#include <fstream>

namespace ovl::test {

namespace {

// Picks the schema script for a backend, e.g. "central" on MariaDB gives
// "<source>/db/central.mariadb.sql".
std::string ScriptPath(const std::string& name, Backend backend) {
    return std::string(OVL_SOURCE_DIR) + "/db/" + name +
           (backend == Backend::MariaDb ? ".mariadb.sql" : ".sqlite.sql");
}

// A value of a connect string, such as the password of the local server account.
std::string ConnectValue(const std::string& connect, const std::string& key) {
    // Takes the first "key=" in the string; a key that does not appear gives an empty value.
    const size_t start = connect.find(key + "=");
    if (start == std::string::npos)
        return {};
    const size_t from = start + key.size() + 1;
    // With no ';' after the value, find returns npos and substr keeps the rest of the string.
    // Example: "A=1;PWD=x" with key "PWD" gives start 4, from 8, value "x".
    return connect.substr(from, connect.find(';', from) - from);
}

// The local database and the data-source file keep one name for the whole test process.
std::string ProcessLocalName() {
    // Built from the process id alone, so the local database and the data-source file get the same
    // name on every call.
    return "ovlstartup_" + std::to_string(ProcessId());
}

} // namespace

StartupDatabases::StartupDatabases(Backend backend)
    : m_backend(backend), m_central(backend), m_local(backend, ProcessLocalName()) {
    // Only the central database's skip reason is checked: when it is set, nothing is filled or
    // written and m_pDataSources stays empty.
    if (!SkipReason().empty())
        return;
    FillCentral();
    FillLocal();
    WriteDataSources();
    // MariaDB gets a "Database Type" 0 entry under the header; SQLite gets the header alone.
    WriteRegistry(backend == Backend::MariaDb
                      ? "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Varnel\\Ovalane\\ovl\\Config]\n"
                        "\"Database Type\"=dword:00000000\n"
                      : "");
}

StartupDatabases::~StartupDatabases() {
    // The data-source object is released before its file is removed. The error_code overload keeps
    // a failed removal from throwing out of the destructor.
    m_pDataSources.reset();
    std::error_code ignored;
    std::filesystem::remove(OdbcIniPath(), ignored);
}

void StartupDatabases::FillCentral() {
    // The script creates the tables that the INSERT below fills, so it must run first.
    m_central.RunScript(ScriptPath("central", m_backend));
    m_central.RunStatements(
        "INSERT INTO OVLSTATUS (VARID, VARNAME, VARINTVALUE, VARSTRVALUE) VALUES"
        " (0, 'open0', 2, NULL), (1, 'open1', 2, NULL), (4, 'open4', 2, NULL),"
        " (5, 'schema', NULL, '1.0.0.0'), (6, 'data', NULL, '1.2.0.0'),"
        " (13, 'server', NULL, 'central-test'), (15, 'release', 12, NULL);\n");
}

void StartupDatabases::FillLocal() {
    // Same order as the central database: schema script first, then the seed rows.
    m_local.RunScript(ScriptPath("local", m_backend));
    m_local.RunStatements(
        "INSERT INTO Utilisateurs (USER_ID, LANGUE) VALUES (0, 0);\n"
        "INSERT INTO Langue_System (Item_Id, Langue_1) VALUES (263, '2.6.0.600');\n"
        "INSERT INTO Variables (NAME, VALNUM) VALUES ('NUTRIDATARELEASE', 12);\n"
        "INSERT INTO Categories (CLASS_ID, TYPE, MASQUE, PERE_ID, NAME_1, OWNER, ASCHILD,"
        " EXPORTABLE) VALUES (4001, 8, 0, 0, 'Statuts', -1, 0, 1);\n");
}

void StartupDatabases::WriteDataSources() {
    std::ofstream ini(OdbcIniPath());
    // On SQLite both data-source names point at the one local database file named in the connect
    // string.
    if (m_backend == Backend::Sqlite) {
        const std::string database = ConnectValue(m_local.ConnectString(), "Database");
        for (const char* dsn : {"OVL", "OVLLAN"})
            ini << '[' << dsn << "]\nDriver=SQLite3\nDatabase=" << database << "\n\n";
    } else {
        // The local connect string logs in with its fixed server account: give it one.
        const std::string account = ConnectValue(LocalConnectString(0, "OVL", "OVLSRV"), "UID");
        // Builds the connect string a second time, here to read the password.
        const std::string password = ConnectValue(LocalConnectString(0, "OVL", "OVLSRV"), "PWD");
        const std::string database = ConnectValue(m_local.ConnectString(), "DATABASE");
        // Logs in with the test database's own connect string to create the account and grant it
        // rights on the local database. The password is quoted with QuoteText; the account name
        // goes in as it stands.
        db::Connection admin;
        admin.Open(m_local.ConnectString());
        admin.ExecuteDirect("CREATE USER IF NOT EXISTS '" + account +
                            "'@'127.0.0.1' IDENTIFIED BY " + admin.QuoteText(password));
        admin.ExecuteDirect("GRANT ALL ON " + database + ".* TO '" + account + "'@'127.0.0.1'");
        // Three names that differ only in spelling or case, all naming the same server, port and
        // database.
        for (const char* dsn : {"OVLSRV", "OVLSRVSITE2", "OVLSRVSite2"})
            ini << '[' << dsn << "]\nDriver=MySQL ODBC 8.0 ANSI Driver\nSERVER=127.0.0.1\nPORT="
                << ConnectValue(m_local.ConnectString(), "PORT") << "\nDATABASE=" << database
                << "\n\n";
    }
    // Closing flushes the entries to disk before DataSourceFile is given the path.
    ini.close();
    m_pDataSources = std::make_unique<DataSourceFile>(OdbcIniPath());
}

std::filesystem::path StartupDatabases::OdbcIniPath() const {
    // Lives in the scratch folder, not in m_folder, so TempDir does not remove it; the destructor
    // does.
    return ScratchFolder() / (ProcessLocalName() + ".ini");
}

void StartupDatabases::WriteRegistry(const std::string& lines) {
    // Truncates the file, so each call replaces whatever an earlier call wrote.
    std::ofstream reg(RegistryPath());
    reg << "REGEDIT4\n\n" << lines;
}

} // namespace ovl::test
