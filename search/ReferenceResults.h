#pragma once

#include "caches/CacheProvider.h"
#include "caches/GrpIndex.h"
#include "caches/ProvCache.h"
#include "search/ReferenceSearch.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ovl {

// The rows of one reference search, for a list that makes its rows only when it draws them:
// the product cache rows found, in list order, with the supplier and group names read for the
// search. Empty until a search fills it.
class ReferenceResults {
public:
    ReferenceResults() = default;
    ReferenceResults(CacheProvider& caches, std::vector<int> rows,
                     std::unique_ptr<CProvCache> suppliers, std::unique_ptr<CGrpIndex> groups);

    int Count() const { return static_cast<int>(m_rows.size()); }
    // The row at `index` as displayed; empty outside the list.
    ReferenceRow Row(int index) const;
    // The product of the row at `index`, -1 outside the list.
    std::int32_t ProductId(int index) const;
    // Orders the rows by the list's sort key; equal rows keep their order.
    void Sort(int sortKey);

private:
    bool Holds(int index) const { return index >= 0 && index < Count(); }

    CacheProvider* m_pCaches = nullptr;
    std::vector<int> m_rows;
    std::unique_ptr<CProvCache> m_pSuppliers;
    std::unique_ptr<CGrpIndex> m_pGroups;
};

} // namespace ovl
