#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ovl::db {

// How a connection wrote the program's text for its driver. The program writes names in
// brackets and texts through Connection::QuoteText; the connection turns the brackets into
// the driver's identifier quote and, where the driver reads them, doubles backslashes.
struct SqlQuoting {
    char nameQuote = '[';          // what a bracketed name became: '[' when kept
    bool backslashEscapes = false; // whether literals were written with backslash escapes
};

// The SQL that every local database accepts: Access, SQL Server, SQLite and MariaDB.
class LocalDialect {
public:
    // The constructs of `statement` that Access or SQL Server reject, each named once in the
    // order met; words inside string literals, quoted names and comments do not count.
    // `quoting` tells how the sending connection wrote names and literals for its driver.
    static std::vector<std::string> Problems(std::string_view statement, SqlQuoting quoting = {});
};

} // namespace ovl::db
