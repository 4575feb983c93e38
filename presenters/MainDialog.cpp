/*
 * Presents the main window's logic over abstract controls and a host: a reference search over a
 * product cache, a local ingredient list, two value panes with a comparison mark, and buttons that
 * import, clear, create or report. Inputs restart one-shot timers, and a timer's handler refreshes
 * the matching list. The reference list reads its rows through RefModel and the local list through
 * LocalModel. A row click fills a pane, and each pane change enables buttons and re-runs the
 * comparison. Each handler goes through Guarded, and BusyScope shows the wait cursor around
 * database work.
 */
#include "presenters/MainDialog.h"

#include "caches/ProdCacheLoader.h"
#include "core/CatalogueText.h"
#include "core/DatabaseErrorText.h"
#include "core/Language.h"
#include "core/SettingsKeys.h"
#include "core/TextCodec.h"
#include "import/IngredientValues.h"
#include "platform/DbException.h"
#include "platform/SettingsStore.h"
#include "presenters/ColumnWidths.h"
#include "presenters/MainDialogLayout.h"
#include "presenters/PaneText.h"
#include "search/ListSorting.h"
#include "search/ReferenceSearch.h"
#include "suppliers/SupplierChoice.h"

#include <algorithm>
#include <utility>

namespace ovl::ui {

namespace {

// Default widths in pixels, one per column in the order of the headings below; ColumnWidths falls
// back to them when no width is stored.
constexpr int kRefColumnWidths[CovlnutriimportDlg::kRefColumns] = {75, 235, 90, 85, 90, 75};
constexpr int kLocalColumnWidths[CovlnutriimportDlg::kLocalColumns] = {275, 100};
// Heading order fixes the column index: CellText column 0 is the supplier, 1 the name and 2 the
// code, which OnProductClick and OnReport rely on.
constexpr TextId kRefHeadings[CovlnutriimportDlg::kRefColumns] = {
    TextId::SupplierColumn, TextId::NameColumn,   TextId::CodeColumn,
    TextId::CategoryColumn, TextId::UpdateColumn, TextId::SourceColumn};
constexpr TextId kLocalHeadings[CovlnutriimportDlg::kLocalColumns] = {TextId::LocalNameColumn,
                                                                      TextId::LocalCodeColumn};
// Light blue (122, 186, 242) as 0x00BBGGRR.
constexpr int kDefaultSelectedBk = 15907450;

// Both widths objects share one settings section and differ only in the key function and the
// defaults, so reference and local widths are stored side by side.
ColumnWidths RefWidths(SettingsStore& settings) {
    return {settings, keys::kMainColumnsSection, keys::ReferenceColumnWidth, kRefColumnWidths};
}

ColumnWidths LocalWidths(SettingsStore& settings) {
    return {settings, keys::kMainColumnsSection, keys::LocalColumnWidth, kLocalColumnWidths};
}

const Colour kGreen = Colour::Rgb(0, 192, 0);
const Colour kOrange = Colour::Rgb(255, 128, 0);
const Colour kRed = Colour::Rgb(255, 0, 0);
const Colour kDarkRed = Colour::Rgb(192, 0, 0);

// Loads each heading in the current language; count must not exceed the length of ids.
std::vector<std::string> Headings(const TextId* ids, int count) {
    std::vector<std::string> headings;
    for (int i = 0; i < count; ++i)
        headings.push_back(LoadLangString(ids[i]));
    return headings;
}

// Combo box items in the alphabetical order of a sorted box: letter case ignored first.
void FillSorted(ComboBox& box, std::vector<NamedItem> items) {
    // Stable sort: names whose search keys and bytes are both equal keep the order the caller gave
    // them.
    std::stable_sort(items.begin(), items.end(), [](const NamedItem& a, const NamedItem& b) {
        const int c = CompareBytes(SearchKey(a.name), SearchKey(b.name));
        // Search keys decide first, and raw bytes only break a tie, so two names that share a
        // search key still come out in a fixed order.
        return c != 0 ? c < 0 : CompareBytes(a.name, b.name) < 0;
    });
    for (const NamedItem& item : items)
        box.Append(item.name, item.id);
}

// The wait cursor for the length of a scope.
class BusyScope {
public:
    // The cursor is reset in the destructor, so it also ends when a database exception unwinds the
    // scope, before Guarded shows the error box.
    explicit BusyScope(MainDialogHost& host) : m_host(host) { m_host.SetBusy(true); }
    ~BusyScope() { m_host.SetBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    MainDialogHost& m_host;
};

// A sort clears the list's mark: the marked item gets it back on its new row, so that the
// list never disagrees with the panes and the buttons they enabled.
void MarkRowOf(ListView& list, std::int32_t item,
               const std::function<std::int32_t(int)>& itemOfRow) {
    // -1 means no row was marked before the sort, so nothing is selected afterwards.
    if (item == -1)
        return;
    // Linear scan; the first row whose item matches gets the selection.
    for (int row = 0; row < list.GetRowCount(); ++row)
        if (itemOfRow(row) == item) {
            list.SelectRow(row);
            return;
        }
}

} // namespace

CovlnutriimportDlg::CovlnutriimportDlg(AppActions& actions, MainDialogControls controls,
                                       MainDialogHost& host)
    : m_actions(actions), m_c(controls), m_host(host) {
    // The report tooltip text is loaded once, when the dialog is built, and TooltipFor returns it
    // from then on.
    m_strReportTip = LoadLangString(TextId::ReportErrorTip);
}

// Only db::DbException is caught here; any other exception leaves the handler and goes on to the
// caller.
void CovlnutriimportDlg::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const db::DbException& e) {
        // As a handler's unhandled error: its text in a box, the window stays open. The wait
        // cursor has ended with the scopes that showed it.
        App().Messages().ShowMessage(DatabaseErrorText(e), MessageIcon::Error);
    }
}

