#pragma once

#ifdef _WIN32

#include "platform/Registry.h"

#include <map>
#include <mutex>

namespace ovl {

// The Windows registry itself, read only. Key paths and value names are code page 1252 and
// go through the wide API, so that "Propriétaire\Réseau" opens whatever the system's code page.
class WindowsRegistry : public Registry {
public:
    WindowsRegistry() = default;
    ~WindowsRegistry() override;
    WindowsRegistry(const WindowsRegistry&) = delete;
    WindowsRegistry& operator=(const WindowsRegistry&) = delete;

    RegistryStatus OpenKey(RegistryRoot root, const std::string& path,
                           KeyHandle& handle) const override;
    RegistryStatus QueryValue(KeyHandle handle, const std::string& name,
                              RegistryValue& value) const override;
    RegistryStatus CloseKey(KeyHandle handle) const override;

private:
    // The open keys by handle: the interface's handles are numbers, the registry's pointers.
    mutable std::mutex m_lock;
    mutable std::map<KeyHandle, void*> m_keys;
    mutable KeyHandle m_nextHandle = 0;
};

} // namespace ovl

#endif
