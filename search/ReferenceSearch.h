#pragma once

#include "caches/CacheProvider.h"
#include "platform/Connection.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ovl {

class CGrpIndex;
class CProvCache;
class ReferenceResults;

// The five inputs of the reference search, as typed (code page 1252).
struct ReferenceSearchInputs {
    std::string name;
    std::string code;
    std::string source;
    std::int32_t supplierId = -1; // -1: no supplier chosen
    std::int32_t groupId = -1;    // -1: no category chosen
};

// One row of the reference list, its six columns as displayed.
struct ReferenceRow {
    std::int32_t productId = 0;
    std::string supplier;   // column 0
    std::string name;       // column 1
    std::string code;       // column 2
    std::string category;   // column 3
    std::string lastUpdate; // column 4, dd/mm/yyyy
    std::string source;     // column 5

    const std::string& Column(int column) const;
};

// The search of the reference list: reads fresh supplier and group names, scans the product
// cache, leaves out unselected suppliers under the strict filter and sorts by `sortKey`.
// Inputs too short to search give no rows.
class ReferenceSearch {
public:
    ReferenceSearch(db::Connection& central, CacheProvider& caches, int languageIndex,
                    int accountId)
        : m_central(central), m_caches(caches), m_nLanguage(languageIndex),
          m_nAccountId(accountId) {}

    std::vector<ReferenceRow> Run(const ReferenceSearchInputs& inputs, bool strictFilter,
                                  int sortKey);
    // The same search, its rows made only when asked for.
    ReferenceResults Find(const ReferenceSearchInputs& inputs, bool strictFilter, int sortKey);

    // The scan and the sort of Run, given the supplier and group names to show: the product
    // cache rows found, in list order. Rows are made for display by MakeReferenceRow.
    std::vector<int> FindRows(const ReferenceSearchInputs& inputs, bool strictFilter, int sortKey,
                              const CProvCache& suppliers, const CGrpIndex& groups);

    // Whether the inputs ask for a search at all.
    static bool HasCriteria(const ReferenceSearchInputs& inputs);

private:
    // Builds the product cache unless it is held. True when that built the cache set's
    // supplier cache just now.
    bool LoadProducts();
    ReferenceResults Find(const ReferenceSearchInputs& inputs, bool strictFilter, int sortKey,
                          bool bSuppliersJustRead);

    db::Connection& m_central;
    CacheProvider& m_caches;
    int m_nLanguage;
    int m_nAccountId;
};

// The displayed row of a product cache row, with the supplier and group names given.
ReferenceRow MakeReferenceRow(CacheProvider& caches, int cacheRow, const CProvCache& suppliers,
                              const CGrpIndex& groups);

// Sorts rows with the reference-list comparator; rows that compare equal keep their order.
void SortReferenceRows(std::vector<ReferenceRow>& rows, int sortKey);

// The count label: `ProductsFound` for more than one row, `OneProductFound` otherwise.
std::string ReferenceCountText(int count);

// The status line while the product cache is built in the background: how far it has come,
// in the user's language: a percentage, or the rows read while the total is not known (0).
std::string ProductLoadText(std::size_t done, std::size_t total);

} // namespace ovl