// ---- Start and end -----------------------------------------------------------------------

void CovlnutriimportDlg::OnInitDialog() {
    // Order matters: the sort keys are restored before the first lists are built, and the
    // background build starts before RefreshReferenceList, which then defers instead of building
    // the cache on this thread.
    Guarded([&] {
        m_host.SetTitle(TitleText());
        ShowStatus();
        m_c.refCount.SetText(ReferenceCountText(0));
        m_c.localCount.SetText(ReferenceCountText(0));
        m_c.refList.SetColumns(Headings(kRefHeadings, kRefColumns));
        m_c.localList.SetColumns(Headings(kLocalHeadings, kLocalColumns));
        RestoreListSettings();
        FillSupplierCombo(nullptr);
        FillCategoryCombo();
        StartProductCacheLoad();
        RefreshReferenceList();
        RefreshLocalList();
        // The first run opens the supplier selection; every later run shows the supplier notice
        // instead.
        if (!m_actions.Suppliers().IsSelectionDone())
            RunSupplierSelection();
        else
            m_host.RunSupplierNotice();
    });
}

// Timers are stopped first so that no tick reaches a dialog that is being torn down; then the
// background load is cancelled and the settings are written.
void CovlnutriimportDlg::OnDestroy() {
    m_c.searchTimer.Stop();
    m_c.localListTimer.Stop();
    m_c.cacheTimer.Stop();
    App().CancelProdCacheLoad();
    SaveListSettings();
}

std::string CovlnutriimportDlg::TitleText() const {
    // Picks the title text by comparing the local DSN with a fixed name, then appends the server
    // name after " : ".
    std::string title =
        LoadLangString(App().LocalDsn() == "OVLLAN" ? TextId::MainTitleServer : TextId::MainTitle);
    title += " : " + App().ServerName();
    // The server DSN is shown in parentheses only when it differs from the fixed name; for
    // example, a DSN of "X" gives "title : server (X)".
    if (App().SrvDsn() != "OVLSRV")
        title += " (" + App().SrvDsn() + ")";
    return title;
}

