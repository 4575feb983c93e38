/*
 * Copies the supplier names and source citations out of the two caches into maps keyed by
 * identifier, and answers lookups from those maps. A cache that is not loaded contributes nothing,
 * so its lookups then answer empty text. An identifier not in a map yields a reference to one
 * shared empty string with static storage.
 */
#include "caches/ProdSourceTexts.h"

#include "caches/ProvCache.h"
#include "caches/SrcCache.h"

namespace ovl {

namespace {

const std::string kNoText;

const std::string& Find(const std::unordered_map<std::int32_t, std::string>& texts,
                        std::int32_t nId) {
    const auto it = texts.find(nId);
    return it == texts.end() ? kNoText : it->second;
}

} // namespace

// Rows are copied in order, so a later row with the same identifier wins, as in the caches'
// indexes.
ProdSourceTexts ProdSourceTexts::CopyOf(const CProvCache& suppliers, const CSrcCache& sources) {
    ProdSourceTexts texts;
    if (suppliers.IsLoaded())
        for (int row = 0; row < suppliers.GetCount(); ++row)
            texts.m_supplierNames[suppliers.GetRecord(row).m_nID] = suppliers.GetNameByRow(row);
    if (sources.IsLoaded())
        for (int row = 0; row < sources.GetCount(); ++row)
            texts.m_citations[sources.GetIdByRow(row)] = sources.GetCitationByRow(row);
    return texts;
}

const std::string& ProdSourceTexts::SupplierName(std::int32_t nProvId) const {
    return Find(m_supplierNames, nProvId);
}

const std::string& ProdSourceTexts::Citation(std::int32_t nSrcId) const {
    return Find(m_citations, nSrcId);
}

} // namespace ovl
