#include "platform/Connection.h"
#include "platform/ProgramArguments.h"
#include "platform/ServerEdition.h"
#include "platform/TextConvert.h"
#include "platform/VersionResource.h"
#include "platform/WideText.h"

#include "tests/support/DatabaseTest.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace ovl {
namespace {

TEST(WideText, CodePage1252RoundTripsThroughUtf16) {
    const struct {
        std::string cp1252;
        std::wstring wide;
    } cases[] = {
        {"", L""},
        {"Cr\xE8me br\xFBl\xE9""e", L"Cr\u00E8me br\u00FBl\u00E9e"},
        {"\x80 \x9C \x8C \x85", L"\u20AC \u0153 \u0152 \u2026"},
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::Cp1252ToWide(c.cp1252), c.wide);
        EXPECT_EQ(text::WideToCp1252(c.wide), c.cp1252);
        // The same text as the portable converter's UTF-8.
        EXPECT_EQ(text::WideToUtf8(c.wide), text::Cp1252ToUtf8(c.cp1252));
        EXPECT_EQ(text::Utf8ToWide(text::Cp1252ToUtf8(c.cp1252)), c.wide);
    }
    for (const auto& c : cases)
        EXPECT_TRUE(text::FitsCp1252(c.wide));
}

// Letters the code page lacks become '?' and are reported, never replaced by a look-alike
// (Windows' best fit would turn "\u0141\u00F3d\u017A" into "Lodz", a place the user never typed).
TEST(WideText, LettersOutsideCodePage1252AreDetectedNotBestFitted) {
    const struct {
        std::wstring wide;
        std::string cp1252;
    } cases[] = {
        {L"\u0141\u00F3d\u017A", "?\xF3" "d?"},
        {L"\u4E2D", "?"},
        {L"caf\u00E9 \u2212 \u03B1", "caf\xE9 ? ?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::WideToCp1252(c.wide), c.cp1252);
        EXPECT_FALSE(text::FitsCp1252(c.wide));
        // The portable check of the same text, as the command line and the fields use it.
        EXPECT_FALSE(text::FitsCp1252(text::WideToUtf8(c.wide)));
    }
}

// The window's local open goes through the driver manager's completion: a complete connect
// string opens without asking, and the completed string the manager hands back re-opens it.
// Nothing is asked, so the window is only passed along: a real one (the desktop) would make
// wine start a desktop, seconds without a display.
class PromptingConnectionTest : public test::DatabaseTest {};

TEST_P(PromptingConnectionTest, ACompleteStringOpensWithoutAskingAndReopens) {
    db::Connection connection;
    connection.AllowPrompt(reinterpret_cast<db::NativeHandle>(HWND_MESSAGE));
    connection.Open(Database().ConnectString());
    connection.ExecuteDirect("CREATE TABLE T (ID INT)");
    connection.Close();
    connection.Open(Database().ConnectString());
    connection.ExecuteDirect("INSERT INTO T VALUES (1)");
    EXPECT_EQ(test::QueryRows(connection, "SELECT ID FROM T"), "1|\n");
}

OVL_INSTANTIATE_FOR_EVERY_BACKEND(PromptingConnectionTest);

TEST(WindowsPlatform, AWorkstationIsNoServerEdition) {
    // wine shows a workstation edition unless told otherwise.
    EXPECT_FALSE(IsServerEdition());
}

// wine tells each program the Windows version its settings name: a copy of this test program
// under a name of its own is told it runs on a server edition, and asks the version API.
TEST(WindowsPlatform, AServerEditionIsSeenThroughTheVersionApi) {
    if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
        GTEST_SKIP() << "only wine lets a test choose the edition it runs on";
    wchar_t self[MAX_PATH * 2] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
    const std::wstring probeName = L"ovl_server_probe_" + std::to_wstring(GetCurrentProcessId()) +
                                   L".exe";
    std::wstring probe = self;
    probe = probe.substr(0, probe.find_last_of(L'\\') + 1) + probeName;
    ASSERT_TRUE(CopyFileW(self, probe.c_str(), FALSE));
    const std::wstring settings = L"Software\\Wine\\AppDefaults\\" + probeName;
    const std::wstring server = L"win2008";
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, settings.c_str(), L"Version", REG_SZ,
                              server.c_str(),
                              static_cast<DWORD>((server.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    std::wstring command = L"\"" + probe +
                           L"\" --gtest_also_run_disabled_tests "
                           L"--gtest_filter=WindowsPlatform.DISABLED_ReportsAServerEdition";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    DWORD code = static_cast<DWORD>(-1);
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, settings.c_str());
    DeleteFileW(probe.c_str());
    EXPECT_EQ(code, 0u) << "the copy told it runs on a server edition did not see one";
}

// Run only by the test above, in the copy told it runs on a server edition.
TEST(WindowsPlatform, DISABLED_ReportsAServerEdition) {
    EXPECT_TRUE(IsServerEdition());
}

TEST(WindowsPlatform, ATestProgramHasNoVersionResource) {
    std::string product = "unchanged", file = "unchanged";
    EXPECT_FALSE(ReadProgramVersions(product, file));
    EXPECT_EQ(product, "unchanged");
}

TEST(WindowsPlatform, ArgumentsComeFromTheWideCommandLine) {
    // gtest keeps its own flags out of argv, not out of the command line.
    const std::vector<std::string> args = ProgramArguments(0, nullptr);
    for (const std::string& arg : args)
        EXPECT_EQ(arg.rfind("--gtest_", 0), 0u) << arg;
}

} // namespace
} // namespace ovl