void CovlnutriimportDlg::ShowStatus() {
    if (!App().HasCentralDb()) {
        m_clrStatus = kRed;
        m_c.status.SetText(LoadLangString(TextId::NotConnected));
    } else {
        // Result codes 0 and 2 colour the status green, 1 orange and any other value black; the
        // colour is kept in m_clrStatus for the view.
        const int endpoint = App().TestDatabase();
        m_clrStatus = endpoint == 0 || endpoint == 2 ? kGreen
                      : endpoint == 1                ? kOrange
                                                     : Colour::Rgb(0, 0, 0);
        m_c.status.SetText(LoadLangString(TextId::Connected) + " : " + App().ServerName());
    }
    m_c.status.SetColour(m_clrStatus);
}

void CovlnutriimportDlg::RestoreListSettings() {
    SettingsStore& settings = App().Settings();
    RefWidths(settings).Restore(
        [this](int column, int width) { m_c.refList.SetColumnSize(column, width); });
    // Sort keys fall back to the class defaults when nothing is stored.
    m_nRefSortKey =
        settings.GetInt(keys::kMainColumnsSection, keys::kReferenceSortKey, kDefaultRefSortKey);
    LocalWidths(settings).Restore(
        [this](int column, int width) { m_c.localList.SetColumnSize(column, width); });
    m_nLocalSortKey =
        settings.GetInt(keys::kMainColumnsSection, keys::kLocalSortKey, kDefaultLocalSortKey);
    m_bStrictSupplierFilter = m_actions.Suppliers().StoredStrictFilter();
    // The colour is stored as a 0x00BBGGRR integer and turned back into a Colour; both lists get
    // the same selection background.
    m_clrSelectedBk = Colour::FromColorRef(
        settings.GetInt(keys::kConfigSection, keys::kSelectedBackground, kDefaultSelectedBk));
    m_c.refList.SetSelectedBackground(m_clrSelectedBk);
    m_c.localList.SetSelectedBackground(m_clrSelectedBk);
}

// Only the widths and sort keys are written; the strict filter and the background colour are not
// saved here.
void CovlnutriimportDlg::SaveListSettings() {
    SettingsStore& settings = App().Settings();
    RefWidths(settings).Save([this](int column) { return m_c.refList.GetColumnSize(column); });
    settings.WriteInt(keys::kMainColumnsSection, keys::kReferenceSortKey, m_nRefSortKey);
    LocalWidths(settings).Save([this](int column) { return m_c.localList.GetColumnSize(column); });
    settings.WriteInt(keys::kMainColumnsSection, keys::kLocalSortKey, m_nLocalSortKey);
}

// ---- System menu and quitting ------------------------------------------------------------

std::vector<SystemMenuEntry> CovlnutriimportDlg::SystemMenuEntries() const {
    std::vector<SystemMenuEntry> entries;
    // An entry whose text is empty in the current language is dropped, and so is the separator it
    // asked for.
    const auto add = [&](int command, TextId textId, bool separator) {
        std::string text = LoadLangString(textId);
        if (!text.empty())
            entries.push_back({command, std::move(text), separator});
    };
    add(kCmdSuppliers, TextId::SupplierSelectionCommand, true);
    add(kCmdLegalNames, TextId::LegalNamesCommand, false);
    add(kCmdTerms, TextId::TermsCommand, true);
    add(kCmdAbout, TextId::AboutCommand, false);
    return entries;
}

void CovlnutriimportDlg::OnSystemCommand(int command) {
    Guarded([&] {
        // The low four bits are masked off before matching, so 0x21 is handled as 32,
        // kCmdSuppliers; this works because every command identifier is a multiple of 16.
        switch (command & ~0xF) {
        case kCmdAbout:
            m_host.RunAbout();
            break;
        case kCmdSuppliers:
            RunSupplierSelection();
            break;
        case kCmdTerms:
            // Refusing the terms again leads to the quit question, not to a direct end.
            if (!m_host.RunTermsReview())
                OnCloseRequest();
            break;
        case kCmdLegalNames: {
            // The busy scope is inside its own braces so that the cursor ends at the break.
            BusyScope busy(m_host);
            m_actions.UpdateLegalNames();
            break;
        }
        default:
            break;
        }
    });
}

