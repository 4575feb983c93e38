/*
 * Drives the supplier selection: a three-column checkbox list filled from the dialog's own
 * SupplierChoice value, taken from SupplierActions at construction and narrowed by the filter text
 * after a typing pause. Ticking a row updates that choice and enables OK. OK stores the choice and
 * the strict flag through SupplierActions and closes only when it reports them stored. m_bFilling
 * shields the choice from item changes raised while the list is rebuilt.
 */
#include "presenters/ProvSelDlg.h"

#include "core/Language.h"
#include "core/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "presenters/ColumnWidths.h"
#include "suppliers/SupplierUpdates.h"

#include <string>

namespace ovl::ui {

namespace {

// Column 0 holds only the check box, so it has no title and no sort type.
constexpr int kDefaultWidths[CProvSelDlg::kColumns] = {30, 230, 140};
constexpr int kMinWidth = 10;

ColumnWidths Widths(SettingsStore& settings) {
    return {settings, keys::kSupplierSelectionColumnsSection, keys::SupplierColumnWidth,
            kDefaultWidths, kMinWidth};
}

} // namespace

CProvSelDlg::CProvSelDlg(const SupplierActions& suppliers, SettingsStore& settings,
                         MessageSink& messages, ProvSelControls controls, DialogEnding& ending)
    : m_suppliers(suppliers), m_choice(suppliers.Choice()), m_settings(settings),
      m_messages(messages), m_c(controls), m_ending(ending) {}

void CProvSelDlg::OnInitDialog() {
    CListCtrlEx& list = m_c.list;
    list.EnableCheckBoxes(true);
    list.InsertColumn(0, std::string(), ColumnAlignment::Left, kDefaultWidths[0]);
    list.InsertColumn(1, LoadLangString(TextId::SupplierNameColumn), ColumnAlignment::Left,
                      kDefaultWidths[1]);
    list.InsertColumn(2, LoadLangString(TextId::SupplierUpdateColumn), ColumnAlignment::Centre,
                      kDefaultWidths[2]);
    list.SetColumnSortType(1, SortTextNoCase);
    list.SetColumnSortType(2, SortDateTime);
    Widths(m_settings).Restore([&list](int column, int width) {
        list.SetColumnWidth(column, width);
    });
    // Ticks are reset before the first fill, which reads each record's m_bTicked for the check
    // boxes.
    m_choice.ResetTicks();
    // The stored strict flag is only shown here; the check box is read back when storing.
    m_bStrictFilter = m_suppliers.StoredStrictFilter();
    m_c.strict.SetChecked(m_bStrictFilter);
    FillSupplierList();
}

void CProvSelDlg::FillSupplierList() {
    CListCtrlEx& list = m_c.list;
    // While set, OnItemChanged returns at once, so checks set during the rebuild neither change
    // the choice nor enable OK.
    m_bFilling = true;
    list.SetRedraw(false);
    list.DeleteAllItems();
    const CProvCache& suppliers = m_choice.Suppliers();
    // The rows are recomputed from the filter at each fill; ticks survive refiltering because they
    // live in the choice, not in the list.
    for (int row : m_choice.OfferedRows(m_c.filter.GetText())) {
        const PROVCACHE& record = suppliers.GetRecord(row);
        const int item = list.InsertItem(std::string());
        list.SetCheck(item, record.m_bTicked);
        list.SetItemUserData(item, record.m_nID);
        list.SetItemText(item, 1, suppliers.GetNameByRow(row));
        list.SetItemText(item, 2, SupplierUpdates::FormatDay(record.m_tDATEMAJ));
    }
    m_bFilling = false;
    list.SetRedraw(true);
}

void CProvSelDlg::OnFilterChanged() {
    // Stop then Start restarts the delay, so the list refills only 800 ms after the last
    // keystroke.
    m_c.filterTimer.Stop();
    m_c.filterTimer.Start(kFilterDelayMs);
}

void CProvSelDlg::OnTimer() {
    // Stopped first so that one pause in typing gives one refill.
    m_c.filterTimer.Stop();
    FillSupplierList();
}

void CProvSelDlg::OnStrictClicked() {
    MarkChanged();
}

void CProvSelDlg::OnItemChanged(int row) {
    // Row indexes outside the list are ignored; a row without user data still marks the dialog
    // changed.
    if (m_bFilling || row < 0 || row >= m_c.list.GetItemCount())
        return;
    // The user data is the supplier ID set in FillSupplierList, so the tick reaches the right
    // supplier after sorting or filtering.
    if (const auto supplierId = m_c.list.GetItemUserData(row))
        m_choice.SetTicked(static_cast<std::int32_t>(*supplierId), m_c.list.GetCheck(row));
    MarkChanged();
}

void CProvSelDlg::MarkChanged() {
    // Only the first change enables OK; later calls return here.
    if (m_bChanged)
        return;
    m_bChanged = true;
    m_c.ok.Enable(true);
}

bool CProvSelDlg::StoreSupplierChoice() {
    // OnStrictClicked only marks a change; the flag itself is taken from the check box at store
    // time.
    m_bStrictFilter = m_c.strict.IsChecked();
    return m_suppliers.StoreChoice(m_choice, m_bStrictFilter, m_messages).stored;
}

void CProvSelDlg::OnOK() {
    // When the store fails the dialog stays open; StoreChoice is given m_messages to report
    // through.
    if (StoreSupplierChoice())
        m_ending.EndDialog(true);
}

void CProvSelDlg::OnDestroy() {
    m_c.filterTimer.Stop();
    Widths(m_settings).Save([this](int column) { return m_c.list.GetColumnWidth(column); });
}

} // namespace ovl::ui
