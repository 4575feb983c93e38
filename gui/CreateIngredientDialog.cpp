/*
 * Wires the ingredient-creation window to its logic, ui::CCreateIngredientDlg. The builder makes
 * the template's controls, with button captions taken from the catalogue. The code label and the
 * reference edit are then hidden. Each edit and the OK button is wrapped in an adapter, and the
 * logic drives the dialog only through those adapters. The dialog passes itself as the
 * DialogEnding the logic closes it through. The adapters must exist before the logic is built,
 * since it keeps references to them. The name handlers are bound after it, since they call into
 * m_pLogic.
 */
#include "gui/CreateIngredientDialog.h"

#include "core/Language.h"
#include "gui/StorableText.h"
#include "gui/WxText.h"

#include <wx/button.h>
#include <wx/textctrl.h>

namespace ovl::gui {

namespace {
// The name edits by language index (FR, EN, DE, SP, IT).
constexpr int kNameIds[5] = {1056, 1057, 1059, 1058, 1060};
// Template ids of the product, supplier and reference edits and of the code label.
constexpr int kProduct = 1053, kSupplier = 1054, kReference = 1055, kCodeLabel = 1063;
} // namespace

CreateIngredientDialog::CreateIngredientDialog(wxWindow* parent, AppActions& actions,
                                               std::int32_t productId)
    : wxDialog(parent, wxID_ANY, ToWx("Cr\xE9" "er et importer un ingr\xE9" "dient"),
               wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_builder(this, ui::CreateIngredientTemplate()) {
    // The buttons speak the user's language; the other texts are fixed.
    m_builder.Build([](const ui::TemplateControl& control) {
        return control.catalogueId ? LoadLangString(*control.catalogueId) : control.text;
    });
    m_builder.Window(kCodeLabel)->Hide();
    m_builder.Window(kReference)->Hide();

    m_product = std::make_unique<WxTextField>(m_builder.Get<wxTextCtrl>(kProduct));
    m_supplier = std::make_unique<WxTextField>(m_builder.Get<wxTextCtrl>(kSupplier));
    // The hidden reference edit is still wrapped and handed to the logic, which can read and write
    // it.
    m_reference = std::make_unique<WxTextField>(m_builder.Get<wxTextCtrl>(kReference));
    std::array<ui::TextField*, 5> names{};
    // The five name edits are capped at the logic's own maximum name length. m_names owns the
    // adapters, while `names` passes raw pointers to the logic in language order.
    for (std::size_t language = 0; language < names.size(); ++language) {
        auto* field = m_builder.Get<wxTextCtrl>(kNameIds[language]);
        field->SetMaxLength(ui::CCreateIngredientDlg::kMaxNameLength);
        m_names[language] = std::make_unique<WxTextField>(field);
        names[language] = m_names[language].get();
    }
    m_ok = std::make_unique<WxButton>(m_builder.Get<wxButton>(wxID_OK));
    m_pLogic = std::make_unique<ui::CCreateIngredientDlg>(
        actions, ui::CreateIngredientControls{*m_product, *m_supplier, *m_reference, names, *m_ok},
        Ending(), productId);

    // The index given to OnNameChanged is the language index into kNameIds, not the control id.
    // For example, language 2 binds control 1059.
    for (int language = 0; language < 5; ++language) {
        auto* field = m_builder.Get<wxTextCtrl>(kNameIds[language]);
        BindStorableTextChange(field, field,
                               [this, language] { m_pLogic->OnNameChanged(language); });
    }
    m_pLogic->OnInitDialog();
    // OK goes to the logic, which decides whether to close through EndDialog. Cancel ends the
    // dialog directly with wxID_CANCEL.
    m_builder.Window(wxID_OK)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pLogic->OnOK(); });
    m_builder.Window(wxID_CANCEL)->Bind(wxEVT_BUTTON,
                                        [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
    Centre();
}

} // namespace ovl::gui
