/*
 * The main window of the application. The builder makes the template's controls, and each is
 * wrapped in an adapter. The adapters, three timers and the clipboard are handed to
 * ui::CovlnutriimportDlg, with this view as its host. Toolkit events and timer ticks are bound to
 * the logic's handlers. The logic calls back through the host methods to set the title, end the
 * dialog, beep, show the busy cursor and run the sub-dialogs modally. Construction order matters:
 * MakeControls creates the logic, BindEvents captures it by reference, and BindTooltips asks it
 * for texts. OnInitDialog runs on the dialog's init event.
 */
#include "gui/MainDialogView.h"

#include "core/Language.h"
#include "gui/AboutDialog.h"
#include "gui/AppIcon.h"
#include "gui/CreateIngredientDialog.h"
#include "gui/ErrorReportDialog.h"
#include "gui/InfoTip.h"
#include "gui/StorableText.h"
#include "gui/SupplierNoticeDialog.h"
#include "gui/SupplierSelectionDialog.h"
#include "gui/TermsDialog.h"
#include "gui/WxText.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/utils.h>
#ifdef __WXMSW__
#include "platform/WideText.h"

#include <wx/msw/wrapwin.h>
#endif

namespace ovl::gui {

namespace ids = ui::main_ids;

namespace {

// Timer ids let each wxEVT_TIMER binding below pick its own timer.
constexpr int kSearchTimer = 1, kLocalListTimer = 2;
constexpr int kHoverTimer = 3;
constexpr int kCacheTimer = 4;
// Menu ids are the logic's command numbers offset by kMenuBase. ShowWindowMenu subtracts the
// offset again.
constexpr int kMenuBase = wxID_HIGHEST + 100;
// Tips wrap at 300 pixels and hide after 10 seconds.
constexpr int kTipMaxWidth = 300, kTipMilliseconds = 10000;

} // namespace

MainDialogView::MainDialogView(wxWindow* parent, AppActions& actions)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX),
      m_actions(actions), m_builder(this, ui::MainDialogTemplate()),
      m_hoverTimer(this, kHoverTimer) {
    SetIcons(AppIcons());
    MakeControls();
    BindEvents();
    BindTooltips();
    Centre();
}

MainDialogView::~MainDialogView() {
    // The controls still exist here: the settings read their widths.
    m_pLogic->OnDestroy();
}

