/*
 * Builds the supplier selection on the shared supplier list template. It wraps the filter field,
 * the strict check box and the OK button, and hands them, with the list, the filter timer and the
 * dialog's ending, to CProvSelDlg. After the logic's OnInitDialog, events are routed so that row
 * changes, filter edits, timer ticks, strict clicks and OK each call one logic method.
 */
#include "gui/SupplierSelectionDialog.h"

#include "core/Language.h"
#include "gui/StorableText.h"
#include "gui/WxListCtrlEx.h"
#include "gui/WxText.h"

namespace ovl::gui {

namespace ids = ui::supplier_ids;

namespace {
// The id that ties m_timer's ticks to the dialog's wxEVT_TIMER handler.
constexpr int kFilterTimer = 1;
} // namespace

SupplierSelectionDialog::SupplierSelectionDialog(wxWindow* parent, const SupplierActions& suppliers,
                                                 SettingsStore& settings, MessageSink& messages)
    : wxDialog(parent, wxID_ANY, ToWx(LoadLangString(TextId::SupplierSelectionTitle)),
               wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_builder(this, ui::SupplierListTemplate()), m_timer(this, kFilterTimer) {
    m_builder.Build(
        [](const ui::TemplateControl& control) {
            return control.catalogueId ? LoadLangString(*control.catalogueId) : control.text;
        },
        [this](wxWindow* parent_, const ui::TemplateControl& control) -> wxWindow* {
            if (control.kind != ui::ControlKind::ListView)
                return nullptr;
            // Kept in m_pListView; as a child of the dialog it is destroyed with it.
            m_pListView = new WxListCtrlEx(parent_, control.id, m_list);
            return m_pListView;
        });
    m_filter = std::make_unique<WxTextField>(m_builder.Get<wxTextCtrl>(ids::kFilter));
    m_strict = std::make_unique<WxCheckBox>(m_builder.Get<wxCheckBox>(ids::kStrict));
    m_ok = std::make_unique<WxButton>(m_builder.Get<wxButton>(wxID_OK));
    m_pLogic = std::make_unique<ui::CProvSelDlg>(
        suppliers, settings, messages,
        ui::ProvSelControls{m_list, *m_filter, *m_strict, *m_ok, m_timer}, Ending());
    // Events are bound only after OnInitDialog, so changes it makes to the controls reach no logic
    // handler.
    m_pLogic->OnInitDialog();
    BindEvents();
    Centre();
}

SupplierSelectionDialog::~SupplierSelectionDialog() {
    // The list still exists here: its widths are kept.
    m_pLogic->OnDestroy();
}

void SupplierSelectionDialog::BindEvents() {
    ui::CProvSelDlg& logic = *m_pLogic;
    // The handlers capture the logic by reference; it lives in m_pLogic as long as the dialog.
    m_list.m_onItemChanged = [&logic](int row) { logic.OnItemChanged(row); };
    // Letters outside code page 1252 are dropped from the filter before OnFilterChanged sees it.
    BindStorableTextChange(m_builder.Window(ids::kFilter), m_builder.Get<wxTextCtrl>(ids::kFilter),
                           [&logic] { logic.OnFilterChanged(); });
    // Bound on the dialog with the timer's id, so only m_timer's ticks reach OnTimer.
    Bind(
        wxEVT_TIMER, [&logic](wxTimerEvent&) { logic.OnTimer(); }, kFilterTimer);
    m_builder.Window(ids::kStrict)->Bind(wxEVT_CHECKBOX, [&logic](wxCommandEvent&) {
        logic.OnStrictClicked();
    });
    m_builder.Window(wxID_OK)->Bind(wxEVT_BUTTON, [&logic](wxCommandEvent&) { logic.OnOK(); });
}

} // namespace ovl::gui
