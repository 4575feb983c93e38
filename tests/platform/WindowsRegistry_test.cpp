/*
 * Tests the registry wrapper against real keys. The fixture writes values with the wide registry
 * API under a key owned by this process in HKEY_CURRENT_USER. It reads them back through
 * WindowsRegistry's OpenKey, QueryValue and CloseKey, and TearDown deletes the whole tree. Paths,
 * value names and text are code page 1252 strings converted to wide text, so accented names and
 * text round-trip through both sides. The tests also check that a missing key and a missing value
 * give different statuses, and that a closed handle reads nothing.
 */
#include "platform/WideText.h"
#include "platform/WindowsRegistry.h"
#include "tests/support/ProcessEnvironment.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace ovl {
namespace {

// Keys of this test process's own under HKEY_CURRENT_USER, built with the registry API and
// removed at the end.
class WindowsRegistryTest : public testing::Test {
protected:
    // gtest runs TearDown after each test body even when an assertion failed, so RegDeleteTreeW
    // removes every key and value the test created under the root.
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, text::Cp1252ToWide(m_strRoot).c_str());
    }

    // Creates the key path with write access and writes the raw bytes with the given type. An
    // ASSERT_EQ inside a void helper only returns from the helper, so the test itself carries on
    // after a failed create.
    void SetValue(const std::string& path, const std::string& name, DWORD type,
                  const std::string& bytes) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, text::Cp1252ToWide(path).c_str(), 0,
                                  nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, text::Cp1252ToWide(name).c_str(), 0, type,
                       reinterpret_cast<const BYTE*>(bytes.data()),
                       static_cast<DWORD>(bytes.size()));
        RegCloseKey(key);
    }
    // REG_SZ data is the wide string with its terminating null: size()+1 wchar_t units, copied
    // byte for byte into a std::string for SetValue. For "Site2" that is 6 units, 12 bytes on
    // Windows where wchar_t has 2 bytes.
    void SetText(const std::string& path, const std::string& name, const std::string& cp1252) {
        const std::wstring wide = text::Cp1252ToWide(cp1252);
        SetValue(path, name, REG_SZ,
                 std::string(reinterpret_cast<const char*>(wide.c_str()),
                             (wide.size() + 1) * sizeof(wchar_t)));
    }

    // Open, query and close in one call. On a failed open it checks that the out handle stayed
    // kNoKey and returns the open status, so callers can tell KeyMissing from QueryValue's
    // statuses. Once the open succeeds, the key is closed even if the query failed.
    RegistryStatus Query(const std::string& path, const std::string& name, RegistryValue& value) {
        Registry::KeyHandle key = Registry::kNoKey;
        const RegistryStatus open = m_registry.OpenKey(RegistryRoot::CurrentUser, path, key);
        if (open != RegistryStatus::Ok) {
            EXPECT_EQ(key, Registry::kNoKey);
            return open;
        }
        const RegistryStatus status = m_registry.QueryValue(key, name, value);
        EXPECT_EQ(m_registry.CloseKey(key), RegistryStatus::Ok);
        return status;
    }

    // The process id in the root keeps tests running in separate processes from writing or
    // deleting each other's keys.
    const std::string m_strRoot = "Software\\ovlnutriimport-test-" + std::to_string(test::ProcessId());
    WindowsRegistry m_registry;
};

// The "TYPE" case expects value names to match regardless of case. The string case expects
// SetText's wide data back as the same code page 1252 bytes, with no terminating null in data.
TEST_F(WindowsRegistryTest, ReadsEachValueTypeThroughTheWideApi) {
    // The owner key's own accented path, in code page 1252.
    const std::string owner = m_strRoot + "\\Propri\xE9taire\\R\xE9seau";
    // The number 1 as four little-endian bytes. The Dword case expects these same bytes in data,
    // so QueryValue hands back the raw value rather than a number.
    SetValue(owner, "Type", REG_DWORD, std::string("\x01\x00\x00\x00", 4));
    SetText(owner, "Name", "Cr\xE8me \x80 \x9C");
    SetValue(owner, "Blob", REG_BINARY, std::string("\x01\x02\x03", 3));
    const struct {
        const char* name;
        RegistryValueType type;
        std::string data;
    } cases[] = {
        {"Type", RegistryValueType::Dword, std::string("\x01\x00\x00\x00", 4)},
        {"TYPE", RegistryValueType::Dword, std::string("\x01\x00\x00\x00", 4)},
        {"Name", RegistryValueType::String, "Cr\xE8me \x80 \x9C"},
        {"Blob", RegistryValueType::Binary, std::string("\x01\x02\x03", 3)},
    };
    for (const auto& c : cases) {
        // Names the current case in any failure message from the loop body.
        SCOPED_TRACE(c.name);
        RegistryValue value;
        ASSERT_EQ(Query(owner, c.name, value), RegistryStatus::Ok);
        EXPECT_EQ(value.type, c.type);
        EXPECT_EQ(value.data, c.data);
    }
}

// The same value name is asked of an absent key, and an absent name of an existing key: the two
// statuses must differ. The last, successful read shows value filled on Ok.
TEST_F(WindowsRegistryTest, TellsAMissingKeyFromAMissingValue) {
    SetText(m_strRoot + "\\Config", "Srv DB subname", "Site2");
    RegistryValue value;
    EXPECT_EQ(Query(m_strRoot + "\\Absent", "Srv DB subname", value), RegistryStatus::KeyMissing);
    EXPECT_EQ(Query(m_strRoot + "\\Config", "Absent", value), RegistryStatus::ValueMissing);
    EXPECT_EQ(Query(m_strRoot + "\\Config", "Srv DB subname", value), RegistryStatus::Ok);
    EXPECT_EQ(value.data, "Site2");
}

// The value still exists, yet QueryValue on the handle after CloseKey must answer ReadFailed
// instead of reading it.
TEST_F(WindowsRegistryTest, AClosedHandleReadsNothing) {
    SetText(m_strRoot, "Value", "x");
    Registry::KeyHandle key = Registry::kNoKey;
    ASSERT_EQ(m_registry.OpenKey(RegistryRoot::CurrentUser, m_strRoot, key), RegistryStatus::Ok);
    ASSERT_EQ(m_registry.CloseKey(key), RegistryStatus::Ok);
    RegistryValue value;
    EXPECT_EQ(m_registry.QueryValue(key, "Value", value), RegistryStatus::ReadFailed);
}

} // namespace
} // namespace ovl
