// The logic of the supplier selection, the supplier update notice and the error report,
// over the demo databases. In the demo, account 1 selects suppliers 1-6, 8, 9 and 10, of
// which 6 and 10 are withdrawn; supplier 7 is enabled but not selected; account 2 selects 2, 3
// and 7; account 1 reported product 3 on 10/02/2025.

#include "central/OvlNutriSigErrSet.h"
#include "central/OvlNutriUsrProvSet.h"
#include "platform/FailureHook.h"
#include "presenters/ProvInfDlg.h"
#include "presenters/ProvSelDlg.h"
#include "presenters/SignalErrDlg.h"
#include "suppliers/ErrorReports.h"
#include "suppliers/SupplierChoice.h"
#include "suppliers/SupplierUpdates.h"
#include "tests/presenters/WindowTestSupport.h"
#include "tests/support/DatabaseTest.h"
#include "tests/support/HostileTexts.h"

#include <set>

namespace ovl {
namespace {

using test::MemoryListCtrlExView;

constexpr int kNotSelected = 7;
const std::vector<std::int32_t> kEnabled = {1, 2, 3, 4, 5, 7, 8, 9};

// Reads the supplier selection rows stored in the central database for one account through the
// recordset, not the supplier cache, so a test sees what was written rather than what the dialog
// holds. It returns a set, so comparisons ignore row order and duplicate rows.
std::set<std::int32_t> StoredSelection(db::Connection& central, int account) {
    COvlNutriUsrProvSet rs(&central);
    rs.m_strFilter = "[IDSERNUM]=" + std::to_string(account);
    rs.Open();
    std::set<std::int32_t> ids;
    for (; !rs.IsEOF(); rs.MoveNext())
        ids.insert(rs.m_IDPROV);
    return ids;
}

// The supplier selection on the application's supplier cache.
class SupplierSelectionTest : public test::WindowTest {
public:
    // Builds a new list control, view and dialog on every call, so one test can open the selection
    // several times on the same application. The ending result and the OK button are reset first,
    // so each opening's checks see only what that opening did. Replacing m_pSelection destroys the
    // previous dialog, and the callbacks below are then rebound to the new one.
    void OpenSelection() {
        m_pList = std::make_unique<ui::CListCtrlEx>();
        m_view = MemoryListCtrlExView();
        m_pList->Attach(m_view);
        m_ending.m_result.reset();
        m_ok.m_bEnabled = false;
        m_pSelection = std::make_unique<ui::CProvSelDlg>(
            m_pActions->Suppliers(), m_settings, m_messages,
            ui::ProvSelControls{*m_pList, m_filter, m_strict, m_ok, m_timer}, m_ending);
        ui::CProvSelDlg& dialog = *m_pSelection;
        m_pList->m_onItemChanged = [&dialog](int row) { dialog.OnItemChanged(row); };
        m_filter.m_onChange = [&dialog] { dialog.OnFilterChanged(); };
        m_timer.m_onFire = [&dialog] { dialog.OnTimer(); };
        // Assigning the text directly raises no change notice, so OnInitDialog starts from an
        // empty filter without the timer being armed.
        m_filter.m_text.clear();
        dialog.OnInitDialog();
    }
    // Supplier ids in row order. A row without user data shows as -1, so a row with no id makes
    // the comparison fail instead of throwing.
    std::vector<std::int32_t> Listed() const {
        std::vector<std::int32_t> ids;
        for (int row = 0; row < m_pList->GetItemCount(); ++row)
            ids.push_back(static_cast<std::int32_t>(m_pList->GetItemUserData(row).value_or(-1)));
        return ids;
    }
    // The ticked supplier ids, as a set because the tests compare membership, not order.
    std::set<std::int32_t> Ticked() const {
        std::set<std::int32_t> ids;
        for (int row = 0; row < m_pList->GetItemCount(); ++row)
            if (m_pList->GetCheck(row))
                ids.insert(static_cast<std::int32_t>(*m_pList->GetItemUserData(row)));
        return ids;
    }
    // Gives -1 when the supplier is not listed, for example when the filter hides it or it is
    // withdrawn.
    int RowOf(std::int32_t supplierId) const {
        for (int row = 0; row < m_pList->GetItemCount(); ++row)
            if (m_pList->GetItemUserData(row) == supplierId)
                return row;
        return -1;
    }
    void Tick(std::int32_t supplierId, bool ticked) {
        const int row = RowOf(supplierId);
        // An ASSERT inside a helper ends only this helper, so the failure is recorded and Tick
        // stops before a -1 row reaches the control.
        ASSERT_GE(row, 0) << "supplier " << supplierId << " is not listed";
        // Goes through the control's toggle path, as a click on the box would, so the dialog's
        // item-changed handler runs and marks the change.
        m_pList->OnCheckToggled(row, ticked);
    }
    // SetText raises the change notice. The clock then moves by exactly the dialog's filter delay,
    // so the rebuild runs once.
    void TypeFilter(const std::string& text) {
        m_filter.SetText(text);
        m_timer.Advance(ui::CProvSelDlg::kFilterDelayMs);
    }

