/*
 * Holds one lazily built instance of each cache in a unique_ptr slot, filled through GetOrBuild
 * from the stored connections, language and account. The product cache can also come from a
 * background ProdCacheLoader. StartProdCacheLoad hands the loader copied supplier and source
 * texts, FinishProdCacheLoad or ProdCache takes its result, and InstallProdCache attaches this set
 * to the product cache before storing it. FreeAll cancels any load before it frees the slots.
 */
#include "caches/CacheSet.h"

#include "caches/ProdCacheLoader.h"
#include "caches/ProdSourceTexts.h"

#include <stdexcept>
#include <utility>

namespace ovl {

namespace {

// Builds into the slot only once the build has finished: a failure leaves it empty.
template <class Cache, class BuildFn>
Cache& GetOrBuild(std::unique_ptr<Cache>& slot, BuildFn build) {
    if (!slot) {
        auto pCache = std::make_unique<Cache>();
        // If build throws, pCache frees the partly built object during unwinding and the slot is
        // left untouched.
        build(*pCache);
        slot = std::move(pCache);
    }
    return *slot;
}

} // namespace

CacheSet::CacheSet(db::Connection& central, db::Connection& local, int nLanguageIndex,
                   int nAccountId)
    : m_central(central), m_local(local), m_nLanguageIndex(nLanguageIndex),
      m_nAccountId(nAccountId) {}

CacheSet::~CacheSet() {
    FreeAll();
}

void CacheSet::FreeAll() {
    // Any background build is stopped before any slot is freed.
    CancelProdCacheLoad();
    m_pLibPreEmb.reset();
    m_pMsLib.reset();
    m_pSrc.reset();
    m_pProd.reset();
    m_pAlrg.reset();
    m_pLib.reset();
    m_pProv.reset();
}

CProvCache& CacheSet::ProvCache() {
    // Only the supplier cache is built with the account identifier.
    return GetOrBuild(m_pProv, [&](CProvCache& c) { c.Build(m_central, m_nAccountId); });
}

CSrcCache& CacheSet::SrcCache() {
    return GetOrBuild(m_pSrc, [&](CSrcCache& c) { c.Build(m_central); });
}

CLibCache& CacheSet::LibCache() {
    return GetOrBuild(m_pLib, [&](CLibCache& c) { c.Build(m_central, m_nLanguageIndex); });
}

CAlrgCache& CacheSet::AlrgCache() {
    return GetOrBuild(m_pAlrg,
                      [&](CAlrgCache& c) { c.Build(m_central, m_local, m_nLanguageIndex); });
}

CMsLibCache& CacheSet::MsLibCache() {
    return GetOrBuild(m_pMsLib,
                      [&](CMsLibCache& c) { c.Build(m_central, m_local, m_nLanguageIndex); });
}

CLibPreEmbCache& CacheSet::LibPreEmbCache() {
    return GetOrBuild(m_pLibPreEmb,
                      [&](CLibPreEmbCache& c) { c.Build(m_local, m_nLanguageIndex); });
}

CProdCache& CacheSet::ProdCache() {
    // A started background build is awaited and taken before the slot is checked, so the slot is
    // filled from it rather than built again here.
    if (m_pProdLoad) {
        m_pProdLoad->Wait();
        FinishProdCacheLoad();
    }
    // The observer is cleared whether or not this call builds, so at most one build reports to it.
    ProgressObserver* progress = std::exchange(m_pProdProgress, nullptr);
    return GetOrBuild(
        m_pProd, [&](CProdCache& c) { c.Build(m_central, m_nLanguageIndex, *this, progress); });
}

} // namespace ovl

namespace ovl {

void CacheSet::StartProdCacheLoad(const std::string& connectString) {
    // Nothing starts while a build is under way or once the cache is built.
    if (m_pProdLoad || HasProdCache())
        return;
    // The texts are copied on the calling thread, so the loader works from copies rather than from
    // this set's caches.
    ProdSourceTexts texts = ProdSourceTexts::CopyOf(ProvCache(), SrcCache());
    m_pProdLoad =
        std::make_unique<ProdCacheLoader>(connectString, m_nLanguageIndex, std::move(texts));
}

bool CacheSet::FinishProdCacheLoad() {
    if (!m_pProdLoad || !m_pProdLoad->IsDone())
        return false;
    // Ownership leaves the member before Take runs, so m_pProdLoad is null even if Take or
    // InstallProdCache throws, and the loader is destroyed when the function returns.
    const std::unique_ptr<ProdCacheLoader> pLoad = std::move(m_pProdLoad);
    InstallProdCache(pLoad->Take());
    return true;
}

void CacheSet::CancelProdCacheLoad() {
    m_pProdLoad.reset();
}

void CacheSet::InstallProdCache(std::unique_ptr<CProdCache> pCache) {
    // A null or unbuilt cache is refused with std::logic_error, and the slot keeps what it held.
    if (!pCache || !pCache->IsLoaded())
        throw std::logic_error("only a built product cache can be installed");
    // The provider is attached before the cache enters the slot.
    pCache->AttachProvider(*this);
    m_pProd = std::move(pCache);
}

} // namespace ovl
