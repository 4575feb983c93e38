#include "presenters/CreateIngredientDlg.h"

#include "app/AppActions.h"
#include "core/DatabaseErrorText.h"
#include "platform/DbException.h"

namespace ovl::ui {

CCreateIngredientDlg::CCreateIngredientDlg(AppActions& actions, CreateIngredientControls controls,
                                           DialogEnding& ending, std::int32_t productId)
    : m_actions(actions), m_context(actions.MakeImportContext()), m_creation(m_context, productId),
      m_c(controls), m_ending(ending) {}

void CCreateIngredientDlg::OnInitDialog() {
    m_creation.LoadProduct();
    // The proposed names are the product's own, not typing: their change notices pass.
    m_bLoading = true;
    m_c.product.SetText(m_creation.GetProductName());
    m_c.supplier.SetText(m_creation.GetSupplierName());
    if (m_creation.HasReference())
        m_c.reference.SetText(m_creation.GetReference());
    for (int language = 0; language < 5; ++language)
        m_c.names[static_cast<std::size_t>(language)]->SetText(m_creation.GetName(language));
    m_bLoading = false;
    m_c.ok.Enable(m_creation.IsOkEnabled());
}

void CCreateIngredientDlg::OnNameChanged(int languageIndex) {
    if (m_bLoading)
        return;
    m_creation.SetName(languageIndex,
                       m_c.names[static_cast<std::size_t>(languageIndex)]->GetText());
    m_c.ok.Enable(m_creation.IsOkEnabled());
}

void CCreateIngredientDlg::OnOK() {
    if (!m_creation.IsOkEnabled())
        return;
    try {
        if (!m_actions.CreateIngredient(m_creation))
            return; // a name exists: the dialog stays open
    } catch (const db::DbException& e) {
        // The names could not be checked (a lock held by the kitchen software, say): nothing
        // was written, so the dialog stays open with the typed names for another try. A
        // failed insertion is not this case: the creation reports it and the dialog closes.
        m_context.messages.ShowMessage(DatabaseErrorText(e), MessageIcon::Exclamation);
        return;
    }
    m_ending.EndDialog(true);
}

} // namespace ovl::ui
