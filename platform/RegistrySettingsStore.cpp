/*
 * Keeps the SettingsStore values in the Windows registry under HKEY_CURRENT_USER, holding no key
 * open between calls. Each read opens the section's key through OpenedKey inside ReadValue, copies
 * the value's type and bytes and closes the key on return; GetInt and GetString then decode those
 * bytes. Each write goes through Write, which checks the names, creates the key when missing and
 * passes any failure, with the system's message, to the error callback. Texts cross between code
 * page 1252 and the registry's UTF-16 on each call.
 */
#include "platform/RegistrySettingsStore.h"

#include "platform/WideText.h"

#include <windows.h>

#include <cstdint>

namespace ovl {
namespace {

// An open key of HKEY_CURRENT_USER, closed with the object.
class OpenedKey {
public:
    // With create, missing keys along the path are made too, so a two-level section needs no
    // setup; without it a missing key just fails to open.
    OpenedKey(const std::string& path, bool create) {
        const std::wstring widePath = text::Cp1252ToWide(path);
        m_result = create ? RegCreateKeyExW(HKEY_CURRENT_USER, widePath.c_str(), 0, nullptr,
                                            REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                                            nullptr, &m_key, nullptr)
                          : RegOpenKeyExW(HKEY_CURRENT_USER, widePath.c_str(), 0, KEY_READ,
                                          &m_key);
    }
    ~OpenedKey() {
        if (m_result == ERROR_SUCCESS)
            RegCloseKey(m_key);
    }
    // Copying is barred so the handle is closed once.
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;

    bool IsOpen() const { return m_result == ERROR_SUCCESS; }
    LONG Result() const { return m_result; }
    HKEY Key() const { return m_key; }

private:
    HKEY m_key = nullptr;
    // Starts as an error code, so a key that never opened is neither reported open nor closed.
    LONG m_result = ERROR_INVALID_HANDLE;
};

// The type and bytes of a value, when it can be read.
bool ReadValue(const std::string& path, const std::string& name, DWORD& type,
               std::string& bytes) {
    const OpenedKey key(path, false);
    if (!key.IsOpen())
        return false;
    const std::wstring wideName = text::Cp1252ToWide(name);
    DWORD size = 0;
    // The first query only asks for the size; the second fills a buffer of that size, and the
    // resize keeps the count it reports.
    if (RegQueryValueExW(key.Key(), wideName.c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS)
        return false;
    bytes.assign(size, '\0');
    if (RegQueryValueExW(key.Key(), wideName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(bytes.data()), &size) != ERROR_SUCCESS)
        return false;
    bytes.resize(size);
    return true;
}

std::string StringOf(const std::string& bytes) {
    // The bytes are read as UTF-16 units, an odd last byte is dropped and trailing nulls go, so
    // the stored L"ab" with its terminator gives "ab".
    std::wstring wide(bytes.size() / sizeof(wchar_t), L'\0');
    bytes.copy(reinterpret_cast<char*>(wide.data()), wide.size() * sizeof(wchar_t));
    while (!wide.empty() && wide.back() == L'\0')
        wide.pop_back();
    return text::WideToCp1252(wide);
}

std::string SystemText(LONG error) {
    wchar_t* buffer = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<LPWSTR>(&buffer), 0,
                   nullptr);
    std::wstring message = buffer ? buffer : L"";
    LocalFree(buffer);
    // The system text ends in a line break, stripped so the code can follow on the same line.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
        message.pop_back();
    return text::WideToCp1252(message) + " (" + std::to_string(error) + ")";
}

} // namespace

RegistrySettingsStore::RegistrySettingsStore(std::string root, ErrorCallback onError)
    : m_strRoot(std::move(root)), m_onError(std::move(onError)) {}

// The running program's file name without its folder and extension: "ovlnutriimport" for both
// the .exe and the .com the package installs.
std::string RegistrySettingsStore::RunningProgramName() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    // A return equal to the buffer size means the path was cut short, so the buffer doubles and
    // the call repeats.
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    // With no separator the npos result plus one wraps to 0, keeping the whole name; dot > 0
    // leaves a name like ".cfg" whole.
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    const std::size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0)
        name.resize(dot);
    return text::WideToCp1252(name);
}

std::string RegistrySettingsStore::PathOfProgram(const std::string& programName) {
    return "Software\\Brodaine\\Ovl VNS database Importer\\" + programName;
}

std::string RegistrySettingsStore::DefaultPath() {
    return PathOfProgram(RunningProgramName());
}

std::string RegistrySettingsStore::KeyPath(const std::string& section) const {
    // A section with a backslash is a nested key: section A\B is <root>\A\B.
    return m_strRoot + "\\" + section;
}

int RegistrySettingsStore::GetInt(const std::string& section, const std::string& name,
                                  int defaultValue) const {
    DWORD type = REG_NONE;
    std::string bytes;
    if (!IsValidSection(section) || !ReadValue(KeyPath(section), name, type, bytes))
        return defaultValue;
    // Only a four-byte DWORD is decoded, least significant byte first; 0xFFFFFFFF comes back as
    // -1.
    if (type == REG_DWORD && bytes.size() == sizeof(DWORD)) {
        std::uint32_t number = 0;
        for (std::size_t i = 0; i < 4; ++i)
            number |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
        return static_cast<int>(number);
    }
    // A number typed by hand as a text still counts.
    if (type == REG_SZ)
        return ParseInt(StringOf(bytes)).value_or(defaultValue);
    // Any other type, such as binary data, gives the default.
    return defaultValue;
}

std::string RegistrySettingsStore::GetString(const std::string& section, const std::string& name,
                                             const std::string& defaultValue) const {
    DWORD type = REG_NONE;
    std::string bytes;
    if (!IsValidSection(section) || !ReadValue(KeyPath(section), name, type, bytes) ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return defaultValue;
    return StringOf(bytes);
}

bool RegistrySettingsStore::WriteInt(const std::string& section, const std::string& name,
                                     int value) {
    // A negative value keeps its 32-bit pattern: -1 is stored as 0xFFFFFFFF, which GetInt reads
    // back as -1.
    const DWORD number = static_cast<DWORD>(value);
    return Write(section, name, REG_DWORD, &number, sizeof number);
}

bool RegistrySettingsStore::WriteString(const std::string& section, const std::string& name,
                                        const std::string& value) {
    const std::wstring wide = text::Cp1252ToWide(value);
    // The size counts the terminating null, so "ab" is written as six bytes.
    return Write(section, name, REG_SZ, wide.c_str(),
                 static_cast<unsigned long>((wide.size() + 1) * sizeof(wchar_t)));
}

bool RegistrySettingsStore::Write(const std::string& section, const std::string& name,
                                  unsigned long type, const void* data, unsigned long size) {
    // Invalid names fail before any key is touched and without calling the error callback.
    if (!IsValidSection(section) || !IsValidName(name))
        return false;
    const OpenedKey key(KeyPath(section), true);
    // rc holds the open error when the key could not be made, otherwise the write's result, so one
    // message covers both.
    LONG rc = key.Result();
    if (key.IsOpen())
        rc = RegSetValueExW(key.Key(), text::Cp1252ToWide(name).c_str(), 0, type,
                            static_cast<const BYTE*>(data), size);
    if (rc == ERROR_SUCCESS)
        return true;
    if (m_onError)
        m_onError("HKEY_CURRENT_USER\\" + KeyPath(section) + ": " + SystemText(rc));
    return false;
}

} // namespace ovl