void CovlnutriimportDlg::OnCloseRequest() {
    // The window ends only on a yes answer.
    if (App().Messages().AskYesNo(LoadLangString(TextId::QuitQuestion)))
        m_host.EndDialog();
}

bool CovlnutriimportDlg::HasAccount() {
    if (m_actions.Suppliers().HasAccount())
        return true;
    // Nothing the dialog would store could be kept: say which setting is missing.
    App().Messages().ShowMessage(SupplierChoice::NoAccountMessage(), MessageIcon::Exclamation);
    return false;
}

void CovlnutriimportDlg::RunSupplierSelection() {
    if (!HasAccount())
        return;
    // The host edits a copy, so a cancelled selection leaves the filter mode unchanged; the new
    // mode is kept only after OK.
    bool strict = m_bStrictSupplierFilter;
    if (!m_host.RunSupplierSelection(strict))
        return;
    m_actions.Suppliers().MarkSelectionDone();
    FillSupplierCombo(nullptr);
    m_bStrictSupplierFilter = strict;
}

void CovlnutriimportDlg::OnSuppliers() {
    Guarded([&] { RunSupplierSelection(); });
}

// ---- Reference search --------------------------------------------------------------------

void CovlnutriimportDlg::OnSearchInputChanged() {
    ScheduleReferenceSearch();
}

void CovlnutriimportDlg::ScheduleReferenceSearch() {
    // Stop then Start restarts the delay: with input every 100 ms, only the last change is
    // followed, 200 ms later, by a search.
    m_c.searchTimer.Stop();
    m_c.searchTimer.Start(kSearchDelayMs);
}

void CovlnutriimportDlg::OnSearchTimer() {
    // The timer is stopped first so that it fires once for each scheduled search.
    m_c.searchTimer.Stop();
    Guarded([&] { RefreshReferenceList(); });
}

void CovlnutriimportDlg::OnSupplierTextEdited() {
    Guarded([&] {
        const std::string text = m_c.supplier.GetEditText();
        FillSupplierCombo(&text);
    });
}

void CovlnutriimportDlg::FillSupplierCombo(const std::string* filter) {
    // Clear also empties the edit text, so the typed filter is put back before the list is
    // refilled from it.
    m_c.supplier.Clear();
    if (filter)
        m_c.supplier.SetEditText(*filter);
    // A null filter lists every selected supplier, with an empty string passed as the filter.
    FillSorted(m_c.supplier, m_actions.Suppliers().SelectedSuppliers(filter ? *filter : ""));
}

void CovlnutriimportDlg::FillCategoryCombo() {
    m_c.category.Clear();
    FillSorted(m_c.category, m_actions.Categories());
}

// ---- The product cache, built in the background ---------------------------------------

void CovlnutriimportDlg::StartProductCacheLoad() {
    App().StartProdCacheLoad();
    // No load object means no background build is running, and the status keeps what ShowStatus
    // wrote.
    if (!App().ProdCacheLoad())
        return;
    m_c.status.SetText(ProductLoadText(0, 0));
    m_c.cacheTimer.Start(kCachePollMs);
}

void CovlnutriimportDlg::OnCacheTimer() {
    m_c.cacheTimer.Stop();
    Guarded([&] { CheckProductCacheLoad(); });
}

// A build that failed shows the driver's text; the search that waited for it is dropped and
// the next search builds the cache on this thread, as without a background build.
void CovlnutriimportDlg::CheckProductCacheLoad() {
    // Called on every poll; while the build runs it shows rows read against rows expected and
    // re-arms the timer for another 100 ms.
    const ProdCacheLoader* load = App().ProdCacheLoad();
    if (!load)
        return;
    if (!load->IsDone()) {
        m_c.status.SetText(ProductLoadText(load->RowsRead(), load->RowsExpected()));
        m_c.cacheTimer.Start(kCachePollMs);
        return;
    }
    // Reads the flag and clears it in one step, so a deferred search runs at most once.
    const bool bSearch = std::exchange(m_bSearchAwaitsCache, false);
    ShowStatus();
    // ShowStatus replaces the progress text before the load is finished.
    App().FinishProdCacheLoad();
    // A search asked for during the build runs now; otherwise only the count is shown again,
    // because it was blanked while waiting.
    if (bSearch)
        RefreshReferenceList();
    else
        UpdateReferenceCount();
}

