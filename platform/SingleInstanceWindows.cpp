#include "platform/SingleInstance.h"

#include "platform/WideText.h"

#include <windows.h>

#include <algorithm>

namespace ovl {

SingleInstance::SingleInstance(std::string name, std::filesystem::path folder)
    : m_strName(std::move(name)), m_folder(std::move(folder)) {}

SingleInstance::~SingleInstance() {
    if (m_hMutex != nullptr)
        CloseHandle(m_hMutex);
}

std::filesystem::path SingleInstance::DefaultFolder() {
    return {};
}

// A plain mutex name lives in the namespace of the logon session, so other users of a
// terminal server each run their own copy. A folder given narrows the scope to it, as the
// lock file's folder does elsewhere: the program gives none, tests give one each.
bool SingleInstance::Acquire() {
    if (m_hMutex != nullptr)
        return true;
    m_strProblem.clear();
    std::wstring name = text::Cp1252ToWide(m_strName);
    if (!m_folder.empty()) {
        // A backslash would name a namespace.
        std::wstring scope = m_folder.wstring();
        std::replace(scope.begin(), scope.end(), L'\\', L'/');
        name += L"@" + scope;
    }
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    const DWORD error = GetLastError();
    if (mutex == nullptr) {
        // Another object of that name (not a mutex) is no copy of ours: run anyway.
        m_strProblem = m_strName + ": error " + std::to_string(error);
        return true;
    }
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    m_hMutex = mutex;
    return true;
}

bool SingleInstance::FolderIsSafe() {
    return true;
}

} // namespace ovl