    std::unique_ptr<ui::CListCtrlEx> m_pList;
    MemoryListCtrlExView m_view;
    test::MemoryTextField m_filter;
    test::MemoryCheckBox m_strict;
    test::MemoryButton m_ok;
    test::FakeTimer m_timer;
    test::RecordingEnding m_ending;
    std::unique_ptr<ui::CProvSelDlg> m_pSelection;
};

// The first column holds only the check boxes and has no sort info. The name column sorts as text
// without case and the update column as dates.
TEST_P(SupplierSelectionTest, OpensOnTheEnabledSuppliersTickedAsStored) {
    OpenWindow();
    OpenSelection();
    ASSERT_EQ(m_view.m_columns.size(), 3u);
    EXPECT_EQ(m_view.m_columns[0].heading, "");
    EXPECT_EQ(m_view.m_columns[1].heading, "Nom");
    EXPECT_EQ(m_view.m_columns[2].heading, "Mise \xE0 jour");
    EXPECT_EQ(m_view.m_columns[2].alignment, ui::ColumnAlignment::Centre);
    EXPECT_TRUE(m_view.m_bCheckBoxes);
    EXPECT_EQ(m_pList->FindColumnInfo(1)->sortType, ui::SortTextNoCase);
    EXPECT_EQ(m_pList->FindColumnInfo(2)->sortType, ui::SortDateTime);
    EXPECT_EQ(m_pList->FindColumnInfo(0), nullptr);

    EXPECT_EQ(Listed(), kEnabled);
    // Supplier 7 is listed but unticked. Suppliers 6 and 10 are stored for account 1 but are
    // withdrawn, so they are never listed.
    EXPECT_EQ(Ticked(), (std::set<std::int32_t>{1, 2, 3, 4, 5, 8, 9}));
    EXPECT_EQ(m_pList->GetItemText(RowOf(3), 1), "Fromagerie B\xE9rard");
    EXPECT_EQ(m_pList->GetItemText(RowOf(3), 2), "05/11/2024");
    // A supplier without an update date stands at the default day.
    EXPECT_EQ(m_pList->GetItemText(RowOf(5), 2), "31/12/2019");
    EXPECT_TRUE(m_strict.IsChecked());
    EXPECT_FALSE(m_ok.IsEnabled()) << "filling the list is no change of the user's";
}

// Width 0 stored as 5 and Width 2 stored as 9 both come out as 10. Width 1 has nothing stored and
// opens at 230. OnDestroy writes the current widths back, so the raised 10 replaces the stored 5.
TEST_P(SupplierSelectionTest, StoredColumnWidthsAreKeptAndRaisedToTen) {
    m_settings.WriteInt("Providers list\\Tab cols", "Width 0", 5);
    m_settings.WriteInt("Providers list\\Tab cols", "Width 2", 9);
    OpenWindow();
    OpenSelection();
    EXPECT_EQ(m_view.m_columns[0].width, 10);
    EXPECT_EQ(m_view.m_columns[1].width, 230);
    EXPECT_EQ(m_view.m_columns[2].width, 10);

    m_view.m_columns[1].width = 321;
    m_pSelection->OnDestroy();
    EXPECT_EQ(m_settings.GetInt("Providers list\\Tab cols", "Width 1", 0), 321);
    EXPECT_EQ(m_settings.GetInt("Providers list\\Tab cols", "Width 0", 0), 10);
}

// Each key restarts the delay. With the 800 ms delay, keys at 0, 300, 600 and 900 leave the timer
// due at 1700, while the loop's Advance calls have moved the clock to 1200. Another 499 ms reaches
// 1699 with nothing fired, and the last 1 ms fires exactly one rebuild.
TEST_P(SupplierSelectionTest, TheFilterRebuildsTheListOnce800msAfterTheLastKey) {
    OpenWindow();
    OpenSelection();
    const int refillsAtStart = m_view.m_nRefills;
    for (const char* typed : {"f", "fr", "fro", "from"}) {
        m_filter.SetText(typed);
        m_timer.Advance(300);
    }
    EXPECT_EQ(m_view.m_nRefills, refillsAtStart) << "rebuilt while typing";
    EXPECT_EQ(Listed().size(), kEnabled.size());
    m_timer.Advance(499);
    EXPECT_EQ(m_view.m_nRefills, refillsAtStart);
    m_timer.Advance(1);
    EXPECT_EQ(m_view.m_nRefills, refillsAtStart + 1);
    // The dialog stops the timer when it fires. FakeTimer never stops on its own, so a later
    // Advance would otherwise rebuild again.
    EXPECT_FALSE(m_timer.IsRunning());
    EXPECT_EQ(Listed(), (std::vector<std::int32_t>{3})); // folded: "Fromagerie Bérard"

    // Folding works both ways: accents and case in the filter, a withdrawn supplier never.
    TypeFilter("\xC9PICERIE");
    // The filter is given in capitals with an accented letter and still finds supplier 9, so case
    // and accents are folded on the filter's side too.
    EXPECT_EQ(Listed(), (std::vector<std::int32_t>{9}));
    TypeFilter("boulangerie");
    EXPECT_TRUE(Listed().empty());
    // Filtering alone, even down to an empty list, does not enable OK.
    EXPECT_FALSE(m_ok.IsEnabled());
}

// Each case reopens the selection, so OK starts disabled. Any one of the three changes must both
// enable OK and set m_bChanged.
TEST_P(SupplierSelectionTest, AnyRowChangeOrTheStrictBoxEnablesOk) {
    OpenWindow();
    struct Case {
        const char* what;
        std::function<void(SupplierSelectionTest&)> change;
    };
    const Case cases[] = {
        {"a tick", [](SupplierSelectionTest& t) { t.Tick(kNotSelected, true); }},
        {"a row selected without its box",
         [](SupplierSelectionTest& t) { t.m_pList->OnRowSelected(0); }},
        {"the strict box", [](SupplierSelectionTest& t) { t.m_pSelection->OnStrictClicked(); }},
    };
    for (const Case& c : cases) {
        OpenSelection();
        ASSERT_FALSE(m_ok.IsEnabled()) << c.what;
        c.change(*this);
        EXPECT_TRUE(m_ok.IsEnabled()) << c.what;
        EXPECT_TRUE(m_pSelection->m_bChanged) << c.what;
    }
}

// Cancel is modelled by OnDestroy without OnOK. The stored rows, the strict setting (still absent,
// so it reads -1) and the cache's selected flag all stay as they were. The second opening rebuilds
// its ticks from the store, not from the discarded dialog.
TEST_P(SupplierSelectionTest, CancelWritesNothingAndTheNextOpeningStartsFromTheStore) {
    OpenWindow();
    OpenSelection();
    const auto stored = StoredSelection(m_pApp->CentralDb(), 1);
    Tick(kNotSelected, true);
    Tick(1, false);
    // The memory check box calls no handler, so only the box's state changes, as when the user
    // leaves it unconfirmed.
    m_strict.SetChecked(false);
    m_pSelection->OnDestroy(); // Cancel: the dialog ends without OK
    EXPECT_EQ(StoredSelection(m_pApp->CentralDb(), 1), stored);
    EXPECT_EQ(m_settings.GetInt("Config", "Strict Prov. Filter", -1), -1);
    EXPECT_FALSE(m_pApp->Caches().ProvCache().FindRecord(kNotSelected)->m_bSelected);

    OpenSelection();
    EXPECT_EQ(Ticked(), (std::set<std::int32_t>{1, 2, 3, 4, 5, 8, 9}));
}

// Ticks made before the filter hid every row still count. Adding 7 and removing 2 from
// {1,2,3,4,5,8,9} gives {1,3,4,5,7,8,9}, and account 2's rows are left untouched.
TEST_P(SupplierSelectionTest, OkStoresTheTicksOfSuppliersHiddenByTheFilter) {
    OpenWindow();
    OpenSelection();
    Tick(kNotSelected, true);
    Tick(2, false);
    TypeFilter("no supplier is called this");
    ASSERT_TRUE(Listed().empty());
    m_strict.SetChecked(false);
    // SetChecked alone raises nothing, so the click handler is called by hand. OK then writes 0 to
    // the strict setting.
    m_pSelection->OnStrictClicked();
    m_pSelection->OnOK();
    EXPECT_EQ(m_ending.m_result, true);
    // Withdrawn suppliers were never ticked: the store holds enabled suppliers only.
    EXPECT_EQ(StoredSelection(m_pApp->CentralDb(), 1),
              (std::set<std::int32_t>{1, 3, 4, 5, 7, 8, 9}));
    EXPECT_EQ(StoredSelection(m_pApp->CentralDb(), 2), (std::set<std::int32_t>{2, 3, 7}));
    EXPECT_TRUE(m_pApp->Caches().ProvCache().FindRecord(kNotSelected)->m_bSelected);
    EXPECT_FALSE(m_pApp->Caches().ProvCache().FindRecord(2)->m_bSelected);
    EXPECT_EQ(m_settings.GetInt("Config", "Strict Prov. Filter", -1), 0);
    EXPECT_FALSE(m_pSelection->m_bStrictFilter);
    EXPECT_TRUE(m_messages.m_messages.empty());
}

// Account 2 starts with {2,3,7}. Unticking all three and ticking 1 should leave {1}. With the
// first statement of OK failing, the deletion, the old rows stay and the new row is still
// appended, giving {1,2,3,7}. The dialog stays open with one exclamation message.
TEST_P(SupplierSelectionTest, AFailedDeletionKeepsTheDialogOpenWithTheNewRowsAppended) {
    m_settings.WriteInt("Config", "Account Id", 2);
    OpenWindow();
    OpenSelection();
    for (std::int32_t id : {2, 3, 7})
        Tick(id, false);
    Tick(1, true);
    db::FailureHook::FailAtStatement(1);
    m_pSelection->OnOK();
    // Disarming before the checks lets the store reads below run normally.
    db::FailureHook::Disarm();
    EXPECT_FALSE(m_ending.m_result.has_value()) << "the dialog closed";
    ASSERT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_EQ(m_messages.m_messages[0].icon, MessageIcon::Exclamation);
    EXPECT_FALSE(m_messages.m_messages[0].text.empty());
    EXPECT_EQ(StoredSelection(m_pApp->CentralDb(), 2), (std::set<std::int32_t>{1, 2, 3, 7}));

    // OK again deletes the rows and writes them anew.
    m_pSelection->OnOK();
    EXPECT_EQ(m_ending.m_result, true);
    EXPECT_EQ(StoredSelection(m_pApp->CentralDb(), 2), (std::set<std::int32_t>{1}));
}

// ---- The main window's use of the selection ----------------------------------------------

TEST_P(SupplierSelectionTest, TheMainWindowFollowsAConfirmedSelection) {
    // With the done flag at 0, the first start asks the host to run the selection. The host
    // answers OK with non-strict, so the window takes non-strict and sets the flag to 1.
    m_settings.WriteInt("Config", "Prov. Selection Done", 0);
    m_host.m_bSupplierOk = true;
    m_host.m_bStrictChoice = false;
    OpenWindow();
    EXPECT_EQ(m_host.m_nSupplierSelections, 1) << "the first start opens the selection";
    EXPECT_EQ(m_host.m_nNotices, 0);
    EXPECT_EQ(m_settings.GetInt("Config", "Prov. Selection Done", 0), 1);
    EXPECT_FALSE(m_pDialog->m_bStrictSupplierFilter);

    // The host now answers cancel. MakeDialog builds a new window on the same application, and
    // with the flag at 1 it opens the notice instead. The system menu command and the Suppliers
    // handler then open the selection once each: 1 + 2 = 3.
    m_host.m_bSupplierOk = false;
    MakeDialog();
    EXPECT_EQ(m_host.m_nSupplierSelections, 1) << "the next start opens it no more";
    EXPECT_EQ(m_host.m_nNotices, 1);
    m_pDialog->OnSystemCommand(ui::kCmdSuppliers);
    m_pDialog->OnSuppliers();
    EXPECT_EQ(m_host.m_nSupplierSelections, 3);
}

// An empty account id reads as -1. No selection opens, the message names the setting, and the done
// flag stays 0.
TEST_P(SupplierSelectionTest, WithoutAnAccountNothingOpensAndTheSettingIsNamed) {
    m_settings.WriteString("Config", "Account Id", "");
    m_settings.WriteInt("Config", "Prov. Selection Done", 0);
    m_settings.WriteInt("Config", "Strict Prov. Filter", 0); // no selection to keep to
    OpenWindow();
    ASSERT_EQ(m_pApp->AccountId(), -1);
    EXPECT_EQ(m_host.m_nSupplierSelections, 0);
    ASSERT_FALSE(m_messages.m_messages.empty());
    EXPECT_NE(m_messages.m_messages.back().text.find("Account Id"), std::string::npos);
    EXPECT_EQ(m_settings.GetInt("Config", "Prov. Selection Done", 0), 0);

    m_messages.m_messages.clear();
    Search("chocolat");
    ASSERT_GT(m_c->refList.GetRowCount(), 0);
    ClickProduct(0);
    m_pDialog->OnReport();
    // The host's report is never run, since m_nReportedProduct keeps its -1, and the one message
    // names the [Config] section.
    EXPECT_EQ(m_host.m_nReportedProduct, -1) << "the report opened";
    ASSERT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_NE(m_messages.m_messages[0].text.find("[Config]"), std::string::npos);

    // Storing a selection for account -1 throws logic_error, and nothing is left stored under -1.
    SupplierChoice choice(m_pApp->CentralDb(), m_pApp->Caches().ProvCache(), -1);
    EXPECT_THROW(choice.Store(m_messages), std::logic_error);
    EXPECT_TRUE(StoredSelection(m_pApp->CentralDb(), -1).empty());
}

// Each hostile text must list no supplier and raise no message. A real apostrophe must then still
// match supplier 2, so quotes in the filter are compared as text.
TEST_P(SupplierSelectionTest, HostileFilterTextsAreMatchedAsPlainText) {
    OpenWindow();
    OpenSelection();
    for (const test::HostileText& hostile : test::HostileTexts()) {
        TypeFilter(hostile.text);
        EXPECT_TRUE(Listed().empty()) << hostile.what;
    }
    TypeFilter("l'ouest"); // the apostrophe of "Moulins de l'Ouest"
    EXPECT_EQ(Listed(), std::vector<std::int32_t>{2});
    EXPECT_TRUE(m_messages.m_messages.empty());
}

OVL_INSTANTIATE_FOR_EVERY_BACKEND(SupplierSelectionTest);

// ---- The supplier update notice ------------------------------------------------------------

class SupplierNoticeTest : public test::WindowTest {
protected:
    // Runs the start-up check; when it shows the notice, the notice is opened in memory.
    bool CheckUpdates() {
        // Rebuilds the fixture's own supplier cache for the current account before each check, so
        // dates changed with SetUpdateDate are seen. The callback runs only when the check decides
        // to show the notice. It receives the acknowledged date and pins today to a fixed day, so
        // OK stores a known value.
        m_suppliers.Build(m_pApp->CentralDb(), m_pApp->AccountId());
        return ui::CheckSupplierUpdates(m_suppliers, m_settings, [&](std::int64_t acknowledged) {
            // m_list is a fixture member reused across checks, so tests clear its rows between
            // checks.
            m_list.Attach(m_view);
            m_pNotice = std::make_unique<ui::CProvInfDlg>(
                m_suppliers, m_settings, ui::ProvInfControls{m_list, m_heading, m_ok}, m_ending,
                acknowledged);
            m_pNotice->m_today = [] { return db::DateTime{2026, 3, 7, 9, 15, 0}; };
            m_pNotice->OnInitDialog();
        });
    }
    std::vector<std::int32_t> Listed() {
        std::vector<std::int32_t> ids;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            ids.push_back(static_cast<std::int32_t>(*m_list.GetItemUserData(row)));
        return ids;
    }
    // Changes the update date in the central database directly, bypassing the cache, so only the
    // next CheckUpdates sees it.
    void SetUpdateDate(std::int32_t supplierId, const char* date) {
        m_pApp->CentralDb().ExecuteDirect("UPDATE OVLNUTRIPROV SET DATEMAJ='" +
                                          std::string(date) + "' WHERE ID=" +
                                          std::to_string(supplierId));
    }