// ---- Reference search (continued) --------------------------------------------------------

ReferenceSearchInputs CovlnutriimportDlg::ReadSearchInputs() const {
    ReferenceSearchInputs inputs;
    inputs.name = m_c.name.GetText();
    inputs.code = m_c.code.GetText();
    inputs.source = m_c.source.GetText();
    inputs.supplierId = m_c.supplier.GetSelectedData();
    inputs.groupId = m_c.category.GetSelectedData();
    return inputs;
}

void CovlnutriimportDlg::ClearReferenceList() {
    m_refRows = ReferenceResults();
    m_c.refList.ShowNewRows(0);
    UpdateReferenceCount();
}

void CovlnutriimportDlg::RefreshReferenceList() {
    const ReferenceSearchInputs inputs = ReadSearchInputs();
    if (App().ProdCacheLoad()) {
        // The cache is on its way: the search runs when it arrives (OnCacheTimer). Until
        // then no count is shown, as none of the products could be searched yet.
        ClearReferenceList();
        m_c.refCount.SetText({});
        // The search is remembered only if it has criteria, so emptied inputs do not start a
        // search when the cache arrives.
        m_bSearchAwaitsCache = ReferenceSearch::HasCriteria(inputs);
        return;
    }
    BusyScope busy(m_host);
    // Without a background build (or after a failed one) the first search builds the
    // product cache, showing how far it has come.
    m_actions.LoadProducts(m_host.CacheBuildProgress());
    ClearReferenceList();
    // With no criteria the list stays empty and the count shows zero.
    if (!ReferenceSearch::HasCriteria(inputs))
        return;
    // The strict supplier filter and the current sort key are passed along, so the rows arrive
    // already sorted.
    m_refRows = m_actions.FindReferences(inputs, m_bStrictSupplierFilter, m_nRefSortKey);
    m_c.refList.ShowNewRows(m_refRows.Count());
    UpdateReferenceCount();
}

void CovlnutriimportDlg::UpdateReferenceCount() {
    // The count is read from the view's row count, so ShowNewRows must come first.
    m_nRefCount = m_c.refList.GetRowCount();
    m_c.refCount.SetText(ReferenceCountText(m_nRefCount));
}

void CovlnutriimportDlg::SortReferenceRows() {
    // The marked product is taken before the sort, because its row index changes.
    const std::int32_t marked = RefItemData(m_c.refList.GetSelectionMark());
    m_refRows.Sort(m_nRefSortKey);
    m_c.refList.ShowReorderedRows();
    MarkRowOf(m_c.refList, marked, [this](int row) { return RefItemData(row); });
}

void CovlnutriimportDlg::OnRefHeaderClick(int column) {
    Guarded([&] {
        // SortKeyAfterHeaderClick turns the column click into the new key from the current one.
        m_nRefSortKey = SortKeyAfterHeaderClick(m_nRefSortKey, column, kRefColumns);
        SortReferenceRows();
    });
}

std::string CovlnutriimportDlg::RefModel::CellText(int row, int column) const {
    // Reads straight from the last search's results.
    return m_owner.m_refRows.Row(row).Column(column);
}

std::int32_t CovlnutriimportDlg::RefItemData(int row) const {
    return m_refRows.ProductId(row);
}

void CovlnutriimportDlg::OnReset() {
    Guarded([&] { ResetSearch(); });
}

