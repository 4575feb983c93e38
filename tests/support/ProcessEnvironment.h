#pragma once

#include <filesystem>
#include <string>

// What the tests need of the process around them, on Linux and on Windows under wine.
namespace ovl::test {

int ProcessId();
void SetEnv(const std::string& name, const std::string& value);
void UnsetEnv(const std::string& name);

// The folder for the tests' scratch files. Its paths are also given to the ODBC drivers, which
// under wine are the host's Linux drivers: there it is a host folder, named the host's way.
std::filesystem::path ScratchFolder();
// A path as a driver reads it in a connect string or a data-source file.
std::string DriverPath(const std::filesystem::path& path);

// Points the driver manager at another data-source file for the life of the object. Under
// wine the host's driver manager reads the environment the process started with, so the
// file it names (each test process has its own, from the wine runner) takes the content.
class DataSourceFile {
public:
    explicit DataSourceFile(const std::filesystem::path& file);
    ~DataSourceFile();
    DataSourceFile(const DataSourceFile&) = delete;
    DataSourceFile& operator=(const DataSourceFile&) = delete;

private:
    std::string m_strPrevious;
    bool m_bHadPrevious = false;
};

} // namespace ovl::test
