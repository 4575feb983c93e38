#pragma once

#include "caches/AlrgCache.h"
#include "caches/CacheProvider.h"
#include "caches/LibCache.h"
#include "caches/LibPreEmbCache.h"
#include "caches/MsLibCache.h"
#include "caches/ProdCache.h"
#include "caches/ProvCache.h"
#include "caches/SrcCache.h"
#include "platform/Connection.h"

#include <memory>
#include <string>

namespace ovl {

class ProdCacheLoader;
class ProgressObserver;

// The seven caches of one run: each is built on first use from the given connections,
// language and installation account, and kept until freed. A build that fails leaves its
// slot empty, so the next use builds it again.
class CacheSet : public CacheProvider {
public:
    CacheSet(db::Connection& central, db::Connection& local, int nLanguageIndex, int nAccountId);
    ~CacheSet() override;

    CProvCache& ProvCache() override;
    CSrcCache& SrcCache() override;
    CLibCache& LibCache() override;
    CAlrgCache& AlrgCache() override;
    CMsLibCache& MsLibCache() override;
    CLibPreEmbCache& LibPreEmbCache() override;
    CProdCache& ProdCache() override;

    // Whether a slot holds its cache, without building it.
    bool HasProvCache() const override { return m_pProv != nullptr; }
    bool HasSrcCache() const { return m_pSrc != nullptr; }
    bool HasProdCache() const { return m_pProd != nullptr; }
    bool HasAlrgCache() const { return m_pAlrg != nullptr; }

    // Stops a background build of the product cache, then frees the caches in the order the
    // program frees them at shut-down.
    void FreeAll();
    // Drops the product cache only, so that the next use builds it again.
    void DropProdCache() { m_pProd.reset(); }
    // Puts a product cache built elsewhere into the slot, its search reading this set's
    // supplier cache.
    void InstallProdCache(std::unique_ptr<CProdCache> pCache);
    // The next ProdCache() call that builds reports to `observer`; any call forgets it.
    void SetProdProgress(ProgressObserver* observer) { m_pProdProgress = observer; }

    // The product cache built in the background: it starts on a thread and central connections
    // of its own opened with `connectString`, unless the cache is built or being built. It
    // reads copies of the supplier and source caches, built here first if needed.
    void StartProdCacheLoad(const std::string& connectString);
    // The build under way (finished or not) until FinishProdCacheLoad takes it, or null.
    const ProdCacheLoader* ProdCacheLoad() const { return m_pProdLoad.get(); }
    // Once the build under way has ended: puts its cache into the slot and returns true, or
    // forgets it and raises its error (the slot stays empty, so the next use builds on this
    // thread). False while it runs or when none was started. ProdCache() waits for a build
    // under way and takes it likewise.
    bool FinishProdCacheLoad();
    // Stops a build under way and waits for its thread; its cache is dropped.
    void CancelProdCacheLoad();

private:
    db::Connection& m_central;
    db::Connection& m_local;
    int m_nLanguageIndex;
    int m_nAccountId;
    std::unique_ptr<CProvCache> m_pProv;
    std::unique_ptr<CSrcCache> m_pSrc;
    std::unique_ptr<CLibCache> m_pLib;
    std::unique_ptr<CAlrgCache> m_pAlrg;
    std::unique_ptr<CMsLibCache> m_pMsLib;
    std::unique_ptr<CLibPreEmbCache> m_pLibPreEmb;
    std::unique_ptr<CProdCache> m_pProd;
    ProgressObserver* m_pProdProgress = nullptr;
    std::unique_ptr<ProdCacheLoader> m_pProdLoad;
};

} // namespace ovl
