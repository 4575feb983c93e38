/*
 * Helpers shared by the list sorts: the next sort key after a heading click, a dd/mm/yyyy date
 * turned year-first so it orders as text, and a byte-wise text comparison.
 */
#include "search/ListSorting.h"

#include <cstdlib>
#include <cstring>

namespace ovl {

int SortKeyAfterHeaderClick(int key, int column, int columnCount) {
    if (column < 0 || column >= columnCount)
        return key;
    // Example: key 2 and a click on column 1 gives -2, and a second click gives 2 again; a click
    // on column 3 gives 4.
    return std::abs(key) == column + 1 ? -key : column + 1;
}

std::string DateSortText(const std::string& date) {
    if (date.empty())
        return date;
    // Shorter texts than the column's own form are taken as far as they go.
    const std::string year = date.size() >= 4 ? date.substr(date.size() - 4) : date;
    // Example: "05/03/2021" gives year "2021", month "03" and day "05", so the result is
    // "2021/03/05".
    const std::string month = date.size() > 3 ? date.substr(3, 2) : std::string();
    return year + "/" + month + "/" + date.substr(0, 2);
}

int CompareBytes(const std::string& a, const std::string& b) {
    const int c = std::memcmp(a.data(), b.data(), a.size() < b.size() ? a.size() : b.size());
    if (c != 0)
        return c;
    // When one text is a prefix of the other, the shorter one comes first.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace ovl
