/*
 * Runs the reference-list search. It makes sure the product cache is built, reads supplier and
 * group names afresh and scans the product cache with the typed inputs. Under the strict filter it
 * drops rows whose supplier is not selected, then orders the cache rows with ReferenceSortKeys.
 * Run makes every found row at once, while Find hands back a ReferenceResults that makes rows only
 * when they are drawn. The file also holds the column accessor of a displayed row, a sort of rows
 * already made, and the count and loading status texts.
 */
#include "search/ReferenceSearch.h"

#include "caches/GrpIndex.h"
#include "caches/ProdCache.h"
#include "caches/ProvCache.h"
#include "caches/SrcCache.h"
#include "core/Language.h"
#include "core/TextCodec.h"
#include "search/ListSorting.h"
#include "search/ReferenceResults.h"
#include "search/ReferenceSortKeys.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <utility>

namespace ovl {

namespace {

// A name of at least three characters ending in "*" asks for names starting with the rest.
bool TakePrefixMark(std::string& name) {
    // Example: "ab*" becomes "ab" and asks for a prefix search, while "a*" is too short and is
    // kept as typed, star included.
    if (name.size() >= 3 && name.back() == '*') {
        name.pop_back();
        return true;
    }
    return false;
}

} // namespace

const std::string& ReferenceRow::Column(int column) const {
    // Unknown columns get this empty text, so the returned reference stays valid after the call.
    static const std::string kNone;
    switch (column) {
    case 0:
        return supplier;
    case 1:
        return name;
    case 2:
        return code;
    case 3:
        return category;
    case 4:
        return lastUpdate;
    case 5:
        return source;
    default:
        return kNone;
    }
}

bool ReferenceSearch::HasCriteria(const ReferenceSearchInputs& inputs) {
    std::string name = inputs.name;
    TakePrefixMark(name);
    return inputs.supplierId != -1 || inputs.groupId != -1 || name.size() >= 2 ||
           inputs.code.size() >= 2 || inputs.source.size() >= 2;
}

std::vector<ReferenceRow> ReferenceSearch::Run(const ReferenceSearchInputs& inputs,
                                               bool strictFilter, int sortKey) {
    // This runs before the criteria check, so even a search without criteria builds the product
    // cache. The flag is taken now because only the load that reads the suppliers can report it.
    const bool bSuppliersJustRead = LoadProducts();
    if (!HasCriteria(inputs))
        return {};
    const ReferenceResults found = Find(inputs, strictFilter, sortKey, bSuppliersJustRead);
    std::vector<ReferenceRow> rows;
    // Every row is made here; Find leaves this to the list that draws them.
    for (int index = 0; index < found.Count(); ++index)
        rows.push_back(found.Row(index));
    return rows;
}

ReferenceResults ReferenceSearch::Find(const ReferenceSearchInputs& inputs, bool strictFilter,
                                       int sortKey) {
    if (!HasCriteria(inputs))
        return {};
    // The criteria are checked before LoadProducts here, unlike in Run, so inputs without criteria
    // do not build the product cache.
    return Find(inputs, strictFilter, sortKey, LoadProducts());
}

bool ReferenceSearch::LoadProducts() {
    // Compared before and after the ProdCache() call: the answer is true only when the supplier
    // cache was absent before and present after.
    const bool bSuppliersMissing = !m_caches.HasProvCache();
    // Called only to build the product cache; the returned reference is not used here.
    m_caches.ProdCache();
    return bSuppliersMissing && m_caches.HasProvCache();
}

ReferenceResults ReferenceSearch::Find(const ReferenceSearchInputs& inputs, bool strictFilter,
                                       int sortKey, bool bSuppliersJustRead) {
    // Supplier and group names are read again for each search, so that a selection made
    // meanwhile shows. The first search has just read the suppliers for the product cache:
    // it takes a copy of that read instead of reading the tables twice.
    std::unique_ptr<CProvCache> suppliers;
    if (bSuppliersJustRead) {
        // The results own this copy; the cache set's own supplier cache is left as it is.
        suppliers = std::make_unique<CProvCache>(m_caches.ProvCache());
    } else {
        suppliers = std::make_unique<CProvCache>();
        suppliers->Build(m_central, m_nAccountId);
    }
    auto groups = std::make_unique<CGrpIndex>();
    groups->Build(m_central, m_nLanguage);
    std::vector<int> rows = FindRows(inputs, strictFilter, sortKey, *suppliers, *groups);
    // The results take ownership of both name sets, so the rows they make later still find the
    // names.
    return ReferenceResults(m_caches, std::move(rows), std::move(suppliers), std::move(groups));
}

std::vector<int> ReferenceSearch::FindRows(const ReferenceSearchInputs& inputs, bool strictFilter,
                                           int sortKey, const CProvCache& suppliers,
                                           const CGrpIndex& groups) {
    CProdCache& products = m_caches.ProdCache();
    std::vector<int> rows;
    // Checked again because FindRows is public and can be called without Find or Run.
    if (!HasCriteria(inputs))
        return rows;
    std::string name = inputs.name;
    // The star is removed from the name passed to the scan; the prefix flag tells the scan what
    // the star meant.
    const bool prefix = TakePrefixMark(name);
    // The scan yields one cache row at a time and -1 when no row is left.
    for (int row = products.StartSearch(name, inputs.code, inputs.groupId, inputs.supplierId,
                                        inputs.source, prefix);
         row != -1; row = products.FindNext()) {
        if (strictFilter) {
            // A supplier missing from the freshly read names counts as unselected, so its rows are
            // left out.
            const PROVCACHE* supplier = suppliers.FindRecord(products.GetRecord(row).m_nPROVID);
            if (!supplier || !supplier->m_bSelected)
                continue;
        }
        rows.push_back(row);
    }
    ReferenceSortKeys keys(products, suppliers, groups, m_caches.SrcCache());
    // Sorted here, so both Run and Find return the rows already in list order.
    keys.Sort(rows, sortKey);
    return rows;
}

ReferenceRow MakeReferenceRow(CacheProvider& caches, int cacheRow, const CProvCache& suppliers,
                              const CGrpIndex& groups) {
    CProdCache& products = caches.ProdCache();
    const PRODCACHE product = products.GetRecord(cacheRow);
    ReferenceRow r;
    r.productId = product.m_nID;
    r.supplier = suppliers.GetName(product.m_nPROVID);
    r.name = products.GetName(cacheRow);
    r.code = products.GetRefFab(cacheRow);
    r.category = groups.GetName(product.m_nGRPID);
    r.lastUpdate = products.GetDateText(cacheRow);
    r.source =
        product.m_nSRCID != -1 ? caches.SrcCache().GetCitation(product.m_nSRCID) : r.supplier;
    return r;
}

void SortReferenceRows(std::vector<ReferenceRow>& rows, int sortKey) {
    // Key 0 keeps the given order, and a list of one row or none needs no work.
    if (sortKey == 0 || rows.size() < 2)
        return;
    // Each row's sort text is made once, not at every comparison.
    const int column = std::abs(sortKey) - 1;
    std::vector<std::string> keys(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        keys[i] =
            column == 4 ? DateSortText(rows[i].Column(column)) : SearchKey(rows[i].Column(column));
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Equal texts keep the scan order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int c = CompareBytes(keys[a], keys[b]);
        // A negative key reverses the comparison, so key -2 orders names from last to first, and
        // rows that compare equal still keep their order.
        return sortKey > 0 ? c < 0 : c > 0;
    });
    std::vector<ReferenceRow> sorted;
    sorted.reserve(rows.size());
    for (size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

std::string ReferenceCountText(int count) {
    // A count of zero takes the singular text too.
    const std::string format =
        LoadLangString(count > 1 ? TextId::ProductsFound : TextId::OneProductFound);
    char buffer[256];
    // The loaded text serves as the format and receives the count as its one argument; output
    // longer than 255 characters is cut.
    std::snprintf(buffer, sizeof buffer, format.c_str(), count);
    return buffer;
}

std::string ProductLoadText(std::size_t done, std::size_t total) {
    std::string text = LoadLangString(TextId::ProductsLoading);
    // Before the first row is read, only the label followed by "..." is shown.
    if (done == 0)
        return text + "...";
    // French puts a space before the colon.
    text += CurrentLanguageIndex() == kFrenchLanguage ? " : " : ": ";
    if (total == 0) // a driver that does not count its rows up front
        return text + std::to_string(done);
    // The total is a guess until the last rows are read.
    return text + std::to_string(std::min<std::size_t>(done * 100 / total, 99)) + " %";
}

} // namespace ovl