void CovlnutriimportDlg::ResetSearch() {
    // A central database closed meanwhile ends the window, after saying so.
    if (!m_actions.CheckCentralOpen()) {
        m_host.EndDialog();
        return;
    }
    // Select(-1) leaves both combo boxes with no choice, and the text fields are emptied.
    m_c.supplier.Select(-1);
    m_c.source.SetText({});
    m_c.name.SetText({});
    m_c.code.SetText({});
    m_c.category.Select(-1);
    RefreshReferenceList();
    // -1 clears the reference pane, its allergen texts and the buttons it enables.
    ShowReferenceDetail(-1);
}

// ---- Local list --------------------------------------------------------------------------

void CovlnutriimportDlg::OnLocalFilterChanged() {
    ScheduleLocalRefresh();
}

void CovlnutriimportDlg::ScheduleLocalRefresh() {
    // Set while OnCreateIngredient writes the filter itself, so that write does not schedule a
    // second refresh.
    if (m_bSuppressFilterChange)
        return;
    // The filter text is captured now, not when the timer fires.
    m_strLocalFilter = m_c.localFilter.GetText();
    m_c.localListTimer.Stop();
    m_c.localListTimer.Start(kSearchDelayMs);
}

void CovlnutriimportDlg::OnLocalListTimer() {
    m_c.localListTimer.Stop();
    Guarded([&] { RefreshLocalList(); });
}

void CovlnutriimportDlg::RefreshLocalList() {
    // An unusable filter leaves the list as it was; only the create button is turned off.
    if (!IsIngredientFilterUsable(m_strLocalFilter)) {
        m_c.createButton.Enable(false);
        return;
    }
    // Creating needs a reference product on show.
    m_c.createButton.Enable(!m_c.refPane.GetText().empty());
    // The view gets zero rows before the rows are replaced, so it never draws rows that are gone.
    m_localRows.clear();
    m_c.localList.ShowNewRows(0);
    auto content = m_actions.ListIngredients(m_strLocalFilter, m_nLocalSortKey);
    // With no content the list stays empty and the count label keeps its earlier text.
    if (content) {
        m_localRows = std::move(content->m_rows);
        m_c.localCount.SetText(content->m_strCountText);
    }
    m_c.localList.ShowNewRows(static_cast<int>(m_localRows.size()));
    // The rows are new, so no ingredient is selected: the ingredient pane is cleared and the
    // import and clear buttons are turned off.
    m_c.ingPane.SetContent({}, {});
    CompareValueTexts();
    m_c.importButton.Enable(false);
    m_c.clearButton.Enable(false);
}

void CovlnutriimportDlg::OnLocalHeaderClick(int column) {
    // Sorted in memory without Guarded; the marked ingredient is found again in the same way as in
    // SortReferenceRows.
    m_nLocalSortKey = SortKeyAfterHeaderClick(m_nLocalSortKey, column, kLocalColumns);
    const std::int32_t marked = LocalItemData(m_c.localList.GetSelectionMark());
    SortIngredientRows(m_localRows, m_nLocalSortKey);
    m_c.localList.ShowReorderedRows();
    MarkRowOf(m_c.localList, marked, [this](int row) { return LocalItemData(row); });
}

std::string CovlnutriimportDlg::LocalModel::CellText(int row, int column) const {
    const auto& rows = m_owner.m_localRows;
    // A row outside the list gives an empty cell instead of an out-of-range read.
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return {};
    return rows[static_cast<size_t>(row)].Column(column);
}

std::int32_t CovlnutriimportDlg::LocalItemData(int row) const {
    // -1 also covers the selection mark -1, so callers only need to test for -1.
    if (row < 0 || row >= static_cast<int>(m_localRows.size()))
        return -1;
    return m_localRows[static_cast<size_t>(row)].ingredientId;
}

// ---- Panes and the comparison mark -------------------------------------------------------

