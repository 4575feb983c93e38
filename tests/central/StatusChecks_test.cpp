/*
 * Checks the central and local status checks against rows that the fixture writes. These are
 * OVLSTATUS entries written through COvlStatusSet, the local version as item 263 of Langue_System,
 * and the local release as the NUTRIDATARELEASE row of Variables. RunCentralStatusChecks runs at
 * start and fills a CentralStatus, whose version flag and release CheckLocalVersion and
 * CheckCentralDataRelease then use, while CheckAccessFlagsDuringRun rereads the flags. Each check
 * returns whether it passed and sends any message to a RecordingMessageSink. Each case therefore
 * compares the result, the exact texts and icons, and, for the start check, the status it filled.
 */
#include "central/OvlStatusSet.h"
#include "central/StatusChecks.h"
#include "core/Language.h"
#include "tests/central/CentralDatabaseTest.h"
#include "tests/support/RecordingMessageSink.h"

#include <optional>
#include <regex>

namespace ovl {
namespace {

using db::FieldType;
using db::Value;
using test::CentralDatabaseTest;
using test::RecordedMessage;
using test::RecordingMessageSink;
using Messages = std::vector<RecordedMessage>;

// Message texts in language 0, the language SetUp selects.
const std::string kVersionMessage = "Version de la base de donn\xE9"
                                    "es centrale incompatible !";
const std::string kLockedMessage = "Acc\xE8s \xE0 la base de donn\xE9"
                                   "es centrale v\xE9rouill\xE9 !";
const std::string kLocalVersionMessage = "La version de votre base de donn\xE9"
                                         "es Ovalane n'est pas compatible avec cette application !";

// One OVLSTATUS row. An absent value leaves that column unset, and the checks then see NULL.
struct Entry {
    int id;
    std::optional<int> intValue;
    std::optional<std::string> strValue;
};

// The entries of a central database that is open and of a known version.
std::vector<Entry> OpenCentral(const char* dataVersion) {
    // Flags 0, 1 and 4 hold 2, which the checks take as open. Entry 5 is the schema version, entry
    // 6 the data version and entry 13 the server name.
    return {{0, 2, {}},         {1, 2, {}},           {4, 2, {}},
            {5, {}, "1.0.0.0"}, {6, {}, dataVersion}, {13, {}, "srv-central"}};
}

// Replaces the entry with the same identifier, or adds it when there is none.
std::vector<Entry> With(std::vector<Entry> entries, const Entry& changed) {
    std::erase_if(entries, [&](const Entry& e) { return e.id == changed.id; });
    entries.push_back(changed);
    return entries;
}

std::vector<Entry> Without(std::vector<Entry> entries, int id) {
    std::erase_if(entries, [&](const Entry& e) { return e.id == id; });
    return entries;
}

class StatusChecksTest : public CentralDatabaseTest {
protected:
    void SetUp() override {
        CentralDatabaseTest::SetUp();
        SetLanguage(0);
    }

    // Empties OVLSTATUS first, so each call leaves exactly the given entries. The name column only
    // labels the row.
    void SetEntries(const std::vector<Entry>& entries) {
        Connection().ExecuteDirect("DELETE FROM OVLSTATUS");
        COvlStatusSet writer(&Connection());
        writer.Open();
        for (const Entry& e : entries) {
            writer.AddNew();
            writer.m_VARID = e.id;
            writer.m_VARNAME = "entry " + std::to_string(e.id);
            if (e.intValue)
                writer.m_VARINTVALUE = *e.intValue;
            if (e.strValue)
                writer.m_VARSTRVALUE = *e.strValue;
            writer.Update();
        }
    }

    // Empties Langue_System, then writes item 263 with the version or NULL, so exactly one row
    // remains. The end of LocalVersionMustBeAtLeast260571 deletes that row to test the case with
    // no row.
    void SetLocalVersion(const std::optional<std::string>& version) {
        Connection().ExecuteDirect("DELETE FROM Langue_System");
        Execute("INSERT INTO [Langue_System] ([Item_Id],[Langue_1]) VALUES (263,?)",
                {version ? Value(*version) : Value()}, {FieldType::Text});
    }

    // No value: no row at all.
    void SetLocalRelease(const std::optional<Value>& valnum) {
        // An explicit Value() stores a row with a NULL VALNUM, which differs from writing no row.
        Connection().ExecuteDirect("DELETE FROM Variables");
        if (valnum)
            Execute("INSERT INTO [Variables] ([NAME],[VALNUM]) VALUES ('NUTRIDATARELEASE',?)",
                    {*valnum}, {FieldType::Long});
    }