void MainDialogView::MakeControls() {
    m_builder.Build(
        [](const ui::TemplateControl& control) {
            if (!control.catalogueId)
                return control.text;
            std::string text = LoadLangString(*control.catalogueId);
            // The reset button's letters stand one per line.
            if (control.kind == ui::ControlKind::MultiLineButton) {
                // The CR and LF characters are dropped, and each remaining character goes on its
                // own line. For example, "OK" becomes "O\nK", which the builder's MultiLineButton
                // kind shows as it is.
                std::string lines;
                for (char c : text)
                    if (c != '\r' && c != '\n')
                        lines += lines.empty() ? std::string(1, c) : std::string("\n") + c;
                return lines;
            }
            return text;
        },
        [&](wxWindow* parent, const ui::TemplateControl& control) -> wxWindow* {
            if (control.kind != ui::ControlKind::ListView)
                return nullptr;
            // Any list view other than the reference list gets the local model.
            const ui::ListModel& model =
                control.id == ids::kRefList ? m_refModel : m_localModel;
            // The lists are made before the logic exists. Their models forward to m_target, which
            // is set only at the end of MakeControls.
            return new WxVirtualList(parent, control.id, model);
        });

    auto* supplierBox = m_builder.Get<wxComboBox>(ids::kSupplier);
    m_supplier = std::make_unique<WxComboBox>(supplierBox, supplierBox);
    // The category control is a wxChoice, yet it goes behind the same combo-box adapter as the
    // supplier box.
    m_category = std::make_unique<WxComboBox>(m_builder.Get<wxChoice>(ids::kCategory));
    m_source = std::make_unique<WxTextField>(m_builder.Get<wxTextCtrl>(ids::kSource));
    m_name = std::make_unique<WxTextField>(m_builder.Get<wxTextCtrl>(ids::kName));
    m_code = std::make_unique<WxTextField>(m_builder.Get<wxTextCtrl>(ids::kCode));
    m_localFilter = std::make_unique<WxTextField>(m_builder.Get<wxTextCtrl>(ids::kLocalFilter));
    m_refList = m_builder.Get<WxVirtualList>(ids::kRefList);
    m_localList = m_builder.Get<WxVirtualList>(ids::kLocalList);
    m_import = std::make_unique<WxButton>(m_builder.Get<wxButton>(ids::kImport));
    m_clear = std::make_unique<WxButton>(m_builder.Get<wxButton>(ids::kClear));
    m_report = std::make_unique<WxButton>(m_builder.Get<wxButton>(ids::kReport));
    m_create = std::make_unique<WxButton>(m_builder.Get<wxButton>(ids::kCreate));
    m_status = std::make_unique<WxLabel>(m_builder.Get<wxStaticText>(ids::kStatus));
    m_refCount = std::make_unique<WxLabel>(m_builder.Get<wxStaticText>(ids::kRefCount));
    m_localCount = std::make_unique<WxLabel>(m_builder.Get<wxStaticText>(ids::kLocalCount));
    m_mark = std::make_unique<WxLabel>(m_builder.Get<wxStaticText>(ids::kMark));
    m_refPane = std::make_unique<WxPane>(m_builder.Get<wxTextCtrl>(ids::kRefPane));
    m_ingPane = std::make_unique<WxPane>(m_builder.Get<wxTextCtrl>(ids::kIngPane));
    m_searchTimer = std::make_unique<WxTimer>(this, kSearchTimer);
    m_localListTimer = std::make_unique<WxTimer>(this, kLocalListTimer);
    m_cacheTimer = std::make_unique<WxTimer>(this, kCacheTimer);

    // Over the status line's edge, where its template places it.
    const wxRect statusRect = m_builder.PixelRect(ui::MainDialogTemplate().Find(ids::kStatus)->rect);
    m_cacheProgress.m_gauge =
        new wxGauge(this, wxID_ANY, 100, statusRect.GetPosition(), statusRect.GetSize());
    m_cacheProgress.m_gauge->Hide();

    const wxColour darkBlue(0, 0, 192);
    for (int id : {ids::kIngredientsTitle, ids::kOwnValuesTitle, ids::kFilterTitle})
        m_builder.Window(id)->SetForegroundColour(darkBlue);

    m_pLogic = std::make_unique<ui::CovlnutriimportDlg>(
        m_actions,
        ui::MainDialogControls{
            *m_supplier,    *m_source,         *m_name,       *m_code,    *m_category, *m_refList,
            *m_localFilter, *m_localList,      *m_import,     *m_clear,   *m_report,   *m_create,
            *m_status,      *m_refCount,       *m_localCount, *m_mark,    *m_refPane,  *m_ingPane,
            *m_searchTimer, *m_localListTimer, *m_cacheTimer, m_clipboard},
        *this);
    // From here on, the virtual lists read their rows from the logic's own models.
    m_refModel.m_target = &m_pLogic->RefListModel();
    m_localModel.m_target = &m_pLogic->LocalListModel();
}

