/*
 * Tests SupplierChoice, which edits an account's selected suppliers in OVLNUTRIUSRPROV through a
 * CProvCache built in SetUp. OfferedRows filters the cache on folded names, the ticks live in the
 * cache records, and Store replaces the account's rows and updates each record's selected flag.
 * FailureHook makes a chosen statement fail, so the tests can check what a failed deletion or
 * append leaves behind.
 */
#include "caches/ProvCache.h"
#include "core/Language.h"
#include "platform/DbException.h"
#include "platform/FailureHook.h"
#include "suppliers/SupplierChoice.h"
#include "tests/central/CentralDatabaseTest.h"
#include "tests/support/RecordingMessageSink.h"

#include <stdexcept>

namespace ovl {
namespace {

using test::RecordedMessage;
using test::RecordingMessageSink;

// The cache is built for account 42; the row of account 7 must outlive every store.
constexpr int kAccount = 42;
constexpr int kOtherAccount = 7;

// Rows 0..4 of the cache: suppliers 1..5. Supplier 3 is withdrawn although the account still
// stores it; account 42 has selected 2 and 3, account 7 has selected 1.
class SupplierChoiceTest : public test::CentralDatabaseTest {
protected:
    void SetUp() override {
        CentralDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        // OPENBAR 254 and NULL still count as enabled and only 0 withdraws, as the offered rows
        // show.
        Database().RunStatements(
            "INSERT INTO OVLNUTRIPROV (ID, PROV, OPENBAR) VALUES (1, 'Moulins de l%039Ouest', 1);\n"
            "INSERT INTO OVLNUTRIPROV (ID, PROV, OPENBAR) VALUES (2, 'Fromagerie B\xE9rard', "
            "254);\n"
            "INSERT INTO OVLNUTRIPROV (ID, PROV, OPENBAR) VALUES (3, 'Ferme ferm\xE9"
            "e', 0);\n"
            "INSERT INTO OVLNUTRIPROV (ID, PROV, OPENBAR) VALUES (4, 'Pastificio 100%%', NULL);\n"
            "INSERT INTO OVLNUTRIPROV (ID, PROV, OPENBAR) VALUES (5, 'Fromages du Jura', 1);\n"
            "INSERT INTO OVLNUTRIUSRPROV (IDSERNUM, IDPROV) VALUES (42, 2);\n"
            "INSERT INTO OVLNUTRIUSRPROV (IDSERNUM, IDPROV) VALUES (42, 3);\n"
            "INSERT INTO OVLNUTRIUSRPROV (IDSERNUM, IDPROV) VALUES (7, 1);\n");
        // Built after the inserts, because the cache's selected flags come from the stored rows of
        // this account.
        m_cache.Build(Connection(), kAccount);
    }

    SupplierChoice Choice(int account = kAccount) {
        return SupplierChoice(Connection(), m_cache, account);
    }
    std::string StoredRows() {
        return test::QueryRows(
            Connection(), "SELECT IDSERNUM, IDPROV FROM OVLNUTRIUSRPROV ORDER BY IDSERNUM, IDPROV");
    }
    // Reads m_bSelected, which follows what is stored, unlike m_bTicked, which holds the dialog's
    // unsaved ticks.
    std::vector<int> SelectedIds(const CProvCache& cache) {
        std::vector<int> ids;
        for (int row = 0; row < cache.GetCount(); ++row)
            if (cache.GetRecord(row).m_bSelected)
                ids.push_back(cache.GetRecord(row).m_nID);
        return ids;
    }
    // The ticks the dialog's user would leave: exactly these suppliers.
    void TickOnly(SupplierChoice& choice, std::initializer_list<int> ids) {
        // Clearing first leaves exactly the listed ids ticked; SetTicked returns false for an id
        // the cache lacks.
        choice.ClearTicks();
        for (int id : ids)
            ASSERT_TRUE(choice.SetTicked(id, true)) << id;
    }

