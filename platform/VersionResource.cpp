/*
 * Reads the running program's product and file versions from its version resource on Windows, as
 * dotted text. ReadProgramVersions locates the executable, loads its whole version block and takes
 * the fixed-size root record; elsewhere it always returns false.
 */
#include "platform/VersionResource.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>
#endif

namespace ovl {

#ifdef _WIN32
namespace {

std::string VersionText(DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
           std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
}

} // namespace

bool ReadProgramVersions(std::string& product, std::string& file) {
    wchar_t path[MAX_PATH * 2] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
    // A length equal to the buffer size means the path was cut, so the file could not be opened by
    // that name.
    if (length == 0 || length >= MAX_PATH * 2)
        return false;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0)
        return false;
    std::vector<char> block(size);
    if (!GetFileVersionInfoW(path, 0, size, block.data()))
        return false;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoSize = 0;
    // The root query "\" returns the fixed record, whose size is checked before its fields are
    // read.
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &infoSize) ||
        info == nullptr || infoSize < sizeof *info)
        return false;
    product = VersionText(info->dwProductVersionMS, info->dwProductVersionLS);
    file = VersionText(info->dwFileVersionMS, info->dwFileVersionLS);
    return true;
}

#else

bool ReadProgramVersions(std::string&, std::string&) {
    return false;
}

#endif

} // namespace ovl
