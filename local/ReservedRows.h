#pragma once

#include "platform/Connection.h"

#include <cstdint>

namespace ovl {

// The ingredient row -1 belongs to the Ovalane software itself: it is never listed, and no
// action shows, compares, imports into, clears or creates it.
constexpr std::int32_t kReservedIngredientId = -1;

// Creates the rows of the local database that the import relies on when they are missing:
// nutrient label 18 and class 4007; adding class 4007 marks its parent 4001 as having
// children. Rows that exist are left as they are. Database errors propagate.
void EnsureReservedRows(db::Connection& local);

} // namespace ovl