void CovlnutriimportDlg::ShowReferenceDetail(std::int32_t productId) {
    if (productId != -1) {
        const auto pane = m_actions.ShowProduct(productId);
        // An obsolete product shows its values but cannot be reported; the import and create
        // buttons keep their earlier state.
        if (pane && pane->obsolete) {
            const PaneContent content = MakeValuesPaneContent(pane->detail.m_strText);
            m_c.refPane.SetContent(content.text, content.runs);
            m_c.reportButton.Enable(false);
            CompareValueTexts();
            return;
        }
        if (pane) {
            const PaneContent content = MakeValuesPaneContent(pane->detail.m_strText);
            m_strRefAllergens = pane->detail.m_strRefAllergens;
            m_strRefTraces = pane->detail.m_strRefTraces;
            m_c.refPane.SetContent(content.text, content.runs);
            const bool shown = !content.text.empty();
            // Import needs both a reference text on show and a marked ingredient row.
            m_c.importButton.Enable(shown && m_c.localList.GetSelectionMark() >= 0);
            m_c.reportButton.Enable(shown);
            // Create needs the local filter to be non-empty; it is read from the control, not from
            // m_strLocalFilter.
            m_c.createButton.Enable(shown && !m_c.localFilter.GetText().empty());
            CompareValueTexts();
            return;
        }
    }
    // Reached for -1 and when ShowProduct returns nothing.
    m_strRefAllergens.clear();
    m_strRefTraces.clear();
    m_c.refPane.SetContent({}, {});
    m_c.importButton.Enable(false);
    m_c.createButton.Enable(false);
    m_c.reportButton.Enable(false);
    CompareValueTexts();
}

void CovlnutriimportDlg::ShowIngredientValues(std::int32_t ingredientId) {
    if (auto values = m_actions.ShowIngredient(ingredientId))
        ShowValues(*values);
}

void CovlnutriimportDlg::ShowValues(const IngredientValues& values) {
    const PaneContent content = MakeValuesPaneContent(values.m_strText);
    m_strIngAllergens = values.m_strIngAllergens;
    m_strIngTraces = values.m_strIngTraces;
    m_c.ingPane.SetContent(content.text, content.runs);
    // Clear is offered only when the ingredient has values on show.
    m_c.clearButton.Enable(!content.text.empty());
    m_c.importButton.Enable(!m_c.refPane.GetText().empty());
    CompareValueTexts();
}

void CovlnutriimportDlg::CompareValueTexts() {
    const ValuePanes panes{m_c.refPane.GetText(), m_c.ingPane.GetText(), m_strRefAllergens,
                           m_strIngAllergens,     m_strRefTraces,        m_strIngTraces};
    // Qualified because the member of the same name would otherwise be found first.
    const ComparisonMark mark = ovl::CompareValueTexts(panes);
    m_bValuesDiffer = mark.m_bValuesDiffer;
    m_c.mark.SetText(mark.m_strMark);
    // Dark red when the values differ; otherwise the default colour.
    m_c.mark.SetColour(m_bValuesDiffer ? kDarkRed : kDefaultColour);
}

// ---- Row clicks --------------------------------------------------------------------------

void CovlnutriimportDlg::OnProductClick(int row) {
    if (row < 0)
        return;
    Guarded([&] {
        {
            // Inner braces end the wait cursor before the clipboard is written.
            BusyScope busy(m_host);
            ShowReferenceDetail(RefItemData(row));
        }
        // Copies column 1, the product name, of the clicked row.
        m_c.clipboard.SetText(m_refModel.CellText(row, 1));
    });
}

void CovlnutriimportDlg::OnIngredientClick(int row) {
    if (row < 0)
        return;
    Guarded([&] {
        BusyScope busy(m_host);
        ShowIngredientValues(LocalItemData(row));
    });
}

// ---- Buttons -----------------------------------------------------------------------------

void CovlnutriimportDlg::ImportInto(std::int32_t productId, std::int32_t ingredientId) {
    BusyScope busy(m_host);
    // A row of the lists names the product and the ingredient; either may have gone since.
    const auto answered = m_actions.ImportAsking(productId, ingredientId);
    if (!answered)
        return;
    // The imported values are shown before the legal-names update and its box.
    ShowValues(answered->values);
    if (answered->updateLegalNames)
        m_actions.UpdateLegalNames();
}