    CProvCache m_cache;
};

// OfferedRows returns cache row indices, not supplier ids; the withdrawn supplier 3, row 2, is
// never offered.
TEST_P(SupplierChoiceTest, OffersEnabledSuppliersWhoseFoldedNameHoldsTheFoldedFilter) {
    const struct {
        const char* filter;
        std::vector<int> rows;
    } cases[] = {
        {"", {0, 1, 3, 4}}, {"fromage", {1, 4}},
        {"B\xC9RARD", {1}},               // accents and case are folded on both sides
        {"l'ouest", {0}},                 // the name is decoded before it is folded
        {"100%", {3}},      {"ferm", {}}, // withdrawn
        {"zzz", {}},
    };
    const SupplierChoice choice = Choice();
    for (const auto& c : cases)
        EXPECT_EQ(choice.OfferedRows(c.filter), c.rows) << c.filter;
}

// ResetTicks copies the stored selection into the ticks, so ticks changed and then abandoned
// vanish on the next opening.
TEST_P(SupplierChoiceTest, TicksStartFromTheStoredSelectionSoACancelLeavesNoTrace) {
    SupplierChoice choice = Choice();
    choice.ResetTicks();
    EXPECT_TRUE(m_cache.FindRecord(2)->m_bTicked);
    EXPECT_FALSE(m_cache.FindRecord(3)->m_bTicked); // stored, but withdrawn: never selected

    ASSERT_TRUE(choice.SetTicked(1, true));
    ASSERT_TRUE(choice.SetTicked(2, false));
    EXPECT_FALSE(choice.SetTicked(99, true));
    choice.ResetTicks(); // the next opening

    EXPECT_FALSE(m_cache.FindRecord(1)->m_bTicked);
    EXPECT_TRUE(m_cache.FindRecord(2)->m_bTicked);
    EXPECT_EQ(SelectedIds(m_cache), std::vector<int>{2});
}

// The result is checked three times: in the table, in the live cache and in a freshly built cache.
TEST_P(SupplierChoiceTest, StoreKeepsTheTicksThatAFilterMatchingNothingHides) {
    SupplierChoice choice = Choice();
    choice.ResetTicks();
    TickOnly(choice, {1, 5});
    ASSERT_TRUE(choice.OfferedRows("zzz").empty());
    RecordingMessageSink messages;

    EXPECT_TRUE(choice.Store(messages));

    EXPECT_TRUE(messages.m_messages.empty());
    // The account's rows replaced, the withdrawn one included; the other account's kept.
    EXPECT_EQ(StoredRows(), "7|1|\n42|1|\n42|5|\n");
    EXPECT_EQ(SelectedIds(m_cache), (std::vector<int>{1, 5}));
    CProvCache reread;
    reread.Build(Connection(), kAccount);
    EXPECT_EQ(SelectedIds(reread), (std::vector<int>{1, 5}));
}

TEST_P(SupplierChoiceTest, AnEmptySelectionDeletesEveryRowOfTheAccount) {
    SupplierChoice choice = Choice();
    TickOnly(choice, {});
    RecordingMessageSink messages;
    EXPECT_TRUE(choice.Store(messages));
    EXPECT_EQ(StoredRows(), "7|1|\n");
    EXPECT_TRUE(SelectedIds(m_cache).empty());
}

// The deletion fails, so Store shows the error with an exclamation icon and returns false, yet it
// still appends suppliers 1 and 4 next to the old rows 2 and 3.
TEST_P(SupplierChoiceTest, AFailedDeletionIsShownAndTheNewRowsAreStillAppended) {
    SupplierChoice choice = Choice();
    TickOnly(choice, {1, 4}); // not stored yet, so the old rows do not collide with them
    RecordingMessageSink messages;

    db::FailureHook::FailAtStatement(1);
    const bool stored = choice.Store(messages);
    db::FailureHook::Disarm();

    EXPECT_FALSE(stored);
    const std::vector<RecordedMessage> expected{
        {"Injected failure at statement 1", MessageIcon::Exclamation}};
    EXPECT_EQ(messages.m_messages, expected);
    EXPECT_EQ(StoredRows(), "7|1|\n42|1|\n42|2|\n42|3|\n42|4|\n");
    EXPECT_EQ(SelectedIds(m_cache), (std::vector<int>{1, 4}));
}

// The store on account 7 succeeds with the hook armed at 0 and only counts its statements. Arming
// that count on account 42 fails the second append, which throws a DbException that is not shown
// as a message; supplier 1 is stored and supplier 5 is not.
TEST_P(SupplierChoiceTest, AFailedAppendIsRaisedAndLeavesThatSupplierAsItWas) {
    // The statements of a whole store with two ticked suppliers, counted on another account.
    CProvCache other;
    other.Build(Connection(), kOtherAccount);
    SupplierChoice counted(Connection(), other, kOtherAccount);
    TickOnly(counted, {1, 5});
    RecordingMessageSink messages;
    db::FailureHook::FailAtStatement(0);
    ASSERT_TRUE(counted.Store(messages));
    const long statements = db::FailureHook::ExecutedCount();
    db::FailureHook::Disarm();

    SupplierChoice choice = Choice();
    TickOnly(choice, {1, 5});
    db::FailureHook::FailAtStatement(statements); // the second append
    EXPECT_THROW(choice.Store(messages), db::DbException);
    db::FailureHook::Disarm();

    EXPECT_EQ(StoredRows(), "7|1|\n7|5|\n42|1|\n");
    // Supplier 5's row was not written, so it is not selected; 2 was unticked before.
    EXPECT_EQ(SelectedIds(m_cache), std::vector<int>{1});
    EXPECT_TRUE(messages.m_messages.empty());
}

// With account -1, Store throws before it touches the table, and every language's message names
// the Account Id.
TEST_P(SupplierChoiceTest, WithoutAnAccountNothingIsWritten) {
    SupplierChoice choice = Choice(-1);
    EXPECT_FALSE(choice.HasAccount());
    TickOnly(choice, {1});
    const std::string before = StoredRows();
    RecordingMessageSink messages;
    EXPECT_THROW(choice.Store(messages), std::logic_error);
    EXPECT_EQ(StoredRows(), before);

    const int savedOffset = g_nLangOffset;
    for (int language = 0; language < kLanguageCount; ++language) {
        g_nLangOffset = LanguageOffsetOf(language);
        const std::string message = SupplierChoice::NoAccountMessage();
        EXPECT_NE(message.find("Account Id"), std::string::npos) << language << message;
    }
    g_nLangOffset = savedOffset;
}

OVL_INSTANTIATE_FOR_EVERY_BACKEND(SupplierChoiceTest);

} // namespace
} // namespace ovl
