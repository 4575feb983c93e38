#include "platform/SingleInstance.h"
#include "platform/WideText.h"
#include "tests/support/ProcessEnvironment.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace ovl {
namespace {

// A name of this test process's own, so that parallel tests never meet.
std::string MutexName() {
    return "ovlnutriimportUniqueInstance261-test-" + std::to_string(test::ProcessId());
}

// Runs this test program again on one test; answers its exit code.
DWORD RunChild(const std::string& filter, const std::string& mutexName) {
    wchar_t self[MAX_PATH * 2] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_also_run_disabled_tests " +
                           L"--gtest_filter=" + text::Utf8ToWide(filter);
    test::SetEnv("OVL_TEST_MUTEX", mutexName);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return static_cast<DWORD>(-1);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

TEST(SingleInstanceWindows, SecondCopyIsRefusedUntilTheFirstEnds) {
    const std::string name = MutexName();
    {
        SingleInstance first(name);
        ASSERT_TRUE(first.Acquire());
        EXPECT_TRUE(first.IsHeld());
        EXPECT_TRUE(first.Problem().empty());

        SingleInstance second(name);
        EXPECT_FALSE(second.Acquire());
        EXPECT_FALSE(second.IsHeld());
        // Another process of the same logon is refused too.
        EXPECT_EQ(RunChild("SingleInstanceWindows.DISABLED_ChildIsRefused", name), 0u);
    }
    SingleInstance after(name);
    EXPECT_TRUE(after.Acquire());
}

// Run only by the test above, in a process of its own, while that test holds the mutex.
TEST(SingleInstanceWindows, DISABLED_ChildIsRefused) {
    const char* name = std::getenv("OVL_TEST_MUTEX");
    ASSERT_NE(name, nullptr);
    SingleInstance child(name);
    EXPECT_FALSE(child.Acquire());
}

TEST(SingleInstanceWindows, TheMutexLivesInTheSessionNamespace) {
    const std::string name = MutexName();
    SingleInstance instance(name);
    ASSERT_TRUE(instance.Acquire());
    // The plain name is the session's "Local\" one, not the machine-wide "Global\" one.
    HANDLE local = OpenMutexW(SYNCHRONIZE, FALSE, text::Utf8ToWide("Local\\" + name).c_str());
    EXPECT_NE(local, nullptr);
    if (local)
        CloseHandle(local);
    HANDLE global = OpenMutexW(SYNCHRONIZE, FALSE, text::Utf8ToWide("Global\\" + name).c_str());
    EXPECT_EQ(global, nullptr);
    if (global)
        CloseHandle(global);
}

} // namespace
} // namespace ovl