    // Used where the messages are not checked.
    RecordingMessageSink m_sink;
};

TEST_P(StatusChecksTest, CentralChecksAtStart) {
    const RecordedMessage version{kVersionMessage, MessageIcon::Exclamation};
    const RecordedMessage locked{kLockedMessage, MessageIcon::Exclamation};
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        bool passes;
        Messages messages;
        int v12;
        int release;
        const char* server;
    } const cases[] = {
        {"version 1.1 passes without release",
         With(OpenCentral("1.1.0.0"), {15, 12, {}}),
         true,
         {},
         0,
         -1,
         "srv-central"},
        {"version 1.2 reads the release",
         With(OpenCentral("1.2.0.0"), {15, 12, {}}),
         true,
         {},
         1,
         12,
         "srv-central"},
        {"version 1.2 without entry 15", OpenCentral("1.2.0.0"), true, {}, 1, -1, "srv-central"},
        {"schema version other",
         With(OpenCentral("1.2.0.0"), {5, {}, "1.0.0.1"}),
         false,
         {version},
         0,
         -1,
         "srv-central"},
        {"schema version missing",
         Without(OpenCentral("1.1.0.0"), 5),
         false,
         {version},
         0,
         -1,
         "srv-central"},
        {"data version other", OpenCentral("1.3.0.0"), false, {version}, 0, -1, "srv-central"},
        {"data version missing",
         Without(OpenCentral("1.1.0.0"), 6),
         false,
         {version},
         0,
         -1,
         "srv-central"},
        {"access flag 4 closed",
         With(OpenCentral("1.1.0.0"), {4, 1, {}}),
         false,
         {locked},
         0,
         -1,
         "srv-central"},
        {"two flags closed, one message",
         With(With(OpenCentral("1.1.0.0"), {0, 0, {}}), {1, 3, {}}),
         false,
         {locked},
         0,
         -1,
         "srv-central"},
        {"flag NULL counts as closed",
         With(OpenCentral("1.1.0.0"), {1, {}, {}}),
         false,
         {locked},
         0,
         -1,
         "srv-central"},
        {"locked still reads the release",
         With(With(OpenCentral("1.2.0.0"), {0, 1, {}}), {15, 9, {}}),
         false,
         {locked},
         1,
         9,
         "srv-central"},
        {"no flag rows pass",
         Without(Without(Without(OpenCentral("1.1.0.0"), 0), 1), 4),
         true,
         {},
         0,
         -1,
         "srv-central"},
        {"entry 13 missing", Without(OpenCentral("1.1.0.0"), 13), true, {}, 0, -1, "Error"},
    };
    // A flag holding 0, 1, 3 or NULL locks access with one message, however many flags are closed,
    // and missing flag rows count as open. The release is read even when the lock check fails. A
    // missing entry 13 gives the server name Error without failing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetEntries(c.entries);
        RecordingMessageSink sink;
        // A new sink and status for each case, so nothing carries over between cases.
        CentralStatus status;
        EXPECT_EQ(RunCentralStatusChecks(Connection(), sink, status), c.passes);
        EXPECT_EQ(sink.m_messages, c.messages);
        EXPECT_EQ(status.m_bCentralV12, c.v12);
        EXPECT_EQ(status.m_nCentralRelease, c.release);
        EXPECT_EQ(status.m_strServerName, c.server);
    }
}

TEST_P(StatusChecksTest, LocalVersionMustBeAtLeast260571) {
    struct Case {
        std::optional<std::string> version; // none: NULL
        bool passes;
    } const cases[] = {
        {"2.6.0.571", true},
        {"2.6.1.0", true},
        {"2.7.0.0", true},
        {"10.0.0.0", true},
        {"2.5.9.999", false},
        {"2.6.0.570", false},
        {"2.6", false},
        {"", false},
        {"abc", false},
        {std::nullopt, false},
        {"2.6.0.99999999999", false},
    };
    const CentralStatus status; // release checks off
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version.value_or("NULL"));
        SetLocalVersion(c.version);
        RecordingMessageSink sink;
        EXPECT_EQ(CheckLocalVersion(Connection(), status, sink), c.passes);
        // A failure gives exactly one message, with the Error icon.
        EXPECT_EQ(sink.m_messages,
                  (c.passes ? Messages{} : Messages{{kLocalVersionMessage, MessageIcon::Error}}));
    }

    Connection().ExecuteDirect("DELETE FROM Langue_System");
    // With no version row at all the check fails too.
    EXPECT_FALSE(CheckLocalVersion(Connection(), status, m_sink)) << "no version row";
}

