#pragma once

#ifdef _WIN32

#include "platform/SettingsStore.h"

#include <functional>
#include <string>

namespace ovl {

// The program's settings in the user's profile, as Windows programs keep them: one registry
// key per section under HKEY_CURRENT_USER\<root>, integers as DWORD values and texts as
// string values. A section such as "Mainframe\Tab cols" is a key two levels down.
class RegistrySettingsStore : public SettingsStore {
public:
    // Receives a code page 1252 text when a value cannot be written.
    using ErrorCallback = std::function<void(const std::string& message)>;

    explicit RegistrySettingsStore(std::string root = DefaultPath(), ErrorCallback onError = {});

    // The key under HKEY_CURRENT_USER, named after the running program's file:
    // Software\Brodaine\Ovl VNS database Importer\ovlnutriimport for the installed programs.
    static std::string DefaultPath();
    static std::string PathOfProgram(const std::string& programName);
    static std::string RunningProgramName();

    const std::string& Root() const { return m_strRoot; }

    int GetInt(const std::string& section, const std::string& name,
               int defaultValue) const override;
    std::string GetString(const std::string& section, const std::string& name,
                          const std::string& defaultValue) const override;
    bool WriteInt(const std::string& section, const std::string& name, int value) override;
    bool WriteString(const std::string& section, const std::string& name,
                     const std::string& value) override;

private:
    std::string KeyPath(const std::string& section) const;
    bool Write(const std::string& section, const std::string& name, unsigned long type,
               const void* data, unsigned long size);

    std::string m_strRoot;
    ErrorCallback m_onError;
};

} // namespace ovl

#endif