    CProvCache m_suppliers;
    ui::CListCtrlEx m_list;
    MemoryListCtrlExView m_view;
    test::MemoryLabel m_heading;
    test::MemoryButton m_ok;
    test::RecordingEnding m_ending;
    std::unique_ptr<ui::CProvInfDlg> m_pNotice;
};

// With no acknowledged date, the heading shows dashes and every enabled supplier is listed.
// Supplier 7, not selected by account 1, gets white background and blue text in both columns, and
// every other row gets the view's default colours.
TEST_P(SupplierNoticeTest, WithNoDateStoredEveryEnabledSupplierIsListed) {
    OpenWindow();
    ASSERT_TRUE(CheckUpdates());
    EXPECT_EQ(m_heading.m_text,
              "Les fournisseurs suivants ont \xE9t\xE9 mis \xE0 jour depuis le --/--/----");
    EXPECT_EQ(Listed(), kEnabled);
    EXPECT_TRUE(m_ok.IsEnabled());
    EXPECT_FALSE(m_view.m_bCheckBoxes);
    ASSERT_EQ(m_view.m_columns.size(), 2u);
    EXPECT_EQ(m_view.m_columns[0].width, 340);
    EXPECT_EQ(m_view.m_columns[1].width, 120);
    EXPECT_EQ(m_list.FindColumnInfo(0)->sortType, ui::SortTextNoCase);
    EXPECT_EQ(m_list.FindColumnInfo(1)->sortType, ui::SortDateTime);

    // The supplier the installation did not select is drawn in blue on white, in every cell.
    const ui::CellColours unselected{ui::Colour::Rgb(255, 255, 255), ui::Colour::Rgb(48, 48, 196)};
    const ui::CellColours plain{m_view.DefaultBackground(), m_view.DefaultText()};
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(m_list.GetCellColours(row, column),
                      *m_list.GetItemUserData(row) == kNotSelected ? unselected : plain)
                << "row " << row << " column " << column;
}

// Each stored value that is not a real day, such as month 13, day 0, day 32, the early year or a
// word, is treated as no date at all.
TEST_P(SupplierNoticeTest, StoredDatesThatAreNoDayCountAsNone) {
    OpenWindow();
    for (const char* stored : {"07/13/2025", "00/01/2025", "32/01/2025", "01/01/1969", "soon"}) {
        m_settings.WriteString("Providers list info", "Last Prov Update", stored);
        // The list keeps rows from the previous check, so it is emptied before each check.
        m_list.DeleteAllItems();
        ASSERT_TRUE(CheckUpdates()) << stored;
        EXPECT_NE(m_heading.m_text.find("--/--/----"), std::string::npos) << stored;
        EXPECT_EQ(Listed(), kEnabled) << stored;
    }
}

// When the acknowledged day follows every demo update, the check returns false and never builds
// the dialog. An update to withdrawn supplier 6 still triggers the notice, but the list shows only
// enabled suppliers, so it is empty. Finally, supplier 9 updated one second past the acknowledged
// day's midnight is listed, because the comparison is against that midnight.
TEST_P(SupplierNoticeTest, TheTriggerLooksAtEverySupplierTheListAtEnabledOnes) {
    OpenWindow();
    // After every demo update: no notice.
    m_settings.WriteString("Providers list info", "Last Prov Update", "04/03/2025");
    EXPECT_FALSE(CheckUpdates());
    EXPECT_EQ(m_pNotice, nullptr);

    // Only a withdrawn supplier changed since: the notice opens on an empty list.
    SetUpdateDate(6, "2025-06-01 08:00:00");
    ASSERT_TRUE(CheckUpdates());
    EXPECT_EQ(m_heading.m_text,
              "Les fournisseurs suivants ont \xE9t\xE9 mis \xE0 jour depuis le 04/03/2025");
    EXPECT_TRUE(Listed().empty());

    // A supplier updated on the acknowledged day itself is later than its midnight.
    m_list.DeleteAllItems();
    SetUpdateDate(6, "2023-06-30 08:00:00");
    SetUpdateDate(9, "2025-03-04 00:00:01");
    ASSERT_TRUE(CheckUpdates());
    EXPECT_EQ(Listed(), (std::vector<std::int32_t>{9}));
}

// OnDestroy without OK stores no acknowledged date but still saves the column widths. At the next
// check the last column opens at 120 again. OK stores the pinned day as day/month/year, after
// which no supplier is newer and the check returns false.
TEST_P(SupplierNoticeTest, OkAcknowledgesTodayShowAgainStoresNothing) {
    OpenWindow();
    ASSERT_TRUE(CheckUpdates());
    m_view.m_columns[0].width = 4;
    m_pNotice->OnDestroy(); // "Montrer à nouveau"
    EXPECT_EQ(m_settings.GetString("Providers list info", "Last Prov Update", "none"), "none");
    EXPECT_EQ(m_settings.GetInt("Providers list info\\Tab cols", "Width 0", 0), 4);

    m_list.DeleteAllItems();
    ASSERT_TRUE(CheckUpdates()) << "shown again at the next start";
    EXPECT_EQ(m_view.m_columns.back().width, 120);
    m_pNotice->OnOK();
    EXPECT_EQ(m_ending.m_result, true);
    EXPECT_EQ(m_settings.GetString("Providers list info", "Last Prov Update", ""), "07/03/2026");
    EXPECT_FALSE(CheckUpdates()) << "no supplier changed since";
}

OVL_INSTANTIATE_FOR_EVERY_BACKEND(SupplierNoticeTest);

// ---- Error reports -------------------------------------------------------------------------

class ErrorReportTest : public test::WindowTest {
protected:
    // kReported is the product account 1 reported in the demo. kFresh has no report, and the
    // hostile-text test counts up from it, using one product per text.
    static constexpr std::int32_t kReported = 3;
    static constexpr std::int32_t kFresh = 2021;

