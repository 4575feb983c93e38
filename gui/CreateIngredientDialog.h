#pragma once

#include "gui/DialogBuilder.h"
#include "gui/WxControls.h"
#include "presenters/CreateIngredientDlg.h"

#include <wx/dialog.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace ovl {

class AppActions;

namespace gui {

// The creation dialog's window: its template's controls behind their interfaces, the logic
// in ui::CCreateIngredientDlg. Texts in French in every language.
class CreateIngredientDialog : public wxDialog, private ui::DialogEnding {
public:
    CreateIngredientDialog(wxWindow* parent, AppActions& actions, std::int32_t productId);

    std::int32_t NewIngredientId() const { return m_pLogic->NewIngredientId(); }
    const std::string& FrenchName() const { return m_pLogic->FrenchName(); }

private:
    void EndDialog(bool ok) override { EndModal(ok ? wxID_OK : wxID_CANCEL); }
    ui::DialogEnding& Ending() { return *this; }

    DialogBuilder m_builder;
    std::unique_ptr<WxTextField> m_product, m_supplier, m_reference;
    std::array<std::unique_ptr<WxTextField>, 5> m_names;
    std::unique_ptr<WxButton> m_ok;
    std::unique_ptr<ui::CCreateIngredientDlg> m_pLogic;
};

} // namespace gui
} // namespace ovl
