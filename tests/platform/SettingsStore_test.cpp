/*
 * Runs one shared contract, for the in-memory store and the INI-file store alike, through typed
 * tests. Each StoreMaker specialisation hands out a fresh store; the INI one owns the temporary
 * folder its file lives in. The contract covers round trips, case-blind names, defaults for
 * missing or non-numeric values, and names that cannot be stored. The remaining tests pin down the
 * INI file itself. It is UTF-8 on disk, values are quoted or escaped so that they read back
 * exactly, and untouched lines are kept byte for byte. A malformed or unreadable file gives
 * defaults, one message, and refuses every write. The default path follows XDG_CONFIG_HOME.
 */
#include "platform/IniSettingsStore.h"
#include "platform/MemorySettingsStore.h"
#include "tests/support/ProcessEnvironment.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <utility>

namespace ovl {
namespace {

// Binary mode, so CR LF pairs and UTF-8 bytes come back exactly as they are on disk.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the next line opens it.
    std::ofstream(path, std::ios::binary) << content;
}

// Both stores keep the same contract.
template <typename Store> struct StoreMaker;
template <> struct StoreMaker<MemorySettingsStore> {
    std::unique_ptr<SettingsStore> Make() { return std::make_unique<MemorySettingsStore>(); }
};
template <> struct StoreMaker<IniSettingsStore> {
    // Lives as long as the fixture, so the file stays in place across every Make call of one test.
    test::TempDir dir;
    std::unique_ptr<SettingsStore> Make() {
        return std::make_unique<IniSettingsStore>(dir / "ovlnutriimport.ini");
    }
};

template <typename Store> class SettingsContract : public testing::Test {
protected:
    // One maker per test, so INI stores in different tests never share a file.
    StoreMaker<Store> m_maker;
};
using StoreTypes = testing::Types<MemorySettingsStore, IniSettingsStore>;
TYPED_TEST_SUITE(SettingsContract, StoreTypes);

TYPED_TEST(SettingsContract, ReadsBackWhatWasWritten) {
    auto store = this->m_maker.Make();
    EXPECT_TRUE(store->WriteInt("Config", "Test Database", -2));
    EXPECT_TRUE(store->WriteString("Mainframe\\Tab cols", "Name",
                                   "Cr\xE8me br\xFBl\xE9"
                                   "e"));
    EXPECT_EQ(store->GetInt("Config", "Test Database", 0), -2);
    EXPECT_EQ(store->GetString("Mainframe\\Tab cols", "Name", ""), "Cr\xE8me br\xFBl\xE9"
                                                                   "e");
    // Names match without regard to case; a rewrite replaces the value.
    EXPECT_EQ(store->GetInt("CONFIG", "test database", 0), -2);
    // A rewrite under other-cased names must replace the existing entry rather than add a second
    // one, or the next read could find either.
    EXPECT_TRUE(store->WriteInt("config", "TEST DATABASE", 3));
    EXPECT_EQ(store->GetInt("Config", "Test Database", 0), 3);
}

TYPED_TEST(SettingsContract, MissingOrNonNumericValuesGiveTheDefault) {
    auto store = this->m_maker.Make();
    EXPECT_EQ(store->GetInt("Config", "Conditions Accepted", 7), 7);
    EXPECT_EQ(store->GetString("Config", "Missing", "dflt"), "dflt");
    // Each of these is refused as an int: no digits, trailing letters, empty, and 99999999999,
    // which is above the int maximum of 2147483647.
    for (const char* text : {"abc", "12abc", "", "99999999999"}) {
        store->WriteString("Config", "Width", text);
        EXPECT_EQ(store->GetInt("Config", "Width", 5), 5) << '"' << text << '"';
    }
    // Blanks around the digits are allowed, so " 42 " reads as 42.
    store->WriteString("Config", "Width", " 42 ");
    EXPECT_EQ(store->GetInt("Config", "Width", 5), 42);
}

TYPED_TEST(SettingsContract, RejectsNamesThatCannotBeStored) {
    auto store = this->m_maker.Make();
    EXPECT_FALSE(store->WriteInt("", "Name", 1));
    EXPECT_FALSE(store->WriteInt("Config", "", 1));
    // An '=' in a name would split the key from the value when the line is read back.
    EXPECT_FALSE(store->WriteInt("Config", "a=b", 1));
    // A newline would put the rest of the name on a line of its own.
    EXPECT_FALSE(store->WriteInt("Con\nfig", "Name", 1));
    // Names the file could not give back: it drops blanks around them, and reads the line of
    // a name like these as a comment or a section (a blank name made the whole file unreadable).
    const std::pair<const char*, const char*> unreadable[] = {
        {" Config", "Name"}, {"Config\t", "Name"}, {" ", "Name"},    {"Config", "\t"},
        {"Config", " Name"}, {"Config", "Name "},   {"Config", ";x"}, {"Config", "#x"},
        {"Config", "[x"}};
    // Reading back after each refused write also shows that nothing was stored under a near-equal
    // name.
    for (const auto& [section, name] : unreadable) {
        EXPECT_FALSE(store->WriteString(section, name, "]")) << section << '/' << name;
        EXPECT_EQ(store->GetString(section, name, "dflt"), "dflt") << section << '/' << name;
    }
    // The same characters are harmless inside a name, where no reader mistakes the line for a
    // comment or a section.
    EXPECT_TRUE(store->WriteString("Con fig", "N;a#m[e", "v"));
    EXPECT_EQ(store->GetString("Con fig", "N;a#m[e", ""), "v");
}

class IniSettingsStoreTest : public testing::Test {
protected:
    std::filesystem::path Path() const { return m_dir / "ovlnutriimport.ini"; }
    // Each call builds a new store over the same file, so a read through a fresh one proves what
    // reached the disk rather than what one object holds in memory.
    std::unique_ptr<IniSettingsStore> Open() {
        return std::make_unique<IniSettingsStore>(
            Path(), [this](const std::string& message) { m_messages.push_back(message); });
    }

