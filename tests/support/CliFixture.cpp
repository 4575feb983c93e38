/*
 * Helpers that run the command-line program as a child process and prepare what it reads.
 * ShellWord and CommandPath build shell commands, and Slurp reads back the files a run writes.
 * DemoDataSql and ExecuteScript put the demo generator's SQL into both databases. CliTest gives
 * each test its own configuration tree, settings file and environment. SetUp must run first,
 * because Run, Environment and WriteSettings use the m_pDatabases and m_settingsPath it sets; Run
 * sends both output streams to files in the test's folder and reads them after the child ends.
 */
#include "tests/support/CliFixture.h"

#include "platform/Statement.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#ifdef _WIN32
// The Windows runtime names, so that DemoDataSql builds unchanged on both platforms.
#define popen _popen
#define pclose _pclose
#else
#include <sys/wait.h>
#endif

namespace {
// The generator's bytes as written, with no line-end translation on Windows.
#ifdef _WIN32
const char* const kReadBytes = "rb";
#else
// POSIX makes no text/binary difference, so plain "r" already keeps the bytes.
const char* const kReadBytes = "r";
#endif
} // namespace

namespace ovl::test {

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Each single quote closes the quoted word, adds an escaped quote and opens it again: O'Brien
// becomes 'O'\''Brien'.
std::string ShellWord(const std::string& text) {
    std::string word = "'";
    for (char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

void ExecuteScript(db::Connection& connection, const std::string& script) {
    std::istringstream in(script);
    std::string line;
    std::string statement;
    while (std::getline(in, line)) {
        // Blank and "--" lines are skipped only between statements; inside a statement they are
        // kept as part of it.
        if (statement.empty() && (line.empty() || line.rfind("--", 0) == 0))
            continue;
        statement += line;
        statement += '\n';
        // Trailing spaces, tabs and carriage returns are ignored when looking for the closing ';',
        // so scripts with CRLF line ends split the same way.
        const size_t end = line.find_last_not_of(" \t\r");
        if (end != std::string::npos && line[end] == ';') {
            // Cuts from the last ';' of the gathered text, which is this line's terminator,
            // removing it and the newline after it. A ';' that ends a line inside a string literal
            // would split the statement there too.
            statement.erase(statement.find_last_of(';'));
            connection.ExecuteDirect(statement);
            statement.clear();
        }
    }
}

// A program's path as the command interpreter takes it: under wine, cmd.exe wants the host's
// root as drive Z: and backslashes.
std::string CommandPath(const std::string& path) {
#ifdef _WIN32
    // For example "/tmp/a/gen" becomes "Z:\tmp\a\gen".
    std::string windows = "Z:" + path;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
#else
    return path;
#endif
}

const std::string& DemoDataSql(Backend backend, const std::string& target) {
    // Keyed by dialect and target, for example "sqlitecentral". The map lives for the whole
    // process, so the returned reference stays valid.
    static std::map<std::string, std::string> made;
    const std::string dialect = backend == Backend::MariaDb ? "mariadb" : "sqlite";
    // operator[] adds an empty entry on the first call, and a non-empty entry means the
    // generator's output is already there.
    std::string& sql = made[dialect + target];
    if (!sql.empty())
        return sql;
    const std::string command =
        CommandPath(OVL_DEMODATA_PATH) + " --dialect " + dialect + " --target " + target;
    FILE* pipe = popen(command.c_str(), kReadBytes);
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    char buffer[65536];
    // Appends blocks until fread returns 0, at end of output or on error.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        sql.append(buffer, n);
    // A non-zero exit status and empty output both count as failure.
    if (pclose(pipe) != 0 || sql.empty())
        throw std::runtime_error("the demo generator failed: " + command);
    return sql;
}

// Replaces the start-up fixture's few rows by the demo generator's databases.
void LoadDemoData(StartupDatabases& databases, Backend backend) {
    auto central = databases.Central().Connect();
    // OVLSTATUS is emptied before the central script runs, and four local tables before the local
    // one, so the script's rows replace the fixture's rows there.
    central->ExecuteDirect("DELETE FROM OVLSTATUS");
    ExecuteScript(*central, DemoDataSql(backend, "central"));
    auto local = databases.Local().Connect();
    for (const char* table : {"Utilisateurs", "Langue_System", "Variables", "Categories"})
        local->ExecuteDirect(std::string("DELETE FROM ") + table);
    ExecuteScript(*local, DemoDataSql(backend, "local"));
}

// GTEST_SKIP leaves SetUp at once, before any folder is created.
void CliTest::SetUp() {
    m_pDatabases = std::make_unique<StartupDatabases>(GetParam());
    if (!m_pDatabases->SkipReason().empty())
        GTEST_SKIP() << m_pDatabases->SkipReason();
    // A copy that a test can change before Run; Environment hands it to the program.
    m_strCentralConnect = m_pDatabases->CentralConnect();
    // The same folder that Environment gives as XDG_CONFIG_HOME, holding the copied registry file
    // and the settings folder.
    const auto config = Folder() / "config";
    std::filesystem::create_directories(config / "Varnel" / "Ovalane");
    std::filesystem::copy_file(m_pDatabases->RegistryPath(),
                               config / "Varnel" / "Ovalane" / "registry.reg");
    m_settingsPath = config / "Brodaine" / "Ovl VNS database Importer" / "ovlnutriimport.ini";
    std::filesystem::create_directories(m_settingsPath.parent_path());
}

void CliTest::WriteSettings(const std::string& lines) {
    // The temporary stream truncates, so each call replaces the whole settings file.
    std::ofstream(m_settingsPath) << lines;
}

std::string CliTest::Environment() const {
    // Each value goes through ShellWord, so a connect string with spaces, quotes or percent signs
    // reaches the child as it is.
    return "OVLNUTRI_CENTRAL=" + ShellWord(m_strCentralConnect) +
           " XDG_CONFIG_HOME=" + ShellWord((Folder() / "config").string()) +
           " XDG_RUNTIME_DIR=" + ShellWord(Folder().string());
}

std::string CliTest::LocalRows(const std::string& sql) {
    return QueryRows(*m_pDatabases->Local().Connect(), sql);
}

std::string CliTest::CentralRows(const std::string& sql) {
    return QueryRows(*m_pDatabases->Central().Connect(), sql);
}

std::string CliTest::LocalSnapshot() {
    std::string snapshot;
    // Fixed tables, each ordered by its key, so two snapshots of the same data compare equal
    // whatever order the rows were written in.
    for (const char* query : {"SELECT * FROM Ingredients ORDER BY INGRED_ID",
                              "SELECT * FROM NutriIngred ORDER BY ING_ID, NUTRI_ID",
                              "SELECT * FROM CategIngre ORDER BY INGR_ID, CLASS_ID",
                              "SELECT * FROM CategIngAllerg ORDER BY INGR_ID, CLASS_ID",
                              "SELECT * FROM MSpecifIng ORDER BY ID, IDMSPECIF",
                              "SELECT * FROM LibellesPreEmballe ORDER BY ID"})
        snapshot += LocalRows(query);
    return snapshot;
}

std::string CliTest::WriteFile(const std::string& name, const std::string& bytes) {
    const auto path = Folder() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

RunResult CliTest::Run(const std::string& args) {
    const auto folder = Folder();
    // env sets the variables for the child only. args is pasted in as shell text, and "out" and
    // "err" are overwritten on each run.
    const std::string command = "env " + Environment() + " " + OVL_CLI_PATH + " " + args + " >" +
                                ShellWord((folder / "out").string()) + " 2>" +
                                ShellWord((folder / "err").string());
    RunResult result;
    const int status = std::system(command.c_str());
#ifdef _WIN32
    result.exitCode = status;
#else
    // A child ended by a signal gives -1; on Windows the value from std::system is taken as the
    // exit code itself.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    result.out = Slurp(folder / "out");
    result.err = Slurp(folder / "err");
    return result;
}

} // namespace ovl::test
