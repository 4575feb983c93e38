/*
 * Tests that RegistryFile reads registry keys and values from a REGEDIT4 text file. Each fixture
 * test writes the text into its own temporary directory, loads it, and goes through OpenKey then
 * QueryValue, checking the returned status, the value's type and its raw data bytes. A malformed
 * file or key line makes every open fail. A malformed value line fails only that read, unless its
 * name cannot be read. Problem() holds text whenever something was malformed. DefaultPath is
 * checked against XDG_CONFIG_HOME.
 */
#include "platform/RegistryFile.h"
#include "tests/support/ProcessEnvironment.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace ovl {
namespace {

constexpr RegistryRoot kHklm = RegistryRoot::LocalMachine;
constexpr RegistryRoot kHkcu = RegistryRoot::CurrentUser;

class RegistryFileTest : public testing::Test {
protected:
    // The file is written in binary mode so CRLF and LF endings reach the parser as given. The
    // temporary stream is flushed and closed at the end of its statement, before RegistryFile
    // opens the file. Every call overwrites the same registry.reg.
    RegistryFile Load(const std::string& content) {
        std::ofstream(m_dir / "registry.reg", std::ios::binary) << content;
        return RegistryFile(m_dir / "registry.reg");
    }

    // Opens the key and reads the value in one go.
    static RegistryStatus Query(const RegistryFile& registry, RegistryRoot root,
                                const std::string& path, const std::string& name,
                                RegistryValue& value) {
        // The key starts as kNoKey. When OpenKey does not return Ok, its status (KeyMissing,
        // OpenFailed) is returned without calling QueryValue.
        RegistryFile::KeyHandle key = RegistryFile::kNoKey;
        const RegistryStatus open = registry.OpenKey(root, path, key);
        return open == RegistryStatus::Ok ? registry.QueryValue(key, name, value) : open;
    }

    // Each test gets a fresh directory, so files from one test never reach another.
    test::TempDir m_dir;
};

// The sample covers CRLF endings, a hex line continued with a trailing backslash, the default
// value written as @, a comment line, escaped quote and backslash in a string, a HKEY_CLASSES_ROOT
// key, and a key path with UTF-8 bytes.
const char* const kSample = "REGEDIT4\r\n"
                            "\r\n"
                            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Varnel\\Ovalane\\ovl\\Config]\r\n"
                            "\"Database Type\"=dword:00000000\r\n"
                            "\"Big\"=dword:FFFFFFFE\r\n"
                            "\"Short\"=hex(4):01,02\r\n"
                            "\"Blob\"=hex:01,02,\\\r\n"
                            "  03,04\r\n"
                            "@=\"default\"\r\n"
                            "; a comment\r\n"
                            "[HKEY_CURRENT_USER\\Software\\Varnel\\Ovalane\\ovl\\MultiSrv]\r\n"
                            "\"Srv DB subname\"=\"Si\\\"te\\\\2\"\r\n"
                            "[HKEY_CLASSES_ROOT\\.ovl]\r\n"
                            "\"Ignored\"=\"x\"\r\n"
                            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Varnel\\Ovalane\\ovl\\"
                            "Propri\xC3\xA9taire\\R\xC3\xA9seau]\r\n"
                            "\"Type\"=dword:1\r\n";

TEST_F(RegistryFileTest, ReadsEachValueType) {
    const RegistryFile registry = Load(kSample);
    const char* const config = "SOFTWARE\\Varnel\\Ovalane\\ovl\\Config";
    // data holds raw bytes: dword:FFFFFFFE becomes FE FF FF FF (little-endian), and dword:1
    // becomes 01 00 00 00. hex(4):01,02 is typed Dword but keeps only its two bytes. The continued
    // Blob line joins into four bytes. The accented path is queried in Latin-1 (\xE9) and still
    // finds the key that the file wrote in UTF-8.
    const struct {
        RegistryRoot root;
        const char* path;
        const char* name;
        RegistryValueType type;
        std::string data;
    } cases[] = {
        {kHklm, config, "Database Type", RegistryValueType::Dword, std::string(4, '\0')},
        {kHklm, config, "Big", RegistryValueType::Dword, "\xFE\xFF\xFF\xFF"},
        {kHklm, config, "Short", RegistryValueType::Dword, "\x01\x02"},
        {kHklm, config, "Blob", RegistryValueType::Binary, "\x01\x02\x03\x04"},
        {kHklm, config, "", RegistryValueType::String, "default"},
        {kHkcu, "Software\\Varnel\\Ovalane\\ovl\\MultiSrv", "Srv DB subname",
         RegistryValueType::String, "Si\"te\\2"},
        {kHklm, "SOFTWARE\\Varnel\\Ovalane\\ovl\\Propri\xE9taire\\R\xE9seau", "Type",
         RegistryValueType::Dword, std::string("\x01\0\0\0", 4)},
    };
    for (const auto& c : cases) {
        RegistryValue value;
        ASSERT_EQ(Query(registry, c.root, c.path, c.name, value), RegistryStatus::Ok) << c.name;
        EXPECT_EQ(value.type, c.type) << c.name;
        EXPECT_EQ(value.data, c.data) << c.name;
    }
    // A fully well-formed sample leaves no problem text.
    EXPECT_TRUE(registry.Problem().empty());
}