    test::TempDir m_dir;
    std::vector<std::string> m_messages;
};

TEST_F(IniSettingsStoreTest, FileHoldsUtf8SectionsAndSurvivesReopening) {
    // Two separate stores write here, so the second must load the first one's file and append its
    // own section, separated by a blank line.
    Open()->WriteString("Providers list info", "Filter", "\xC9pices \x80");
    Open()->WriteInt("Mainframe\\Tab cols", "Col0", 120);
    // Code page 1252 text is converted to UTF-8 in the file and back again on reading.
    EXPECT_EQ(ReadFile(Path()), "[Providers list info]\nFilter=\xC3\x89pices \xE2\x82\xAC\n\n"
                                "[Mainframe\\Tab cols]\nCol0=120\n");
    auto store = Open();
    EXPECT_EQ(store->GetString("Providers list info", "Filter", ""), "\xC9pices \x80");
    EXPECT_EQ(store->GetInt("Mainframe\\Tab cols", "Col0", 0), 120);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(IniSettingsStoreTest, AwkwardValuesRoundTrip) {
    const char* values[] = {"",        " lead",  "trail ",     "two\nlines", "\"quoted\"",
                            "a\\b\"c", "x=y;z#", "\t\x01\x7F", "\\n",        "\"\\x41"};
    for (const char* value : values) {
        // Written by one store and read by another, so every value passes through the file's
        // quoting and escaping.
        ASSERT_TRUE(Open()->WriteString("Config", "Value", value));
        EXPECT_EQ(Open()->GetString("Config", "Value", "dflt"), value) << '"' << value << '"';
    }
    // The newline is stored escaped; a raw one would end the line and lose the rest of the value.
    EXPECT_EQ(ReadFile(Path()).find("two\nlines"), std::string::npos);
}

TEST_F(IniSettingsStoreTest, WriteKeepsEverythingElse) {
    // Holds a comment, blanks around a name and its '=', a quoted value with trailing blanks, and
    // a CR LF line, all of which a rewrite must keep.
    const std::string before = "; kept comment\n"
                               "[Config]\n"
                               "Test Database=1\n"
                               "  Quoted = \"  spaced  \"  \n"
                               "\n"
                               "[Mainframe\\Tab cols]\r\n"
                               "Col0=80\n";
    WriteFile(Path(), before);
    auto store = Open();
    // The quotes keep the inner blanks, while the blanks outside them are dropped.
    EXPECT_EQ(store->GetString("Config", "Quoted", ""), "  spaced  ");
    ASSERT_TRUE(store->WriteInt("Config", "Conditions Accepted", 1));
    ASSERT_TRUE(store->WriteInt("Mainframe\\Tab cols", "Col0", 90));
    // The new value goes after the last entry of its section and before the blank line, Col0 is
    // replaced where it stands, and the rewritten section line ends in a plain LF.
    EXPECT_EQ(ReadFile(Path()), "; kept comment\n"
                                "[Config]\n"
                                "Test Database=1\n"
                                "  Quoted = \"  spaced  \"  \n"
                                "Conditions Accepted=1\n"
                                "\n"
                                "[Mainframe\\Tab cols]\n"
                                "Col0=90\n");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Path()), {}), 1);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(IniSettingsStoreTest, EmptyFileAndByteOrderMarkAreFine) {
    // An empty file is no settings at all, not a malformed one.
    WriteFile(Path(), "");
    EXPECT_EQ(Open()->GetInt("Config", "Test Database", 4), 4);
    // A leading UTF-8 byte order mark is skipped before the first section line.
    WriteFile(Path(), "\xEF\xBB\xBF[Config]\nTest Database=2\n");
    EXPECT_EQ(Open()->GetInt("Config", "Test Database", 4), 2);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(IniSettingsStoreTest, BadFileGivesDefaultsAMessageAndIsNeverOverwritten) {
    const struct {
        const char* name;
        const char* content;
    } cases[] = {
        {"stray line", "[Config]\nTest Database=2\nthis is not a setting\n"},
        {"value before any section", "Test Database=2\n[Config]\n"},
        {"unclosed section", "[Config\nTest Database=2\n"},
        {"empty section name", "[]\nTest Database=2\n"},
        {"empty value name", "[Config]\n=2\n"},
    };
    for (const auto& c : cases) {
        WriteFile(Path(), c.content);
        // m_messages belongs to the fixture, so it must be emptied for each case.
        m_messages.clear();
        auto store = Open();
        EXPECT_EQ(store->GetInt("Config", "Test Database", 9), 9) << c.name;
        ASSERT_EQ(m_messages.size(), 1u) << c.name;
        EXPECT_NE(m_messages[0].find("malformed"), std::string::npos) << c.name;
        // Two writes must leave the messages at two, so a refusal is reported only once per store.
        EXPECT_FALSE(store->WriteInt("Config", "Conditions Accepted", 1)) << c.name;
        EXPECT_FALSE(store->WriteInt("Config", "Other", 1)) << c.name;
        EXPECT_EQ(m_messages.size(), 2u) << c.name; // the refusal, once
        // A store that could not parse its file never rewrites it, so the user's text survives.
        EXPECT_EQ(ReadFile(Path()), c.content) << c.name;
    }
}

TEST_F(IniSettingsStoreTest, UnreadableFileGivesDefaultsAndAMessage) {
    // Opening a folder as a file fails, which stands for any file that cannot be read.
    std::filesystem::create_directory(Path()); // a folder where the file should be
    auto store = Open();
    EXPECT_EQ(store->GetString("Config", "Name", "dflt"), "dflt");
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find("cannot be read"), std::string::npos);
    EXPECT_FALSE(store->WriteInt("Config", "Name", 1));
    // The refused write touched nothing at the path.
    EXPECT_TRUE(std::filesystem::is_directory(Path()));
}

