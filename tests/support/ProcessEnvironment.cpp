/*
 * Process helpers in two versions, one chosen at compile time: Windows, where the tests run under
 * wine, and POSIX. The difference that matters is DataSourceFile. On POSIX it points ODBCINI at
 * another file and restores the variable afterwards. Under wine it copies the new file's content
 * over the file that ODBCINI already names, and writes the old content back when the object ends.
 */
#include "tests/support/ProcessEnvironment.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace ovl::test {

#ifdef _WIN32
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void WriteAll(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

} // namespace

int ProcessId() {
    return _getpid();
}

void SetEnv(const std::string& name, const std::string& value) {
    _putenv_s(name.c_str(), value.c_str());
}

void UnsetEnv(const std::string& name) {
    // With the Windows runtime, an empty value removes the variable.
    _putenv_s(name.c_str(), "");
}

// The wine runner names a host folder; a path from the root is on the drive of the host's
// root, where the tests run.
std::filesystem::path ScratchFolder() {
    const char* scratch = std::getenv("OVL_TEST_SCRATCH");
    // An unset or empty OVL_TEST_SCRATCH falls back to "/tmp".
    return scratch && *scratch ? std::filesystem::path(scratch) : std::filesystem::path("/tmp");
}

std::string DriverPath(const std::filesystem::path& path) {
    // generic_string gives forward slashes, whatever the separator in the path.
    return path.generic_string();
}

DataSourceFile::DataSourceFile(const std::filesystem::path& file) {
    const char* current = std::getenv("ODBCINI");
    // When ODBCINI is unset or empty, no file is touched and the destructor writes nothing back.
    if (!current || !*current)
        return;
    m_bHadPrevious = true;
    // The named file's current content is kept so the destructor can restore it.
    m_strPrevious = ReadAll(current);
    WriteAll(current, ReadAll(file));
}

DataSourceFile::~DataSourceFile() {
    if (m_bHadPrevious)
        WriteAll(std::getenv("ODBCINI"), m_strPrevious);
}

#else

int ProcessId() {
    return static_cast<int>(getpid());
}

void SetEnv(const std::string& name, const std::string& value) {
    setenv(name.c_str(), value.c_str(), 1);
}

void UnsetEnv(const std::string& name) {
    unsetenv(name.c_str());
}

std::filesystem::path ScratchFolder() {
    return std::filesystem::temp_directory_path();
}

std::string DriverPath(const std::filesystem::path& path) {
    return path.string();
}

DataSourceFile::DataSourceFile(const std::filesystem::path& file) {
    // Any value that is present is remembered, even an empty one, and restored as it was.
    if (const char* previous = std::getenv("ODBCINI")) {
        m_bHadPrevious = true;
        m_strPrevious = previous;
    }
    // The last argument 1 replaces any existing value.
    SetEnv("ODBCINI", file.string());
}

DataSourceFile::~DataSourceFile() {
    if (m_bHadPrevious)
        SetEnv("ODBCINI", m_strPrevious);
    else
        UnsetEnv("ODBCINI");
}

#endif

} // namespace ovl::test
