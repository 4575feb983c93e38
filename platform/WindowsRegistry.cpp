/*
 * Reads the Windows registry through the Registry interface, which uses numbered handles. OpenKey
 * opens a key and files its HKEY in a map under a new number from a counter. QueryValue and
 * CloseKey look that number up under the mutex, and the destructor closes every key still in the
 * map. Names go from code page 1252 to UTF-16 on the way in, and string values come back to code
 * page 1252.
 */
#include "platform/WindowsRegistry.h"

#include "platform/WideText.h"

#include <windows.h>

namespace ovl {
namespace {

HKEY RootKey(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

RegistryValueType TypeOf(DWORD type) {
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        return RegistryValueType::String;
    case REG_DWORD:
        return RegistryValueType::Dword;
    case REG_BINARY:
        return RegistryValueType::Binary;
    default:
        return RegistryValueType::Other;
    }
}

} // namespace

WindowsRegistry::~WindowsRegistry() {
    for (const auto& [handle, key] : m_keys)
        RegCloseKey(static_cast<HKEY>(key));
}

RegistryStatus WindowsRegistry::OpenKey(RegistryRoot root, const std::string& path,
                                        KeyHandle& handle) const {
    // On every failure the caller is left holding kNoKey.
    handle = kNoKey;
    HKEY key = nullptr;
    const LONG rc =
        RegOpenKeyExW(RootKey(root), text::Cp1252ToWide(path).c_str(), 0, KEY_READ, &key);
    if (rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND)
        return RegistryStatus::KeyMissing;
    if (rc != ERROR_SUCCESS)
        return RegistryStatus::OpenFailed;
    const std::lock_guard guard(m_lock);
    // Numbers come from a counter and are never reused, so a closed handle's number cannot later
    // reach another key.
    handle = m_nextHandle++;
    m_keys[handle] = key;
    return RegistryStatus::Ok;
}

RegistryStatus WindowsRegistry::QueryValue(KeyHandle handle, const std::string& name,
                                           RegistryValue& value) const {
    // An unknown handle gives ReadFailed, without calling the registry.
    HKEY key = nullptr;
    {
        const std::lock_guard guard(m_lock);
        const auto found = m_keys.find(handle);
        if (found == m_keys.end())
            return RegistryStatus::ReadFailed;
        key = static_cast<HKEY>(found->second);
    }
    const std::wstring wideName = text::Cp1252ToWide(name);
    DWORD type = REG_NONE;
    DWORD size = 0;
    // The first call only asks for the size; the second reads into a buffer of that size. If the
    // value grows between the two calls, the second call fails and the result is ReadFailed.
    LONG rc = RegQueryValueExW(key, wideName.c_str(), nullptr, &type, nullptr, &size);
    if (rc == ERROR_FILE_NOT_FOUND)
        return RegistryStatus::ValueMissing;
    if (rc != ERROR_SUCCESS)
        return RegistryStatus::ReadFailed;
    std::string bytes(size, '\0');
    rc = RegQueryValueExW(key, wideName.c_str(), nullptr, &type,
                          reinterpret_cast<BYTE*>(bytes.data()), &size);
    if (rc != ERROR_SUCCESS)
        return RegistryStatus::ReadFailed;
    bytes.resize(size);
    value.type = TypeOf(type);
    if (value.type == RegistryValueType::String) {
        // The byte count is divided by two: "Ab" stored with its terminator is 6 bytes, giving 3
        // wide characters and, after the nulls are trimmed, 2.
        std::wstring wide(bytes.size() / sizeof(wchar_t), L'\0');
        bytes.copy(reinterpret_cast<char*>(wide.data()), wide.size() * sizeof(wchar_t));
        // A stored text may or may not carry its terminating null.
        while (!wide.empty() && wide.back() == L'\0')
            wide.pop_back();
        value.data = text::WideToCp1252(wide);
    } else {
        // REG_EXPAND_SZ is left as stored, and DWORD, binary and other values come back as their
        // raw bytes.
        value.data = std::move(bytes);
    }
    return RegistryStatus::Ok;
}

RegistryStatus WindowsRegistry::CloseKey(KeyHandle handle) const {
    const std::lock_guard guard(m_lock);
    const auto found = m_keys.find(handle);
    // Closing an unknown or already closed handle gives OpenFailed and changes nothing.
    if (found == m_keys.end())
        return RegistryStatus::OpenFailed;
    RegCloseKey(static_cast<HKEY>(found->second));
    m_keys.erase(found);
    return RegistryStatus::Ok;
}

} // namespace ovl
