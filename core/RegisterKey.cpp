/*
 * Wraps one registry key for reading: the constructor opens it and picks the error message by
 * hive, every read goes through ReadValue, and the destructor closes the key when it opened. A
 * failure other than a missing key or value is shown through the MessageSink as an exclamation box
 * instead of being thrown, so callers see only defaults.
 */
#include "core/RegisterKey.h"

#include "core/Language.h"

#include <cstring>

namespace ovl {

CRegisterKey::CRegisterKey(const Registry& registry, MessageSink& messages, RegistryRoot root,
                           std::string path)
    : m_nErrorId(root == RegistryRoot::LocalMachine ? kErrorLocalMachine : kErrorCurrentUser),
      m_strPath(std::move(path)), m_registry(registry), m_messages(messages) {
    const RegistryStatus status = m_registry.OpenKey(root, m_strPath, m_hKey);
    // A missing key shows nothing; later reads just answer their defaults.
    m_bOpen = status == RegistryStatus::Ok;
    if (status != RegistryStatus::Ok && status != RegistryStatus::KeyMissing)
        ShowError();
}

CRegisterKey::~CRegisterKey() {
    // Closed only when it opened; a failed close still shows the message.
    if (m_bOpen && m_registry.CloseKey(m_hKey) != RegistryStatus::Ok)
        ShowError();
}

int CRegisterKey::GetString(const std::string& valueName, std::string& text) const {
    text.clear();
    RegistryValue value;
    // A value of another type counts as absent: 1 with empty text.
    if (!ReadValue(valueName, value) || value.type != RegistryValueType::String)
        return 1;
    text = value.data;
    return 0;
}

std::int32_t CRegisterKey::GetDword(const std::string& valueName, std::int32_t defaultValue) const {
    RegistryValue value;
    if (!ReadValue(valueName, value) || value.type != RegistryValueType::Dword ||
        value.data.size() != sizeof(std::uint32_t))
        return defaultValue;
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < 4; ++i)
        number |= static_cast<std::uint32_t>(static_cast<unsigned char>(value.data[i])) << (8 * i);
    return static_cast<std::int32_t>(number);
}

std::string CRegisterKey::ErrorText(int errorId) {
    // Any id other than kErrorLocalMachine picks the current-user text.
    return LoadLangString(errorId == kErrorLocalMachine ? TextId::RegistryErrorHklm
                                                        : TextId::RegistryErrorHkcu);
}

bool CRegisterKey::ReadValue(const std::string& valueName, RegistryValue& value) const {
    if (!m_bOpen)
        return false;
    const RegistryStatus status = m_registry.QueryValue(m_hKey, valueName, value);
    if (status != RegistryStatus::Ok && status != RegistryStatus::ValueMissing)
        ShowError();
    // A missing value answers false without a message.
    return status == RegistryStatus::Ok;
}

void CRegisterKey::ShowError() const {
    m_messages.ShowMessage(ErrorText(m_nErrorId), MessageIcon::Exclamation);
}

} // namespace ovl
