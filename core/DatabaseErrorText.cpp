#include "core/DatabaseErrorText.h"

#include "core/Language.h"

namespace ovl {

// Adds the busy sentence and a blank line only when IsBusy holds.
std::string DatabaseErrorText(const db::DbException& e) {
    if (!db::IsBusy(e))
        return e.Message();
    return LoadLangString(TextId::DatabaseBusy) + "\n\n" + e.Message();
}

} // namespace ovl