    // Replaces the text area, which also drops its old callback, and resets OK and the ending. It
    // then builds a dialog whose clock is pinned, so a stored report shows a known date when
    // reopened. Replacing m_pDialog_ destroys the previous dialog before the callback is rebound.
    void OpenReport(std::int32_t productId) {
        m_report = test::MemoryTextArea();
        m_ok.m_bEnabled = false;
        m_ending.m_result.reset();
        m_pDialog_ = std::make_unique<ui::CSignalErrDlg>(
            m_pActions->Suppliers(), m_messages, ui::SignalErrControls{m_product, m_report, m_ok},
            m_ending, ui::ReportedProduct{productId, "Produit", "Fournisseur", "R-1"});
        ui::CSignalErrDlg& dialog = *m_pDialog_;
        m_report.m_onChange = [&dialog] { dialog.OnReportChanged(); };
        dialog.m_now = [] { return db::DateTime{2026, 12, 1, 16, 5, 9}; };
        dialog.OnInitDialog();
    }
    // Counts the report rows for a product across all accounts.
    int ReportRows(std::int32_t productId) {
        COvlNutriSigErrSet rs(&m_pApp->CentralDb());
        rs.m_strFilter = "[PRODID]=" + std::to_string(productId);
        rs.Open();
        int rows = 0;
        for (; !rs.IsEOF(); rs.MoveNext())
            ++rows;
        return rows;
    }

