#pragma once

#include "core/MessageCatalogue.h"

#include <string>

namespace ovl {

// The text held under an absolute catalogue number (French id plus language offset), empty
// when the catalogue has none: the tests check the numbered catalogue as it is listed.
inline std::string CatalogueText(int id) {
    const std::string* text = MessageCatalogue::Instance().Find(id);
    return text ? *text : std::string();
}

} // namespace ovl
