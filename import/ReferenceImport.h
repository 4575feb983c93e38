#pragma once

#include "import/ImportContext.h"
#include "import/IngredientValues.h"

#include <cstdint>

namespace ovl {

// What an import found, once committed.
struct ImportResult {
    // The refreshed values text of the ingredient.
    IngredientValues values;
    // The import linked a legal sales name whose local text differs from the central one:
    // the local legal names may want updating.
    bool legalNameDiffers = false;
};

// Imports a reference product into an ingredient: clears it, writes the dates, the nutrient
// values, the status classes and, for supplier products, the labelling data, the third block
// and the computed pair. Runs in one local transaction: on any error the ingredient keeps
// exactly what it had and the error is raised again.
ImportResult ImportReferenceProduct(ImportContext& context, std::int32_t ingredientId,
                                    std::int32_t productId);

} // namespace ovl
