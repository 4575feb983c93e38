/*
 * Checks that the registry-backed settings store writes under HKEY_CURRENT_USER. Each section
 * becomes a subkey of the store's root. Integers are stored as DWORD values and texts as wide
 * REG_SZ strings, and both read back by name without regard to case. The fixture gives every test
 * process a root key of its own, inspects the raw values through the Win32 API, and removes the
 * whole tree in TearDown. The root path itself is only compared as text, so the program's real
 * settings key is never touched.
 */
#include "platform/RegistrySettingsStore.h"
#include "platform/WideText.h"
#include "tests/support/ProcessEnvironment.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace ovl {
namespace {

// A store under a key of this test process's own; the real one is checked by its path only.
class RegistrySettingsStoreTest : public testing::Test {
protected:
    void TearDown() override {
        // Deletes the whole per-process tree so that no test sees values left by an earlier one;
        // the result is ignored, since a test that wrote nothing leaves no key.
        RegDeleteTreeW(HKEY_CURRENT_USER, text::Cp1252ToWide(m_strRoot).c_str());
    }

    // The type and bytes of a value as the registry holds it.
    static bool Raw(const std::string& path, const std::string& name, DWORD& type,
                    std::string& bytes) {
        // A first call with no buffer only reports the size in bytes; the second call fills a
        // buffer of that size. For REG_SZ the size includes the terminating wide null.
        DWORD size = 0;
        const std::wstring key = text::Cp1252ToWide(path);
        const std::wstring value = text::Cp1252ToWide(name);
        if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), value.c_str(), RRF_RT_ANY, &type,
                         nullptr, &size) != ERROR_SUCCESS)
            return false;
        bytes.assign(size, '\0');
        return RegGetValueW(HKEY_CURRENT_USER, key.c_str(), value.c_str(), RRF_RT_ANY, &type,
                            bytes.data(), &size) == ERROR_SUCCESS;
    }

    // Declared before m_store, and members are initialised in declaration order, so the root text
    // already exists when the store is built from it.
    const std::string m_strRoot =
        "Software\\ovlnutriimport-test-" + std::to_string(test::ProcessId());
    RegistrySettingsStore m_store{m_strRoot};
};

// The key is named after the running program's file, here the test program's.
TEST(RegistrySettingsStoreRoot, IsTheProfileKeyOfTheRunningProgram) {
    // The expected name is the test executable's, so this follows the test target's file name.
    EXPECT_EQ(RegistrySettingsStore::RunningProgramName(), "platform_tests");
    EXPECT_EQ(RegistrySettingsStore::DefaultPath(),
              "Software\\Brodaine\\Ovl VNS database Importer\\platform_tests");
    EXPECT_EQ(RegistrySettingsStore::PathOfProgram("ovlnutriimport"),
              "Software\\Brodaine\\Ovl VNS database Importer\\ovlnutriimport");
}

TEST_F(RegistrySettingsStoreTest, WritesIntegersAsDwordsAndTextsAsStrings) {
    ASSERT_TRUE(m_store.WriteInt("Config", "Test Database", 1));
    ASSERT_TRUE(m_store.WriteInt("Mainframe\\Tab cols", "Col 0", -5));
    ASSERT_TRUE(m_store.WriteString("Providers list info", "Filter", "cr\xE8me \x80"));

    DWORD type = REG_NONE;
    std::string bytes;
    ASSERT_TRUE(Raw(m_strRoot + "\\Config", "Test Database", type, bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    // 1 as a little-endian DWORD is the four bytes 01 00 00 00.
    EXPECT_EQ(bytes, std::string("\x01\x00\x00\x00", 4));
    // A section with a backslash is a key two levels down.
    ASSERT_TRUE(Raw(m_strRoot + "\\Mainframe\\Tab cols", "Col 0", type, bytes));
    // -5 is kept as its two's complement: 0xFFFFFFFB, stored little-endian as FB FF FF FF.
    EXPECT_EQ(bytes, std::string("\xFB\xFF\xFF\xFF", 4));
    ASSERT_TRUE(Raw(m_strRoot + "\\Providers list info", "Filter", type, bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    const std::wstring expected = L"cr\u00E8me \u20AC";
    // Seven wide characters plus the terminator make 8 two-byte units, 16 bytes, which is what
    // RegGetValueW reports for the string.
    EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(expected.c_str()),
                                 (expected.size() + 1) * sizeof(wchar_t)));
}

TEST_F(RegistrySettingsStoreTest, ReadsBackWhatItWroteAndDefaultsTheRest) {
    ASSERT_TRUE(m_store.WriteInt("Config", "Test Database", 2));
    // High bytes must survive the conversion to UTF-16 and back unchanged.
    ASSERT_TRUE(m_store.WriteString("Config", "Name", "\x9C\x80\xFF"));
    const RegistrySettingsStore reread(m_strRoot);
    EXPECT_EQ(reread.GetInt("Config", "Test Database", 0), 2);
    // Registry key and value names are case-insensitive, so other spellings find the same value.
    EXPECT_EQ(reread.GetInt("config", "TEST DATABASE", 0), 2);
    EXPECT_EQ(reread.GetString("Config", "Name", ""), "\x9C\x80\xFF");
    EXPECT_EQ(reread.GetInt("Config", "Absent", 7), 7);
    EXPECT_EQ(reread.GetInt("Absent section", "Test Database", 7), 7);
    EXPECT_EQ(reread.GetString("Config", "Absent", "d"), "d");
    // A value of the other kind is not taken for this one.
    EXPECT_EQ(reread.GetString("Config", "Test Database", "d"), "d");
    EXPECT_EQ(reread.GetInt("Config", "Name", 7), 7);
}

TEST_F(RegistrySettingsStoreTest, RefusesNamesNoKeyCanHold) {
    std::string reported;
    // The reporter collects any message, so the test can check that a refused name is not
    // reported.
    RegistrySettingsStore store(m_strRoot, [&](const std::string& m) { reported = m; });
    for (const char* section : {"", " Config", "Con\nfig"})
        EXPECT_FALSE(store.WriteInt(section, "Value", 1)) << section;
    EXPECT_FALSE(store.WriteInt("Config", "", 1));
    // Refusing a name is a plain false return, not an error worth a message.
    EXPECT_TRUE(reported.empty());
}

} // namespace
} // namespace ovl
