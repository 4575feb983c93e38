#pragma once

#include "import/ImportContext.h"
#include "import/IngredientCreation.h"
#include "presenters/Controls.h"

#include <array>
#include <cstdint>
#include <string>

namespace ovl {

class AppActions;

namespace ui {

// The controls of the creation dialog that its logic reads and writes.
struct CreateIngredientControls {
    TextField& product;   // read-only
    TextField& supplier;  // read-only
    TextField& reference; // read-only, hidden
    // The name edits by language index (FR, EN, DE, SP, IT).
    std::array<TextField*, 5> names;
    Button& ok;
};

// "Créer et importer un ingrédient": the product, its five names to edit, OK when all five
// are filled; names that exist already keep the dialog open. The checks and the insertion
// are the engine's (CIngredientCreation).
class CCreateIngredientDlg {
public:
    static constexpr std::size_t kMaxNameLength = CIngredientCreation::kMaxNameLength;

    CCreateIngredientDlg(AppActions& actions, CreateIngredientControls controls,
                         DialogEnding& ending, std::int32_t productId);

    // Reads the product and proposes its names; OK is enabled when all five are filled.
    void OnInitDialog();
    void OnNameChanged(int languageIndex);
    // Creates the ingredient and closes, also after a failed insertion (new id -1); a name
    // that exists keeps the dialog open, and so does a database error while the names are
    // checked, after it is shown.
    void OnOK();

    std::int32_t NewIngredientId() const { return m_creation.GetNewIngredientId(); }
    const std::string& FrenchName() const { return m_creation.GetFrenchName(); }

private:
    AppActions& m_actions;
    ImportContext m_context;
    CIngredientCreation m_creation;
    CreateIngredientControls m_c;
    DialogEnding& m_ending;
    bool m_bLoading = false;
};

} // namespace ui
} // namespace ovl
