#include "central/ProductContents.h"

#include "central/OvlNutriCompSet.h"

#include <string>

namespace ovl {

ProductContents::ProductContents(db::Connection& central, std::int32_t productId) {
    COvlNutriCompSet contents(&central);
    contents.m_strFilter = "[ID]=" + std::to_string(productId);
    contents.Open(db::OpenType::ForwardOnly);
    for (; !contents.IsEOF(); contents.MoveNext())
        m_rows.push_back({contents.m_NUTID, contents.m_TENEUR, contents.m_OPTION_MSK});
    contents.Close();
}

// The first row wins, as the first row of a query by nutrient did.
const ProductContents::Row* ProductContents::Find(std::int32_t centralNutrientId) const {
    for (const Row& row : m_rows)
        if (row.m_nNUTID == centralNutrientId)
            return &row;
    return nullptr;
}

} // namespace ovl
