/*
 * Holds the product cache rows of one search and makes each displayed row only when asked, from
 * the caches and the supplier and group names that search read. It owns those names, so Row and
 * Sort can still use them after the search call has returned. Sort reorders the held cache rows in
 * place with the same ReferenceSortKeys ordering the search used.
 */
#include "search/ReferenceResults.h"

#include "caches/ProdCache.h"
#include "caches/SrcCache.h"
#include "search/ReferenceSortKeys.h"

#include <utility>

namespace ovl {

ReferenceResults::ReferenceResults(CacheProvider& caches, std::vector<int> rows,
                                   std::unique_ptr<CProvCache> suppliers,
                                   std::unique_ptr<CGrpIndex> groups)
    : m_pCaches(&caches), m_rows(std::move(rows)), m_pSuppliers(std::move(suppliers)),
      m_pGroups(std::move(groups)) {}

ReferenceRow ReferenceResults::Row(int index) const {
    // Any index of a default-made object is outside the list, because it holds no rows.
    if (!Holds(index))
        return {};
    return MakeReferenceRow(*m_pCaches, m_rows[static_cast<size_t>(index)], *m_pSuppliers,
                            *m_pGroups);
}

std::int32_t ReferenceResults::ProductId(int index) const {
    if (!Holds(index))
        return -1;
    return m_pCaches->ProdCache().GetRecord(m_rows[static_cast<size_t>(index)]).m_nID;
}

void ReferenceResults::Sort(int sortKey) {
    // A default-made object has no caches and nothing to sort.
    if (!m_pCaches)
        return;
    ReferenceSortKeys keys(m_pCaches->ProdCache(), *m_pSuppliers, *m_pGroups,
                           m_pCaches->SrcCache());
    keys.Sort(m_rows, sortKey);
}

} // namespace ovl