void MainDialogView::BindEvents() {
    // Every lambda below holds this reference. That is valid because m_pLogic lives as long as the
    // dialog.
    ui::CovlnutriimportDlg& logic = *m_pLogic;
    // Source, name and code share one handler, so editing any of them restarts the same search.
    for (int id : {ids::kSource, ids::kName, ids::kCode})
        BindStorableTextChange(m_builder.Window(id), m_builder.Get<wxTextCtrl>(id),
                               [&logic] { logic.OnSearchInputChanged(); });
    auto* supplierBox = m_builder.Get<wxComboBox>(ids::kSupplier);
    // Picking a supplier from the list starts a search directly. Text edits go through the handler
    // below.
    supplierBox->Bind(wxEVT_COMBOBOX, [&logic](wxCommandEvent&) { logic.OnSearchInputChanged(); });
    BindStorableTextChange(supplierBox, supplierBox, [this, &logic, supplierBox] {
        // Picking an item also changes the text: only the user's typing narrows the list.
        const int selection = supplierBox->GetSelection();
        // Changes made by the adapter itself are ignored, and so are changes whose text equals the
        // selected item. For example, picking "X" sets the text to "X" and is ignored, while
        // typing "Xy" is passed on.
        if (m_supplier->IsUpdating() ||
            (selection != wxNOT_FOUND &&
             supplierBox->GetValue() == supplierBox->GetString(static_cast<unsigned>(selection))))
            return;
        logic.OnSupplierTextEdited();
    });
    m_builder.Window(ids::kCategory)->Bind(wxEVT_CHOICE, [&logic](wxCommandEvent&) {
        logic.OnSearchInputChanged();
    });
    BindStorableTextChange(m_builder.Window(ids::kLocalFilter),
                           m_builder.Get<wxTextCtrl>(ids::kLocalFilter),
                           [&logic] { logic.OnLocalFilterChanged(); });
    Bind(wxEVT_TIMER, [&logic](wxTimerEvent&) { logic.OnSearchTimer(); }, kSearchTimer);
    Bind(wxEVT_TIMER, [&logic](wxTimerEvent&) { logic.OnLocalListTimer(); }, kLocalListTimer);
    Bind(wxEVT_TIMER, [&logic](wxTimerEvent&) { logic.OnCacheTimer(); }, kCacheTimer);
    Bind(wxEVT_TIMER, &MainDialogView::OnHoverTimer, this, kHoverTimer);

    // The action is copied into the event lambda, so the temporaries passed below outlive this
    // call.
    const auto onButton = [this](int id, std::function<void()> action) {
        m_builder.Window(id)->Bind(wxEVT_BUTTON, [action](wxCommandEvent&) { action(); });
    };
    onButton(ids::kReset, [&logic] { logic.OnReset(); });
    onButton(ids::kSuppliersButton, [&logic] { logic.OnSuppliers(); });
    onButton(ids::kReport, [&logic] { logic.OnReport(); });
    onButton(ids::kCreate, [&logic] { logic.OnCreateIngredient(); });
    onButton(ids::kImport, [&logic] { logic.OnImport(); });
    onButton(ids::kClear, [&logic] { logic.OnClear(); });
#ifdef __WXMSW__
    // On Windows the menu button is hidden, and its entries are added to the system menu instead.
    m_builder.Window(ids::kMenuButton)->Hide();
    ExtendSystemMenu();
#else
    onButton(ids::kMenuButton, [this] { ShowWindowMenu(); });
#endif

    BindListClicks(m_refList, true);
    BindListClicks(m_localList, false);
    m_refList->Bind(wxEVT_LIST_COL_CLICK, [&logic](wxListEvent& event) {
        logic.OnRefHeaderClick(event.GetColumn());
    });
    m_localList->Bind(wxEVT_LIST_COL_CLICK, [&logic](wxListEvent& event) {
        logic.OnLocalHeaderClick(event.GetColumn());
    });

    Bind(wxEVT_CHAR_HOOK, &MainDialogView::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &MainDialogView::OnClose, this);
#ifndef __WXMSW__
    // The window's own menu on a right-click in its free area; the controls keep theirs.
    Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent&) { ShowWindowMenu(); });
#endif
    Bind(wxEVT_INIT_DIALOG, [&logic](wxInitDialogEvent&) { logic.OnInitDialog(); });
}

void MainDialogView::BindListClicks(WxVirtualList* list, bool reference) {
    // Only a mouse click shows a row: moving the selection with the keys does not.
    list->Bind(wxEVT_LEFT_DOWN, [this, list, reference](wxMouseEvent& event) {
        // Skip lets the list handle the click itself.
        event.Skip();
        int flags = 0;
        const long row = list->HitTest(event.GetPosition(), flags);
        // A click that misses every row, or lands beside a row's item, shows nothing.
        if (row == wxNOT_FOUND || !(flags & wxLIST_HITTEST_ONITEM))
            return;
        // CallAfter runs the logic only after the current event has been processed.
        CallAfter([this, row, reference] {
            if (reference)
                m_pLogic->OnProductClick(static_cast<int>(row));
            else
                m_pLogic->OnIngredientClick(static_cast<int>(row));
        });
    });
}

