#include "platform/ProgramArguments.h"
#include "platform/ServerEdition.h"
#include "platform/TextConvert.h"
#include "platform/VersionResource.h"
#include "platform/WideText.h"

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
    // A character the code page cannot hold.
    EXPECT_EQ(text::WideToCp1252(L"\u4E2D"), "?");
}

TEST(WindowsPlatform, AWorkstationIsNoServerEdition) {
    // wine shows a workstation edition unless told otherwise.
    EXPECT_FALSE(IsServerEdition());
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
