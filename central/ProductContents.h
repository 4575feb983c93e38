#pragma once

#include "platform/Connection.h"

#include <cstdint>
#include <vector>

namespace ovl {

// All content rows of one reference product (OVLNUTRICOMP), read in one statement and kept in
// the order the database returned them. Each nutrient line is then answered from memory
// instead of costing a round trip of its own.
class ProductContents {
public:
    struct Row {
        std::int32_t m_nNUTID = 0;
        double m_dTENEUR = 0;      // NULL reads as 0, as from the record set
        std::int32_t m_nFlags = 0; // OPTION_MSK; NULL reads as 0
    };

    ProductContents(db::Connection& central, std::int32_t productId);

    // The row of a central nutrient, or null when the product has none.
    const Row* Find(std::int32_t centralNutrientId) const;
    const std::vector<Row>& Rows() const { return m_rows; }

private:
    std::vector<Row> m_rows;
};

} // namespace ovl
