#include "caches/ProdCacheLoader.h"

#include "caches/ProdCache.h"
#include "caches/ProdRangeReader.h"
#include "central/OvlNutriProdSet.h"
#include "platform/Connection.h"

#include <stdexcept>
#include <utility>

namespace ovl {

ProdCacheLoader::ProdCacheLoader(std::string connectString, int nLanguageIndex,
                                 ProdSourceTexts texts)
    : m_strConnect(std::move(connectString)), m_nLanguageIndex(nLanguageIndex),
      m_texts(std::move(texts)), m_thread([this] { Run(); }) {}

ProdCacheLoader::~ProdCacheLoader() {
    Cancel();
    Wait();
}

void ProdCacheLoader::Wait() {
    if (m_thread.joinable())
        m_thread.join();
}

void ProdCacheLoader::Run() {
    try {
        Build();
    } catch (...) {
        m_error = std::current_exception();
    }
    m_bDone.store(true, std::memory_order_release);
}

// Two connections: one range travels on one while the rows of the other are stored. Each
// range's row count is known when it opens; the first one's, times the number of ranges, is
// the guess the arrays are sized by (exact when identifiers have no gaps).
void ProdCacheLoader::Build() {
    db::Connection first, second;
    first.SetRole(db::ConnectionRole::Central);
    second.SetRole(db::ConnectionRole::Central);
    first.Open(m_strConnect);
    second.Open(m_strConnect);
    auto cache = std::make_unique<CProdCache>();
    cache->BeginBuild(m_texts);
    ProdRangeReader reader(first, second, m_nLanguageIndex);
    reader.ReadAll([&](COvlNutriProdSet& rs, int nRange) {
        if (const long nRows = rs.GetRowCountHint(); nRange == 0 && nRows > 0)
            cache->ExpectRows(static_cast<size_t>(nRows) * ProdRangeReader::kDefaultRanges);
        cache->AppendRows(rs, &m_progress);
    });
    cache->EndBuild(&m_progress);
    m_pCache = std::move(cache);
}

std::unique_ptr<CProdCache> ProdCacheLoader::Take() {
    if (!IsDone())
        throw std::logic_error("the product cache is taken before its build has ended");
    if (m_bTaken)
        throw std::logic_error("the product cache was already taken");
    Wait();
    m_bTaken = true;
    if (m_error)
        std::rethrow_exception(m_error);
    return std::move(m_pCache);
}

} // namespace ovl
