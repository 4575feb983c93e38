#pragma once

#include "platform/Connection.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ovl {

class COvlNutriProdSet;

// Reads the product join in light mode in identifier ranges, in identifier order, on two
// connections: while the rows of one range are handed over, the next range travels on the
// other connection. The MariaDB driver reads a whole result before its first row can be
// fetched, so a single read cannot overlap the work done with its rows; ranges can.
//
// One read of the whole join returns its rows in identifier order too (the clustered primary
// key on InnoDB, the rowid on SQLite), so the rows come in the same order either way.
class ProdRangeReader {
public:
    static constexpr int kDefaultRanges = 16;

    // Both connections reach the same central database and are used by one thread at a time.
    ProdRangeReader(db::Connection& first, db::Connection& second, int nLanguageIndex,
                    int nRanges = kDefaultRanges);

    // Calls `take` with each range's record set, open on its first row, range by range in
    // identifier order; `nRange` counts from 0. The next range is opened on another thread
    // meanwhile. An exception from `take` ends the read once that opening has finished.
    void ReadAll(const std::function<void(COvlNutriProdSet& rs, int nRange)>& take);

    // The ranges of identifiers [first, last), covering the table's lowest to highest
    // identifier in `nRanges` equal spans; none for an empty table.
    struct Range {
        std::int64_t first = 0;
        std::int64_t last = 0;
    };
    static std::vector<Range> SplitIdentifiers(std::int64_t nLowest, std::int64_t nHighest,
                                               int nRanges);

private:
    std::vector<Range> ReadRanges();

    db::Connection& m_first;
    db::Connection& m_second;
    int m_nLanguageIndex;
    int m_nRanges;
};

} // namespace ovl