void MainDialogView::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Enter is the window's default command, handled as cancel, as Escape is.
    if (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        m_pLogic->OnCloseRequest();
        return;
    }
    event.Skip();
}

void MainDialogView::OnClose(wxCloseEvent& event) {
    // A close that can be vetoed and was not started by EndDialog is turned into a request the
    // logic decides on. A forced close, or one made while ending, proceeds.
    if (event.CanVeto() && !m_bEnding) {
        event.Veto();
        m_pLogic->OnCloseRequest();
        return;
    }
    event.Skip();
}

void MainDialogView::ShowWindowMenu() {
    wxMenu menu;
    for (const ui::SystemMenuEntry& entry : m_pLogic->SystemMenuEntries()) {
        // A separator is never placed before the first item, so the menu cannot start with one.
        if (entry.separatorBefore && menu.GetMenuItemCount() > 0)
            menu.AppendSeparator();
        menu.Append(kMenuBase + entry.command, ToWx(entry.text));
    }
    // A dismissed menu returns wxID_NONE. Any other choice is turned back into the logic's command
    // number.
    const int chosen = GetPopupMenuSelectionFromUser(menu);
    if (chosen != wxID_NONE)
        m_pLogic->OnSystemCommand(chosen - kMenuBase);
}

#ifdef __WXMSW__

void MainDialogView::ExtendSystemMenu() {
    // With FALSE, Windows returns the window's own copy of the system menu, which may be changed.
    HMENU menu = ::GetSystemMenu(GetHWND(), FALSE);
    for (const ui::SystemMenuEntry& entry : m_pLogic->SystemMenuEntries()) {
        // Each entry's command is used directly as its menu id, and its text is converted from
        // code page 1252 to wide characters.
        if (entry.separatorBefore)
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(entry.command),
                      text::Cp1252ToWide(entry.text).c_str());
    }
}

WXLRESULT MainDialogView::MSWWindowProc(WXUINT message, WXWPARAM wParam, WXLPARAM lParam) {
    if (message == WM_SYSCOMMAND) {
        // The system's own commands use the four low bits; ours are multiples of 16.
        const int command = static_cast<int>(wParam & 0xFFF0);
        for (const ui::SystemMenuEntry& entry : m_pLogic->SystemMenuEntries()) {
            if (entry.command == command) {
                m_pLogic->OnSystemCommand(command);
                return 0;
            }
        }
    }
    return wxDialog::MSWWindowProc(message, wParam, lParam);
}

#endif

// ---- Tooltips ------------------------------------------------------------------------------

void MainDialogView::BindTooltips() {
    // The tip is a child of this dialog and is destroyed with it.
    m_pTip = new InfoTip(this);
    for (int id : {ids::kRefPane, ids::kIngPane}) {
        wxWindow* pane = m_builder.Window(id);
        // Entering a pane arms a 700-millisecond one-shot timer. Leaving it clears m_pHovered,
        // stops the timer and hides the tip, so a tip only appears after a steady hover.
        pane->Bind(wxEVT_ENTER_WINDOW, [this, pane](wxMouseEvent& event) {
            m_pHovered = pane;
            m_hoverTimer.StartOnce(700);
            event.Skip();
        });
        pane->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
            m_pHovered = nullptr;
            m_hoverTimer.Stop();
            m_pTip->Dismiss();
            event.Skip();
        });
        // A click or a key in the pane puts the tip away, as a system tooltip goes.
        pane->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
            m_pTip->Dismiss();
            event.Skip();
        });
    }
    wxWindow* report = m_builder.Window(ids::kReport);
    // The report button uses a standard toolkit tooltip, whose text is read from the logic once,
    // at construction.
    report->SetToolTip(ToWx(m_pLogic->TooltipFor(ids::kReport).text));
}

void MainDialogView::OnHoverTimer(wxTimerEvent&) {
    // m_pHovered is null once the pointer has left a pane. An empty text shows no tip.
    if (!m_pHovered)
        return;
    // A pane's window id is its template id, so it is the key the logic looks tooltips up by.
    const auto tip = m_pLogic->TooltipFor(m_pHovered->GetId());
    if (tip.text.empty())
        return;
    m_pTip->ShowAtPointer(ToWx(tip.title), ToWx(tip.text), kTipMaxWidth, kTipMilliseconds);
}