void CovlnutriimportDlg::OnImport() {
    // Both lists must have a marked row; -1 from either one stops the import.
    const std::int32_t ingredientId = LocalItemData(m_c.localList.GetSelectionMark());
    const std::int32_t productId = RefItemData(m_c.refList.GetSelectionMark());
    if (ingredientId == -1 || productId == -1)
        return;
    Guarded([&] { ImportInto(productId, ingredientId); });
}

void CovlnutriimportDlg::OnClear() {
    const std::int32_t ingredientId = LocalItemData(m_c.localList.GetSelectionMark());
    if (ingredientId == -1)
        return;
    Guarded([&] {
        {
            BusyScope busy(m_host);
            // The pane changes only when Clear returns values.
            if (const auto values = m_actions.Clear(ingredientId))
                ShowValues(*values);
        }
        // Runs even when Clear returned nothing, so the button is always turned off.
        m_c.clearButton.Enable(false);
    });
}

void CovlnutriimportDlg::OnCreateIngredient() {
    const int refRow = m_c.refList.GetSelectionMark();
    if (refRow < 0)
        return;
    const std::int32_t productId = RefItemData(refRow);
    Guarded([&] {
        const auto created = m_host.RunCreateIngredient(productId);
        if (!created)
            return;
        // The filter is set both in m_strLocalFilter and in the control, with scheduling off, so
        // RefreshLocalList lists by the new name at once.
        m_strLocalFilter = created->frenchName;
        m_bSuppressFilterChange = true;
        m_c.localFilter.SetText(created->frenchName);
        m_bSuppressFilterChange = false;
        RefreshLocalList();
        // A failed insertion still refreshes the list but imports nothing.
        if (created->ingredientId == -1)
            return;
        // Selects every row holding the new ingredient; the loop does not stop at the first match.
        for (int row = 0; row < static_cast<int>(m_localRows.size()); ++row)
            if (m_localRows[static_cast<size_t>(row)].ingredientId == created->ingredientId)
                m_c.localList.SelectRow(row);
        // The list shows names in the user's language while the filter is the French name,
        // so the new row may be missing: the import still goes to the new ingredient alone.
        ImportInto(productId, created->ingredientId);
    });
}

void CovlnutriimportDlg::OnReport() {
    const int row = m_c.refList.GetSelectionMark();
    if (row < 0) {
        m_host.Beep();
        return;
    }
    Guarded([&] {
        if (!HasAccount())
            return;
        // Passes the product, its name (column 1), its supplier (column 0) and its code (column 2)
        // as the reference; after OK the button stays off until ShowReferenceDetail shows a
        // product again.
        if (m_host.RunErrorReport(RefItemData(row), m_refModel.CellText(row, 1),
                                  m_refModel.CellText(row, 0), m_refModel.CellText(row, 2)))
            m_c.reportButton.Enable(false);
    });
}

// ---- Tooltips ----------------------------------------------------------------------------

CovlnutriimportDlg::Tooltip CovlnutriimportDlg::TooltipFor(int controlId) const {
    const auto allergens = [&](const Pane& pane, const std::string& contains,
                               const std::string& traces) {
        Tooltip tip{LoadLangString(TextId::AllergensTipTitle), {}};
        // The title is always set, but an empty pane leaves the text empty, so no tooltip appears.
        if (!pane.GetText().empty())
            tip.text = FillCatalogueText(LoadLangString(TextId::AllergensTip), {contains, traces});
        return tip;
    };
    switch (controlId) {
    case main_ids::kRefPane:
        return allergens(m_c.refPane, m_strRefAllergens, m_strRefTraces);
    case main_ids::kIngPane:
        return allergens(m_c.ingPane, m_strIngAllergens, m_strIngTraces);
    case main_ids::kReport:
        // The report tooltip has text but no title.
        return {{}, m_strReportTip};
    default:
        return {};
    }
}

} // namespace ovl::ui
