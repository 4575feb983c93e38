/*
 * Keeps the hook's counter, target and action in file-level state shared by all its static
 * members; arming resets the count, and BeforeExecute reaches CountStatement only while armed.
 */
#include "platform/FailureHook.h"

#include "platform/DbException.h"

#include <string>

namespace ovl::db {

namespace {
long g_nFailAt = 0;
long g_nExecuted = 0;
std::string g_strSqlState = "HY000";
long g_nActAt = 0;
std::function<void()> g_action;
} // namespace

// Leaves a pending action in place, whereas RunBeforeStatement clears any pending failure.
void FailureHook::FailAtStatement(long n, const char* sqlState) {
    g_nFailAt = n;
    g_strSqlState = sqlState;
    g_nExecuted = 0;
    s_bArmed = true;
}

void FailureHook::RunBeforeStatement(long n, std::function<void()> action) {
    g_nFailAt = 0;
    g_nActAt = n;
    g_action = std::move(action);
    g_nExecuted = 0;
    s_bArmed = true;
}

void FailureHook::Disarm() {
    g_nActAt = 0;
    g_action = nullptr;
    g_nFailAt = 0;
    g_nExecuted = 0;
    s_bArmed = false;
}

long FailureHook::ExecutedCount() {
    return g_nExecuted;
}

void FailureHook::CountStatement() {
    ++g_nExecuted;
    // The action runs before the failure test, so when both aim at one statement the action runs
    // and then the statement throws.
    if (g_nActAt > 0 && g_nExecuted == g_nActAt && g_action)
        g_action();
    if (g_nFailAt > 0 && g_nExecuted == g_nFailAt)
        throw DbException("Injected failure at statement " + std::to_string(g_nExecuted),
                          g_strSqlState, -1);
}

} // namespace ovl::db
