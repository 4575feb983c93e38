#include "core/NotFound.h"

namespace ovl {

// Builds the sentence from kind and id; any kind other than Product and ReservedIngredient is
// worded as an ingredient.
std::string NotFound::Text() const {
    if (kind == Kind::ReservedIngredient)
        return "the ingredient " + std::to_string(id) +
               " is reserved: it cannot be shown, compared, imported into or cleared";
    return std::string(kind == Kind::Product ? "no reference product" : "no ingredient") +
           " has the identifier " + std::to_string(id);
}

} // namespace ovl
