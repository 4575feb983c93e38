#pragma once

#include "platform/DbException.h"

#include <string>

namespace ovl {

// A database error as the user reads it: the driver's text, after a sentence in the user's
// language when another program's lock kept the database busy, since the driver's words
// ("database is locked", "Lock wait timeout exceeded") do not say what happened or what to do.
std::string DatabaseErrorText(const db::DbException& e);

} // namespace ovl