TEST_P(StatusChecksTest, LocalReleaseMustNotBeOlderThanCentral) {
    // The expected text comes from the language catalogue rather than from a constant.
    const std::string olderText = LoadLangString(TextId::LocalReleaseOlder);
    ASSERT_FALSE(olderText.empty());
    // With v12 set and a central release of 12, the local NUTRIDATARELEASE must be at least 12,
    // and no row or a NULL value fails. A central release of -1 or a v12 of 0 skips the
    // comparison.
    struct Case {
        const char* what;
        int v12;
        int centralRelease;
        std::optional<Value> valnum; // none: no Variables row
        bool passes;
    } const cases[] = {
        {"older", 1, 12, Value(11), false},
        {"same", 1, 12, Value(12), true},
        {"newer", 1, 12, Value(13), true},
        {"no row", 1, 12, std::nullopt, false},
        {"NULL", 1, 12, Value(), false},
        {"no central release, no row", 1, -1, std::nullopt, true},
        {"no central release, any value", 1, -1, Value(0), true},
        {"release checks off", 0, 12, Value(3), true},
    };
    // A local version that passes on its own, so only the release decides each case.
    SetLocalVersion("2.6.0.571");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLocalRelease(c.valnum);
        CentralStatus status;
        status.m_bCentralV12 = c.v12;
        status.m_nCentralRelease = c.centralRelease;
        RecordingMessageSink sink;
        EXPECT_EQ(CheckLocalVersion(Connection(), status, sink), c.passes);
        EXPECT_EQ(sink.m_messages,
                  (c.passes ? Messages{} : Messages{{olderText, MessageIcon::Exclamation}}));
    }
}

TEST_P(StatusChecksTest, CentralReleasedAnewDuringTheRun) {
    const std::string anewText = LoadLangString(TextId::DataObsolete);
    ASSERT_FALSE(anewText.empty());
    // Entry 15 holds the release now in OVLSTATUS, and 12 is the release read at start. Only a
    // higher value fails, with DataObsolete; a lower, equal or missing value passes, and a v12 of
    // 0 skips the check.
    struct Case {
        const char* what;
        int v12;
        std::optional<int> entry15; // none: no row
        bool result;
    } const cases[] = {
        {"unchanged", 1, 12, true},
        {"released anew", 1, 13, false},
        {"lower", 1, 11, true},
        {"entry gone", 1, std::nullopt, true},
        {"release checks off", 0, 13, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only entry 15 is written, so no other entry affects the result.
        SetEntries(c.entry15 ? std::vector<Entry>{{15, *c.entry15, {}}} : std::vector<Entry>{});
        CentralStatus status;
        status.m_bCentralV12 = c.v12;
        status.m_nCentralRelease = 12;
        RecordingMessageSink sink;
        EXPECT_EQ(CheckCentralDataRelease(Connection(), status, sink), c.result);
        EXPECT_EQ(sink.m_messages,
                  (c.result ? Messages{} : Messages{{anewText, MessageIcon::Exclamation}}));
    }
}

TEST_P(StatusChecksTest, OnlyFlagsZeroAndOneCountDuringTheRun) {
    SetLanguage(1); // the catalogue text follows the user's language
    const std::string lockedText = LoadLangString(TextId::DatabaseInMaintenance);
    ASSERT_FALSE(lockedText.empty());
    // Only flags 0 and 1 are read during the run. A closed flag 4 is ignored and no rows pass. Any
    // number of closed flags gives one message with the Information icon.
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        bool result;
    } const cases[] = {
        {"open", {{0, 2, {}}, {1, 2, {}}, {4, 2, {}}}, true},
        {"flag 4 ignored", {{0, 2, {}}, {1, 2, {}}, {4, 1, {}}}, true},
        {"flag 1 closed", {{0, 2, {}}, {1, 3, {}}}, false},
        {"both closed, one message", {{0, 0, {}}, {1, 0, {}}}, false},
        {"no rows", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetEntries(c.entries);
        RecordingMessageSink sink;
        EXPECT_EQ(CheckAccessFlagsDuringRun(Connection(), sink), c.result);
        EXPECT_EQ(sink.m_messages,
                  (c.result ? Messages{} : Messages{{lockedText, MessageIcon::Information}}));
    }
    // Returns to language 0, the language SetUp selects.
    SetLanguage(0);
}

TEST(FileVersionsTest, BothVersionsAreFourNumbers) {
    std::string product;
    std::string file;
    // Both strings are filled by reference. The product version must be four dot-separated
    // numbers, and the file version must be the same text.
    GetFileVersions(product, file);
    EXPECT_TRUE(std::regex_match(product, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << product;
    EXPECT_EQ(file, product);
}

OVL_INSTANTIATE_FOR_EVERY_BACKEND(StatusChecksTest);

} // namespace
} // namespace ovl
