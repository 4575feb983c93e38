/*
 * Checks how SupplierUpdates keeps and uses the day a user acknowledged supplier changes. A day
 * stored in the settings as day/month/year reads back as that day's midnight, or as 0 when it
 * cannot be read. Acknowledge stores the day of a date-time, and Heading shows it. On a supplier
 * cache built over each backend, HasUpdatesSince decides whether the notice appears and
 * UpdatedRows lists the suppliers to show, and the two can disagree.
 */
#include "caches/ProvCache.h"
#include "core/SettingsKeys.h"
#include "platform/MemorySettingsStore.h"
#include "suppliers/SupplierUpdates.h"
#include "tests/central/CentralDatabaseTest.h"

namespace ovl {
namespace {

// The calendar time of 00:00:00 on that day, which is what a readable stored day must turn into.
std::int64_t Midnight(int year, int month, int day) {
    return db::DateTime{year, month, day, 0, 0, 0}.ToCalendarTime();
}

// Writes the text under the same section and key that the reader uses, on a fresh store each call
// so that no case sees another's value.
std::int64_t Acknowledged(const std::string& stored) {
    MemorySettingsStore settings;
    settings.WriteString(keys::kSupplierUpdatesSection, keys::kLastSupplierUpdate, stored);
    return SupplierUpdates::ReadAcknowledgedDate(settings);
}

// Single-digit day and month are accepted, and 31/12/1970 is the earliest day taken; a wrong
// layout, a part out of range or a missing year all give 0.
TEST(SupplierUpdatesTest, TheStoredDayReadsAsItsMidnightOrAsNoDate) {
    const struct {
        const char* stored;
        std::int64_t expected;
    } cases[] = {
        {"05/03/2025", Midnight(2025, 3, 5)},
        {"5/3/2025", Midnight(2025, 3, 5)},
        {"31/12/1970", Midnight(1970, 12, 31)},
        {"", 0},
        {"--/--/----", 0},
        {"05/13/2025", 0}, // month 13
        {"05/00/2025", 0},
        {"32/01/2025", 0},
        {"00/01/2025", 0},
        {"31/12/1969", 0}, // before 1970
        {"2025-03-05", 0},
        {"05/03", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Acknowledged(c.stored), c.expected) << '"' << c.stored << '"';
    // A store that holds no entry reads as 0, the same as an empty one.
    EXPECT_EQ(SupplierUpdates::ReadAcknowledgedDate(MemorySettingsStore()), 0);
}

TEST(SupplierUpdatesTest, AcknowledgingStoresTheDayThatReadsBackAsItsMidnight) {
    MemorySettingsStore settings;
    // The time of day is dropped: 14:30:59 is stored as "05/03/2025" and reads back as that day's
    // midnight, earlier than the acknowledged moment.
    ASSERT_TRUE(SupplierUpdates::Acknowledge(settings, db::DateTime{2025, 3, 5, 14, 30, 59}));
    // Reads with the section and key written out as text, so the names kept on disk are checked
    // apart from the keys constants.
    EXPECT_EQ(settings.GetString("Providers list info", "Last Prov Update", ""), "05/03/2025");
    EXPECT_EQ(SupplierUpdates::ReadAcknowledgedDate(settings), Midnight(2025, 3, 5));
}

TEST(SupplierUpdatesTest, TheHeadingShowsTheDayOrDashesForNone) {
    EXPECT_EQ(SupplierUpdates::Heading(0),
              "Les fournisseurs suivants ont \xE9t\xE9 mis \xE0 jour depuis le --/--/----");
    // An hour past midnight still shows only the day.
    EXPECT_EQ(SupplierUpdates::Heading(Midnight(2025, 3, 5) + 3600),
              "Les fournisseurs suivants ont \xE9t\xE9 mis \xE0 jour depuis le 05/03/2025");
}

// Rows 0..3: an enabled supplier updated on 1 March 2025 at 08:30, a withdrawn one updated
// later, an enabled one without a date (31/12/2019) and an enabled one of 2023.
class SupplierUpdatesDataTest : public test::CentralDatabaseTest {
protected:
    // A skipped backend returns before inserting rows, so the cache is only built over a database
    // that has the four suppliers.
    void SetUp() override {
        CentralDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        Database().RunStatements(
            "INSERT INTO OVLNUTRIPROV (ID, PROV, OPENBAR, DATEMAJ) VALUES (1, 'Un', 1, "
            "'2025-03-01 08:30:00');\n"
            "INSERT INTO OVLNUTRIPROV (ID, PROV, OPENBAR, DATEMAJ) VALUES (2, 'Retir\xE9', 0, "
            "'2025-06-01 10:00:00');\n"
            "INSERT INTO OVLNUTRIPROV (ID, PROV, OPENBAR, DATEMAJ) VALUES (3, 'Sans date', 255, "
            "NULL);\n"
            "INSERT INTO OVLNUTRIPROV (ID, PROV, OPENBAR, DATEMAJ) VALUES (4, 'Ancien', 254, "
            "'2023-01-15 00:00:00');\n");
        m_cache.Build(Connection(), 1);
    }

    CProvCache m_cache;
};

// A day counts from its midnight: "01/03/2025" lists the supplier updated at 08:30 that day.
// "01/06/2025" shows the notice for the withdrawn supplier updated at 10:00, yet lists nothing,
// and "02/06/2025" is past every date.
TEST_P(SupplierUpdatesDataTest, AnySupplierTriggersTheNoticeButOnlyEnabledOnesAreListed) {
    const struct {
        const char* stored;
        bool shown;
        std::vector<int> rows;
    } cases[] = {
        {"", true, {0, 2, 3}}, // no date: every enabled supplier
        {"01/01/2020", true, {0, 3}},
        {"01/03/2025", true, {0}}, // updated later on the acknowledged day
        {"02/03/2025", true, {}},  // only the withdrawn supplier changed since
        {"01/06/2025", true, {}},
        {"02/06/2025", false, {}},
        {"01/13/2025", true, {0, 2, 3}}, // out of range: no date
    };
    for (const auto& c : cases) {
        const std::int64_t acknowledged = Acknowledged(c.stored);
        EXPECT_EQ(SupplierUpdates::HasUpdatesSince(m_cache, acknowledged), c.shown) << c.stored;
        EXPECT_EQ(SupplierUpdates::UpdatedRows(m_cache, acknowledged), c.rows) << c.stored;
    }
}

// The row inserted with a NULL DATEMAJ formats as 31/12/2019 here.
TEST_P(SupplierUpdatesDataTest, ASupplierWithoutDateShowsTheLastDayOf2019) {
    EXPECT_EQ(SupplierUpdates::FormatDay(m_cache.GetRecord(2).m_tDATEMAJ), "31/12/2019");
    EXPECT_EQ(SupplierUpdates::FormatDay(m_cache.GetRecord(0).m_tDATEMAJ), "01/03/2025");
}

OVL_INSTANTIATE_FOR_EVERY_BACKEND(SupplierUpdatesDataTest);

} // namespace
} // namespace ovl
