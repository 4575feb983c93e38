#pragma once

#include "caches/IntIndex.h"
#include "platform/Connection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ovl {

// The citations of the data sources that are cited (SOURCE NULL).
class CSrcCache {
public:
    void Build(db::Connection& central);
    bool IsLoaded() const { return m_bLoaded; }

    // Empty text for a source that is not cached.
    const std::string& GetCitation(std::int32_t nSrcId) const;
    int GetCount() const { return static_cast<int>(m_citations.size()); }
    // Slots of the identifier index, for sizing.
    std::int32_t IdIndexSlots() const { return m_index.Size(); }
    // By row, for copying the cache: the source identifier and its citation.
    std::int32_t GetIdByRow(int nRow) const { return m_ids.at(static_cast<size_t>(nRow)); }
    const std::string& GetCitationByRow(int nRow) const {
        return m_citations.at(static_cast<size_t>(nRow));
    }

private:
    std::vector<std::string> m_citations;
    std::vector<std::int32_t> m_ids;
    CIntIndex m_index;
    bool m_bLoaded = false;
};

} // namespace ovl