TEST_F(RegistryFileTest, KeysAndNamesIgnoreCaseAndKeysImplyTheirParents) {
    const RegistryFile registry = Load(kSample);
    RegistryValue value;
    // A trailing backslash on the path is accepted.
    EXPECT_EQ(
        Query(registry, kHklm, "software\\VARNEL\\ovalane\\OVL\\config\\", "database TYPE", value),
        RegistryStatus::Ok);
    // Case folding covers the accented letter too: \xC9 and \xE9 both match the file's é.
    EXPECT_EQ(Query(registry, kHklm, "SOFTWARE\\Varnel\\Ovalane\\ovl\\PROPRI\xC9TAIRE\\r\xE9seau",
                    "type", value),
              RegistryStatus::Ok);
    // No section names SOFTWARE\Varnel by itself, yet it opens because deeper keys imply it. It
    // holds no values of its own, so the query reports ValueMissing.
    RegistryFile::KeyHandle key = RegistryFile::kNoKey;
    EXPECT_EQ(registry.OpenKey(kHklm, "SOFTWARE\\Varnel", key), RegistryStatus::Ok);
    EXPECT_EQ(registry.QueryValue(key, "Database Type", value), RegistryStatus::ValueMissing);
}

TEST_F(RegistryFileTest, MissingThingsAreReportedAsMissing) {
    const RegistryFile registry = Load(kSample);
    RegistryValue value;
    // The same path under the other root, an unknown key, an ignored hive, an unknown value.
    EXPECT_EQ(
        Query(registry, kHkcu, "SOFTWARE\\Varnel\\Ovalane\\ovl\\Config", "Database Type", value),
        RegistryStatus::KeyMissing);
    EXPECT_EQ(Query(registry, kHklm, "SOFTWARE\\Nobody", "x", value), RegistryStatus::KeyMissing);
    EXPECT_EQ(Query(registry, kHklm, ".ovl", "Ignored", value), RegistryStatus::KeyMissing);
    EXPECT_EQ(Query(registry, kHkcu, "Software\\Varnel\\Ovalane\\ovl\\MultiSrv", "Srv DB", value),
              RegistryStatus::ValueMissing);

    // An absent file reads as an empty registry: keys are missing rather than failing to open, and
    // no problem is recorded.
    const RegistryFile none(m_dir / "absent.reg");
    EXPECT_EQ(Query(none, kHklm, "SOFTWARE\\Varnel\\Ovalane\\ovl\\Config", "Database Type", value),
              RegistryStatus::KeyMissing);
    EXPECT_TRUE(none.Problem().empty());
}

TEST_F(RegistryFileTest, MalformedFileOrKeyLineFailsEveryOpen) {
    const struct {
        const char* name;
        const char* content;
    } cases[] = {
        {"empty file", ""},
        {"wrong first line", "REGEDIT3\n[HKEY_LOCAL_MACHINE\\A]\n\"V\"=dword:1\n"},
        {"unclosed key", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\n\"V\"=dword:1\n"},
        {"unknown root", "REGEDIT4\n[HKEY_NOWHERE\\A]\n[HKEY_LOCAL_MACHINE\\A]\n\"V\"=dword:1\n"},
        {"deleted key", "REGEDIT4\n[-HKEY_LOCAL_MACHINE\\B]\n[HKEY_LOCAL_MACHINE\\A]\n"},
        {"value outside any key", "REGEDIT4\n\"V\"=dword:1\n[HKEY_LOCAL_MACHINE\\A]\n"},
    };
    // Each case puts a fault before or around key A. Both opens must fail, including one for a
    // root and path the file never mentions.
    for (const auto& c : cases) {
        const RegistryFile registry = Load(c.content);
        // The handle is passed in as 0 so the test can show that a failed open sets it back to
        // kNoKey.
        RegistryFile::KeyHandle key = 0;
        EXPECT_EQ(registry.OpenKey(kHklm, "A", key), RegistryStatus::OpenFailed) << c.name;
        EXPECT_EQ(key, RegistryFile::kNoKey) << c.name;
        EXPECT_EQ(registry.OpenKey(kHkcu, "Elsewhere", key), RegistryStatus::OpenFailed) << c.name;
        EXPECT_FALSE(registry.Problem().empty()) << c.name;
    }
}