    test::MemoryTextField m_product;
    test::MemoryTextArea m_report;
    test::MemoryButton m_ok;
    test::RecordingEnding m_ending;
    std::unique_ptr<ui::CSignalErrDlg> m_pDialog_;
};

// OK needs 5 to 1024 characters. SetText bypasses the length limit, as a paste would, so 1025
// characters reach the dialog and disable OK, and 0 disables it too. Type, by contrast, cuts 1030
// characters down to 1024.
TEST_P(ErrorReportTest, OkNeedsMoreThanFourCharactersAndAtMost1024) {
    OpenWindow();
    OpenReport(kFresh);
    EXPECT_EQ(m_product.m_text, "Produit (Fournisseur r\xE9" "f : R-1)");
    EXPECT_FALSE(m_report.IsReadOnly());
    EXPECT_EQ(m_report.m_nMaxLength, 1024u);
    EXPECT_FALSE(m_ok.IsEnabled());
    const std::pair<std::size_t, bool> cases[] = {{4, false}, {5, true}, {1024, true},
                                                  {1025, false}, {0, false}};
    for (const auto& [length, enabled] : cases) {
        m_report.SetText(std::string(length, 'x')); // pasted at once, past the field's limit
        EXPECT_EQ(m_ok.IsEnabled(), enabled) << length << " characters";
    }
    // Typing stops at the limit.
    m_report.SetText("");
    m_report.Type(std::string(1030, 'y'));
    EXPECT_EQ(m_report.GetText().size(), 1024u);
    EXPECT_TRUE(m_ok.IsEnabled());
}

// The typed text mixes percent signs, quotes, a line break, backslashes, comment marks and an
// apostrophe. It must come back unchanged after the heading and a blank line. Once a report
// exists, the area is read-only, OK stays disabled whatever the text, and OnOK ends nothing and
// writes nothing.
TEST_P(ErrorReportTest, AReportIsStoredAsTypedAndShownBackReadOnly) {
    OpenWindow();
    const std::string typed =
        "Sel : 12% au lieu de 1,2 %% ; l'\xE9tiquette dit \"0,5 g\"\r\nC:\\dossier\\ -- fin ';";
    OpenReport(kFresh);
    m_report.Type(typed);
    ASSERT_TRUE(m_ok.IsEnabled());
    m_pDialog_->OnOK();
    EXPECT_EQ(m_ending.m_result, true);
    EXPECT_TRUE(m_messages.m_messages.empty());
    ASSERT_EQ(ReportRows(kFresh), 1);

    OpenReport(kFresh);
    EXPECT_TRUE(m_pDialog_->HasExistingReport());
    EXPECT_TRUE(m_report.IsReadOnly());
    EXPECT_EQ(m_report.GetText(), "Erreur d\xE9j\xE0 signal\xE9" "e le 01/12/2026 :\r\n\r\n" + typed);
    EXPECT_FALSE(m_ok.IsEnabled());
    // SetText ignores the read-only flag, so the text changes as if it arrived some other way.
    m_report.SetText(m_report.GetText() + "more"); // whatever reaches the field
    EXPECT_FALSE(m_ok.IsEnabled());
    m_pDialog_->OnOK();
    EXPECT_FALSE(m_ending.m_result.has_value());
    EXPECT_EQ(ReportRows(kFresh), 1);
}

TEST_P(ErrorReportTest, AnotherAccountCanReportAProductThisOneReported) {
    OpenWindow();
    OpenReport(kReported);
    EXPECT_TRUE(m_pDialog_->HasExistingReport());
    EXPECT_EQ(m_report.GetText().rfind("Erreur d\xE9j\xE0 signal\xE9" "e le 10/02/2025 :\r\n\r\nLe sel", 0),
              0u)
        << m_report.GetText();

    // The dialog and the actions refer to the application, so they are dropped before it shuts
    // down.
    m_pDialog.reset();
    m_pActions.reset();
    m_pApp->ShutDown();
    m_pApp.reset();
    m_settings.WriteInt("Config", "Account Id", 2);
    OpenWindow();
    OpenReport(kReported);
    // Reports are looked up per account: account 2 sees none for the product account 1 reported,
    // and its new report makes a second row.
    EXPECT_FALSE(m_pDialog_->HasExistingReport());
    m_report.Type("Allergènes manquants");
    m_pDialog_->OnOK();
    EXPECT_EQ(ReportRows(kReported), 2);
}

// The insert fails, yet the dialog still ends with OK, shows one exclamation message and leaves no
// row.
TEST_P(ErrorReportTest, AFailedSendingIsShownAndTheDialogStillCloses) {
    OpenWindow();
    OpenReport(kFresh);
    m_report.Type("Valeur fausse");
    db::FailureHook::FailAtStatement(1);
    m_pDialog_->OnOK();
    db::FailureHook::Disarm();
    EXPECT_EQ(m_ending.m_result, true);
    ASSERT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_EQ(m_messages.m_messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(ReportRows(kFresh), 0);
}

// Each text gets its own product, so an earlier report does not make the area read-only. The shown
// text after the first blank line, the four characters "\r\n\r\n", must equal what was typed.
TEST_P(ErrorReportTest, HostileTextsAreStoredAndShownBackAsTyped) {
    OpenWindow();
    std::int32_t product = kFresh;
    for (const test::HostileText& hostile : test::HostileTexts()) {
        OpenReport(product);
        m_report.Type(hostile.text);
        ASSERT_TRUE(m_ok.IsEnabled()) << hostile.what;
        m_pDialog_->OnOK();
        EXPECT_TRUE(m_messages.m_messages.empty()) << hostile.what;

        OpenReport(product);
        const std::string shown = m_report.GetText();
        EXPECT_EQ(shown.substr(shown.find("\r\n\r\n") + 4), hostile.text) << hostile.what;
        ++product;
    }
}

OVL_INSTANTIATE_FOR_EVERY_BACKEND(ErrorReportTest);

} // namespace
} // namespace ovl
