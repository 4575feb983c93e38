/*
 * Loads the citation of each source whose SOURCE is NULL into parallel vectors of citations and
 * identifiers, with an index from identifier to row; rows with a NULL citation are skipped.
 */
#include "caches/SrcCache.h"

#include "central/OvlNutriSrcSet.h"
#include "core/TextCodec.h"

namespace ovl {

void CSrcCache::Build(db::Connection& central) {
    m_citations.clear();
    m_ids.clear();
    m_index.Clear();
    m_bLoaded = false;
    COvlNutriSrcSet rs(&central);
    rs.m_strFilter = "[SOURCE] IS NULL";
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        if (rs.IsFieldNull(rs.m_CITATION))
            continue;
        m_index.Set(rs.m_ID, static_cast<std::int32_t>(m_citations.size()));
        m_citations.push_back(DecodedDbText(rs.m_CITATION.Value()));
        m_ids.push_back(rs.m_ID);
    }
    // Set only once the read has ended, so a failed read leaves GetCitation answering empty text.
    m_bLoaded = true;
}

const std::string& CSrcCache::GetCitation(std::int32_t nSrcId) const {
    static const std::string kNoText;
    const std::int32_t nRow = m_bLoaded ? m_index.Lookup(nSrcId) : -1;
    return nRow < 0 ? kNoText : m_citations[static_cast<size_t>(nRow)];
}

} // namespace ovl
