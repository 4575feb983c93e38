#pragma once

#include "caches/ProdSourceTexts.h"
#include "core/Progress.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <thread>

namespace ovl {

class CProdCache;

// Builds a product cache on a thread of its own, on central connections of its own, so that
// the window stays usable meanwhile. The worker touches nothing but what the loader owns:
// its connections, a copy of the supplier names and citations taken before it starts, and
// the cache it builds. The window's thread asks how far it has come (atomic counters), and
// once IsDone() holds takes the finished cache with Take(), which also hands over the
// worker's error, if any.
class ProdCacheLoader {
public:
    // Starts the build at once.
    ProdCacheLoader(std::string connectString, int nLanguageIndex, ProdSourceTexts texts);
    // Cancels a build under way and waits for its thread.
    ~ProdCacheLoader();
    ProdCacheLoader(const ProdCacheLoader&) = delete;
    ProdCacheLoader& operator=(const ProdCacheLoader&) = delete;

    // Rows read so far, and the rows expected (0 while not known).
    std::size_t RowsRead() const { return m_progress.m_nDone.load(std::memory_order_relaxed); }
    std::size_t RowsExpected() const {
        return m_progress.m_nTotal.load(std::memory_order_relaxed);
    }
    bool IsDone() const { return m_bDone.load(std::memory_order_acquire); }

    // Stops the build at its next step; Take then raises OperationCancelled.
    void Cancel() { m_progress.m_bCancelled.store(true, std::memory_order_relaxed); }
    // Waits until the build has ended.
    void Wait();
    // The built cache, once: it still has to be attached to a provider for searching.
    // Raises the worker's error instead when the build failed; std::logic_error before
    // IsDone() or when already taken.
    std::unique_ptr<CProdCache> Take();

private:
    // What the worker reports, read by the window's thread.
    class Counter : public ProgressObserver {
    public:
        void Update(std::size_t done, std::size_t total, const std::string&) override {
            m_nDone.store(done, std::memory_order_relaxed);
            m_nTotal.store(total, std::memory_order_relaxed);
        }
        bool IsCancelled() const override {
            return m_bCancelled.load(std::memory_order_relaxed);
        }
        std::atomic<std::size_t> m_nDone{0};
        std::atomic<std::size_t> m_nTotal{0};
        std::atomic<bool> m_bCancelled{false};
    };

    void Run();
    void Build();

    const std::string m_strConnect;
    const int m_nLanguageIndex;
    const ProdSourceTexts m_texts;
    Counter m_progress;
    // Written by the worker before m_bDone is set, read by the window's thread after.
    std::unique_ptr<CProdCache> m_pCache;
    std::exception_ptr m_error;
    std::atomic<bool> m_bDone{false};
    bool m_bTaken = false;
    std::thread m_thread; // last: started once everything it uses exists
};

} // namespace ovl