// A store over a text changes only the text: no file is written anywhere.
TEST_F(IniSettingsStoreTest, StoreOverATextKeepsItsWritesInMemory) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(m_dir.Path());
    IniSettingsStore store = IniSettingsStore::FromText("; kept\r\n[Config]\r\nA = 1\r\n");
    EXPECT_EQ(store.GetInt("config", "a", 0), 1);
    EXPECT_TRUE(store.WriteString("Config", "B", " two "));
    // The CR LF lines come back as LF, and the value with outer blanks is written in quotes so
    // that those blanks survive.
    EXPECT_EQ(store.Text(), "; kept\n[Config]\nA = 1\nB=\" two \"\n");
    // Feeding the produced text to a new store proves that the quoting reads back.
    EXPECT_EQ(IniSettingsStore::FromText(store.Text()).GetString("Config", "B", ""), " two ");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Path()), {}), 0);
    std::filesystem::current_path(before);

    m_messages.clear();
    IniSettingsStore bad = IniSettingsStore::FromText(
        "[Config]\nstray\n", [this](const std::string& message) { m_messages.push_back(message); });
    EXPECT_FALSE(bad.WriteInt("Config", "A", 1));
    EXPECT_EQ(m_messages.size(), 2u); // malformed, then the refusal
}

TEST_F(IniSettingsStoreTest, WriteMakesMissingFolders) {
    const auto path = m_dir / "a" / "b" / "ovlnutriimport.ini";
    // Writing creates the missing folders a and b before the file.
    ASSERT_TRUE(IniSettingsStore(path).WriteInt("Config", "Test Database", 1));
    EXPECT_EQ(IniSettingsStore(path).GetInt("Config", "Test Database", 0), 1);
}

