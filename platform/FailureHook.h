#pragma once

#include <atomic>
#include <functional>

namespace ovl::db {

// Lets a test make the Nth statement executed from now fail with the same exception a driver
// error raises, to prove that no failure leaves half-written data. Off unless armed; unarmed,
// a statement pays one test of a plain flag.
class FailureHook {
public:
    // Arms the hook: statement `n` (1-based, counted from this call) will fail with the
    // SQLSTATE given; 0 only counts.
    static void FailAtStatement(long n, const char* sqlState = "HY000");
    // Arms the hook to run `action` just before statement `n` (1-based, counted from this call)
    // is executed, such as stopping the server the statement is about to go to.
    static void RunBeforeStatement(long n, std::function<void()> action);
    // Stops counting and failing.
    static void Disarm();
    // Statements executed since the hook was last armed.
    static long ExecutedCount();
    // Called by the layer before each statement it executes; throws when armed for this one.
    static void BeforeExecute() {
        if (s_bArmed.load(std::memory_order_relaxed)) [[unlikely]]
            CountStatement();
    }

private:
    static void CountStatement();

    // Read by every statement, also on the thread that builds the product cache in the
    // background; a test arms the hook only while no such build runs, so counting stays on
    // one thread.
    static inline std::atomic<bool> s_bArmed{false};
};

} // namespace ovl::db
