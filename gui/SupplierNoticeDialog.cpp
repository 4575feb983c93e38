/*
 * Shows the suppliers' update notice on the supplier list's template. The notice has its own OK
 * and check box labels, an empty heading for the logic to fill, and its list view drawing from
 * m_list. The filter row is hidden and the heading is widened to the list. CProvInfDlg gets the
 * list, heading and OK wrappers, is initialised in the constructor, handles OK and is told of the
 * end in the destructor.
 */
#include "gui/SupplierNoticeDialog.h"

#include "core/Language.h"
#include "gui/WxListCtrlEx.h"
#include "gui/WxText.h"

namespace ovl::gui {

namespace ids = ui::supplier_ids;

namespace {

// The notice's own texts on the selection's template.
std::string NoticeText(const ui::TemplateControl& control) {
    // Two template ids get the notice's own OK and check box labels. Every other control takes its
    // catalogue text when it has a catalogue id, and otherwise the template's text.
    switch (control.id) {
    case 1:
        return LoadLangString(TextId::SupplierUpdatesOkButton);
    case 2:
        return LoadLangString(TextId::ShowAgainCheck);
    case ids::kCaption:
        return {}; // the heading, set by the logic
    default:
        return control.catalogueId ? LoadLangString(*control.catalogueId) : control.text;
    }
}

} // namespace

SupplierNoticeDialog::SupplierNoticeDialog(wxWindow* parent, const CProvCache& suppliers,
                                           SettingsStore& settings, std::int64_t acknowledged)
    : wxDialog(parent, wxID_ANY, ToWx(LoadLangString(TextId::SupplierUpdatesTitle)),
               wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_builder(this, ui::SupplierListTemplate()) {
    m_builder.Build(NoticeText, [this](wxWindow* parent_,
                                       const ui::TemplateControl& control) -> wxWindow* {
        if (control.kind != ui::ControlKind::ListView)
            return nullptr;
        // The list view draws from m_list, the same list the logic is given.
        return new WxListCtrlEx(parent_, control.id, m_list);
    });
    // The filter does nothing here; the heading takes its room, so that its date shows whole.
    m_builder.Window(ids::kFilter)->Hide();
    m_builder.Window(ids::kFilterCaption)->Hide();
    auto* heading = m_builder.Get<wxStaticText>(ids::kCaption);
    const wxRect list = m_builder.Window(ids::kList)->GetRect();
    // The heading moves to the list's left edge and width, keeping its own top and height.
    heading->SetSize(list.x, heading->GetPosition().y, list.width, heading->GetSize().y);
    m_heading = std::make_unique<WxLabel>(heading);
    m_ok = std::make_unique<WxButton>(m_builder.Get<wxButton>(wxID_OK));
    // Created after the wrappers it takes, with Ending() giving it this dialog so it can end the
    // modal loop.
    m_pLogic = std::make_unique<ui::CProvInfDlg>(
        suppliers, settings, ui::ProvInfControls{m_list, *m_heading, *m_ok}, Ending(),
        acknowledged);
    m_pLogic->OnInitDialog();
    m_builder.Window(wxID_OK)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pLogic->OnOK(); });
    Centre();
}

SupplierNoticeDialog::~SupplierNoticeDialog() {
    // Runs in the destructor body, while the controls and the list still exist.
    m_pLogic->OnDestroy();
}

} // namespace ovl::gui