TEST_F(IniSettingsStoreTest, FailedWriteReportsAndKeepsTheOldValue) {
    // A plain file named where a folder is needed makes the write fail.
    WriteFile(m_dir / "blocker", "a file, not a folder");
    const auto path = m_dir / "blocker" / "ovlnutriimport.ini";
    IniSettingsStore store(path, [this](const std::string& m) { m_messages.push_back(m); });
    EXPECT_FALSE(store.WriteInt("Config", "Test Database", 1));
    // The failed write must not leave its value in memory either, so the default 0 comes back.
    EXPECT_EQ(store.GetInt("Config", "Test Database", 0), 0);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find("cannot be written"), std::string::npos);
}

TEST(IniSettingsStoreDefaultPath, FollowsXdgConfigHome) {
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    // The value is copied, because the pointer from getenv may not stay valid after SetEnv changes
    // the environment.
    const std::string saved = savedConfig ? savedConfig : "";
    const std::filesystem::path tail =
        std::filesystem::path("Brodaine") / "Ovl VNS database Importer" / "ovlnutriimport.ini";
    test::SetEnv("XDG_CONFIG_HOME", "/xdg/conf");
    EXPECT_EQ(IniSettingsStore::DefaultPath(), "/xdg/conf" / tail);
    // An empty XDG_CONFIG_HOME counts as unset, which leads to HOME/.config.
    test::SetEnv("XDG_CONFIG_HOME", "");
    const char* home = std::getenv("HOME");
    // Checked only where HOME has a value, since without one no fallback can be compared.
    if (home && *home) {
        EXPECT_EQ(IniSettingsStore::DefaultPath(), std::filesystem::path(home) / ".config" / tail);
    }
    // Unset and set-to-empty are told apart, so the original state is put back exactly.
    if (savedConfig)
        test::SetEnv("XDG_CONFIG_HOME", saved);
    else
        test::UnsetEnv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace ovl
