#pragma once

#include <cstdint>
#include <string>

namespace ovl {

// An identifier that names no row an action may use: the answer of an action asked about a
// product or an ingredient that does not exist, or about the reserved ingredient.
struct NotFound {
    enum class Kind { Product, Ingredient, ReservedIngredient };

    static NotFound Product(std::int32_t id) { return NotFound{Kind::Product, id}; }
    static NotFound Ingredient(std::int32_t id) { return NotFound{Kind::Ingredient, id}; }
    static NotFound ReservedIngredient(std::int32_t id) {
        return NotFound{Kind::ReservedIngredient, id};
    }

    // "no reference product has the identifier 5", "no ingredient has the identifier 5",
    // "the ingredient -1 is reserved: ...".
    std::string Text() const;

    Kind kind;
    std::int32_t id;
};

} // namespace ovl