// ---- Host --------------------------------------------------------------------------------

void MainDialogView::SetTitle(const std::string& title) {
    wxDialog::SetTitle(ToWx(title));
}

void MainDialogView::EndDialog() {
    // The flag is set before Close, so OnClose lets this close through instead of turning it into
    // another request.
    m_bEnding = true;
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Close(true);
}

void MainDialogView::Beep() {
    wxBell();
}

void MainDialogView::SetBusy(bool busy) {
    if (busy) {
        // Busy calls nest. Two SetBusy(true) calls need two SetBusy(false) calls, and a
        // SetBusy(false) at zero is ignored. The gauge is hidden only when the last busy call
        // ends.
        if (m_nBusy++ == 0)
            wxBeginBusyCursor();
    } else if (m_nBusy > 0 && --m_nBusy == 0) {
        wxEndBusyCursor();
        m_cacheProgress.Hide();
    }
}

void MainDialogView::GaugeProgress::Update(std::size_t done, std::size_t total,
                                          const std::string&) {
    if (!m_gauge)
        return;
    // With no known total, the range is one and a half times done, plus one. For example, 100 done
    // gives a range of 151, so the bar shows about two thirds. The range is capped at 2^30 to fit
    // in an int.
    const std::size_t range = total > 0 ? total : done + done / 2 + 1;
    m_gauge->SetRange(static_cast<int>(std::min<std::size_t>(range, 1u << 30)));
    // The value is clamped to the range, so done never overflows the bar.
    m_gauge->SetValue(static_cast<int>(std::min(done, range)));
    m_gauge->Show();
    // Painted now: the build runs on this thread until the cache is complete.
    m_gauge->Update();
}

void MainDialogView::GaugeProgress::Hide() {
    if (m_gauge && m_gauge->IsShown())
        m_gauge->Hide();
}

bool MainDialogView::RunTermsReview() {
    TermsDialog dialog(this, m_actions.App().Settings(), m_actions.App().Language(), true);
    return dialog.ShowModal() == wxID_OK;
}

void MainDialogView::RunAbout() {
    AboutDialog dialog(nullptr, m_actions.App());
    dialog.ShowModal();
}

std::optional<ui::CreatedIngredient> MainDialogView::RunCreateIngredient(std::int32_t productId) {
    CreateIngredientDialog dialog(this, m_actions, productId);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    // The results are read after ShowModal returns, while the dialog object still exists.
    return ui::CreatedIngredient{dialog.NewIngredientId(), dialog.FrenchName()};
}

bool MainDialogView::RunSupplierSelection(bool& strictFilter) {
    CovlnutriimportApp& app = m_actions.App();
    SupplierSelectionDialog dialog(this, m_actions.Suppliers(), app.Settings(), app.Messages());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // strictFilter is written only when the selection is confirmed with OK.
    strictFilter = dialog.StrictFilter();
    return true;
}

void MainDialogView::RunSupplierNotice() {
    CovlnutriimportApp& app = m_actions.App();
    const CProvCache& suppliers = m_actions.Suppliers().Suppliers();
    // The notice dialog is shown only when CheckSupplierUpdates calls the lambda, using the
    // acknowledged value it passes.
    ui::CheckSupplierUpdates(suppliers, app.Settings(), [&](std::int64_t acknowledged) {
        SupplierNoticeDialog dialog(this, suppliers, app.Settings(), acknowledged);
        dialog.ShowModal();
    });
}

bool MainDialogView::RunErrorReport(std::int32_t productId, const std::string& name,
                                    const std::string& supplier, const std::string& reference) {
    ErrorReportDialog dialog(this, m_actions.Suppliers(), m_actions.App().Messages(),
                             ui::ReportedProduct{productId, name, supplier, reference});
    // Returns true only when the report dialog ends with OK.
    return dialog.ShowModal() == wxID_OK;
}

} // namespace ovl::gui
