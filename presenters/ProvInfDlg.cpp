/*
 * Drives the supplier update notice: CheckSupplierUpdates decides from the stored acknowledgement
 * whether to show it, then the dialog fills a two-column list with the suppliers SupplierUpdates
 * reports as updated since that date. Column widths are restored from the settings store on init
 * and written back on destroy, with these defaults and a minimum of 10. Only OK writes a new
 * acknowledgement before ending the dialog; OnDestroy saves widths alone, so closing another way
 * leaves the same updates to be offered again.
 */
#include "presenters/ProvInfDlg.h"

#include "core/Language.h"
#include "core/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "presenters/ColumnWidths.h"
#include "suppliers/SupplierUpdates.h"

#include <string>

namespace ovl::ui {

namespace {

// Indexed by column, name then update day; the same values are the initial widths given to
// InsertColumn.
constexpr int kDefaultWidths[CProvInfDlg::kColumns] = {340, 120};
constexpr int kMinWidth = 10;

// Restore and Save both go through this, so they read and write the same settings section and
// keys.
ColumnWidths Widths(SettingsStore& settings) {
    return {settings, keys::kSupplierUpdatesColumnsSection, keys::SupplierColumnWidth,
            kDefaultWidths, kMinWidth};
}

} // namespace

bool CheckSupplierUpdates(const CProvCache& suppliers, const SettingsStore& settings,
                          const std::function<void(std::int64_t acknowledged)>& show) {
    // The date that decides the check is the one handed to show, so the notice is built from the
    // same cutoff.
    const std::int64_t acknowledged = SupplierUpdates::ReadAcknowledgedDate(settings);
    if (!SupplierUpdates::HasUpdatesSince(suppliers, acknowledged))
        return false;
    show(acknowledged);
    return true;
}

CProvInfDlg::CProvInfDlg(const CProvCache& suppliers, SettingsStore& settings,
                         ProvInfControls controls, DialogEnding& ending, std::int64_t acknowledged)
    : m_tAcknowledged(acknowledged), m_suppliers(suppliers), m_settings(settings), m_c(controls),
      m_ending(ending) {}

void CProvInfDlg::OnInitDialog() {
    m_c.heading.SetText(SupplierUpdates::Heading(m_tAcknowledged));
    CListCtrlEx& list = m_c.list;
    list.InsertColumn(0, LoadLangString(TextId::SupplierNameColumn), ColumnAlignment::Left,
                      kDefaultWidths[0]);
    list.InsertColumn(1, LoadLangString(TextId::SupplierUpdateColumn), ColumnAlignment::Centre,
                      kDefaultWidths[1]);
    list.SetColumnSortType(0, SortTextNoCase);
    list.SetColumnSortType(1, SortDateTime);
    // Runs after both InsertColumn calls, so each stored width has a column to apply to.
    Widths(m_settings).Restore([&list](int column, int width) {
        list.SetColumnWidth(column, width);
    });
    FillList();
    m_c.ok.Enable(true);
}

void CProvInfDlg::FillList() {
    CListCtrlEx& list = m_c.list;
    for (int row : SupplierUpdates::UpdatedRows(m_suppliers, m_tAcknowledged)) {
        const PROVCACHE& record = m_suppliers.GetRecord(row);
        const int item = list.InsertItem(m_suppliers.GetNameByRow(row));
        list.SetItemText(item, 1, SupplierUpdates::FormatDay(record.m_tDATEMAJ));
        // The supplier ID kept as user data ties the row to its supplier whatever order the list
        // is sorted into.
        list.SetItemUserData(item, record.m_nID);
        // Unselected suppliers are recoloured through their item data, and RedrawItem makes the
        // new colours appear at once.
        if (!record.m_bSelected) {
            ItemData* data = list.GetItemData(item);
            data->text = kUnselectedText;
            data->background = kUnselectedBackground;
            list.RedrawItem(item);
        }
    }
}

void CProvInfDlg::OnOK() {
    // Acknowledges with m_today() rather than m_tAcknowledged, so the next check starts from the
    // day of this OK.
    SupplierUpdates::Acknowledge(m_settings, m_today());
    m_ending.EndDialog(true);
}

void CProvInfDlg::OnDestroy() {
    Widths(m_settings).Save([this](int column) { return m_c.list.GetColumnWidth(column); });
}

} // namespace ovl::ui
