#pragma once

#include <cstddef>
#include <string>

namespace ovl {

enum class RegistryRoot { LocalMachine, CurrentUser };

// The types a registry value can have here: text, a 32-bit number, bytes, anything else.
enum class RegistryValueType { String, Dword, Binary, Other };

// What opening a key or reading a value answers, as the registry calls would.
enum class RegistryStatus {
    Ok,
    KeyMissing,   // the key does not exist
    OpenFailed,   // the key cannot be opened for another reason
    ValueMissing, // the value does not exist
    ReadFailed,   // the value cannot be read for another reason
};

struct RegistryValue {
    RegistryValueType type = RegistryValueType::Other;
    std::string data; // text in code page 1252, or the bytes, least significant first
};

// Read-only access to the keys of the Ovalane installation: the Windows registry itself on
// Windows (WindowsRegistry), a REGEDIT4 file standing in for it elsewhere (RegistryFile).
class Registry {
public:
    using KeyHandle = std::size_t;
    static constexpr KeyHandle kNoKey = static_cast<KeyHandle>(-1);

    virtual ~Registry() = default;

    // Opens a key (path in code page 1252, parts separated by backslashes); on success sets
    // handle, otherwise sets it to kNoKey.
    virtual RegistryStatus OpenKey(RegistryRoot root, const std::string& path,
                                   KeyHandle& handle) const = 0;
    virtual RegistryStatus QueryValue(KeyHandle handle, const std::string& name,
                                      RegistryValue& value) const = 0;
    virtual RegistryStatus CloseKey(KeyHandle handle) const = 0;
};

} // namespace ovl
