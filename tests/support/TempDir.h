#pragma once

#include <filesystem>
#include <string>

namespace ovl::test {

// Makes a fresh folder "<prefix><process>-<number>" in the scratch folder.
std::filesystem::path MakeTempFolder(const std::string& prefix);

// A fresh folder in the scratch folder, removed with its contents at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace ovl::test
