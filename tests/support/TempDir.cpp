/*
 * Creates uniquely named scratch folders from the process id and a random number, and TempDir
 * removes its folder and contents on destruction.
 */
#include "tests/support/TempDir.h"

#include "tests/support/ProcessEnvironment.h"

#include <random>
#include <stdexcept>
#include <string>

namespace ovl::test {

std::filesystem::path MakeTempFolder(const std::string& prefix) {
    // Seeded once per process; later calls continue the same sequence.
    static std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder =
            ScratchFolder() / (prefix + std::to_string(ProcessId()) + "-" +
                               std::to_string(random() % 1000000));
        std::error_code error;
        // create_directory returns false when the name already exists, so up to 100 names are
        // tried before the throw.
        if (std::filesystem::create_directory(folder, error))
            return folder;
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::TempDir() : m_path(MakeTempFolder("ovltest-")) {}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace ovl::test