TEST_F(RegistryFileTest, MalformedValueLineFailsItsRead) {
    const struct {
        const char* name;
        const char* line;
        // The first seven cases fail only their own value, and "Good" still reads. The last two
        // leave no readable name, so reads of other values in the key fail as well.
        RegistryStatus good; // what reading "Good" in the same key gives
    } cases[] = {
        {"dword too long", "\"V\"=dword:000000001", RegistryStatus::Ok},
        {"dword not hex", "\"V\"=dword:zz", RegistryStatus::Ok},
        {"unclosed string", "\"V\"=\"abc", RegistryStatus::Ok},
        {"text after string", "\"V\"=\"abc\" x", RegistryStatus::Ok},
        {"unknown escape", "\"V\"=\"a\\nb\"", RegistryStatus::Ok},
        {"bad hex byte", "\"V\"=hex:01,2g", RegistryStatus::Ok},
        {"deleted value", "\"V\"=-", RegistryStatus::Ok},
        // Without a readable name the whole key is suspect.
        {"unquoted name", "V=dword:1", RegistryStatus::ReadFailed},
        {"no equals sign", "\"V\" dword:1", RegistryStatus::ReadFailed},
    };
    for (const auto& c : cases) {
        // "Good" comes before the faulty line, with LF endings, so the test shows an earlier valid
        // value is affected only when the name is unreadable.
        const RegistryFile registry = Load(std::string("REGEDIT4\n[HKEY_CURRENT_USER\\K]\n") +
                                           "\"Good\"=dword:2\n" + c.line + "\n");
        RegistryFile::KeyHandle key = RegistryFile::kNoKey;
        ASSERT_EQ(registry.OpenKey(kHkcu, "K", key), RegistryStatus::Ok) << c.name;
        RegistryValue value;
        EXPECT_EQ(registry.QueryValue(key, "V", value), RegistryStatus::ReadFailed) << c.name;
        EXPECT_EQ(registry.QueryValue(key, "Good", value), c.good) << c.name;
        EXPECT_FALSE(registry.Problem().empty()) << c.name;
    }
}

TEST_F(RegistryFileTest, UnreadableFileFailsEveryOpen) {
    // A directory in place of the file makes it unreadable, which gives OpenFailed, unlike the
    // absent file that gives KeyMissing.
    std::filesystem::create_directory(m_dir / "registry.reg");
    const RegistryFile registry(m_dir / "registry.reg");
    RegistryFile::KeyHandle key = RegistryFile::kNoKey;
    EXPECT_EQ(registry.OpenKey(kHklm, "A", key), RegistryStatus::OpenFailed);
}

TEST_F(RegistryFileTest, TextReadsAsTheFileWould) {
    RegistryValue value;
    // FromText parses a string by the same rules as a file, and a REGEDIT5 header is refused like
    // any wrong first line.
    const RegistryFile registry = RegistryFile::FromText(kSample);
    ASSERT_EQ(Query(registry, kHkcu, "Software\\Varnel\\Ovalane\\ovl\\MultiSrv",
                    "Srv DB subname", value),
              RegistryStatus::Ok);
    EXPECT_EQ(value.data, "Si\"te\\2");
    RegistryFile::KeyHandle key = RegistryFile::kNoKey;
    EXPECT_EQ(RegistryFile::FromText("REGEDIT5\r\n").OpenKey(kHklm, "SOFTWARE", key),
              RegistryStatus::OpenFailed);
}

TEST(RegistryFileDefaultPath, FollowsXdgConfigHome) {
    // The variable is saved and then restored or unset afterwards, so later tests see the
    // environment as it was. EXPECT_EQ does not return early, so the restore always runs.
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = savedConfig ? savedConfig : "";
    test::SetEnv("XDG_CONFIG_HOME", "/xdg/conf");
    // The path is XDG_CONFIG_HOME joined with the program's subdirectories and registry.reg.
    EXPECT_EQ(RegistryFile::DefaultPath(), "/xdg/conf/Varnel/Ovalane/registry.reg");
    if (savedConfig)
        test::SetEnv("XDG_CONFIG_HOME", saved);
    else
        test::UnsetEnv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace ovl
