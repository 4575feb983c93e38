#include "platform/WideText.h"

#include <windows.h>

namespace ovl::text {
namespace {

constexpr UINT kCodePage1252 = 1252;

std::wstring ToWide(UINT codePage, std::string_view text) {
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int count = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, out.data(), count);
    return out;
}

// Without best fit, so that a letter the code page lacks ("\u0141") becomes the default
// character instead of a look-alike ("L"): text that cannot be stored must show as such.
// Best fit, the default character and its flag are not allowed for UTF-8.
std::string FromWide(UINT codePage, std::wstring_view text, bool* allFit = nullptr) {
    if (allFit)
        *allFit = true;
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* unknown = utf8 ? nullptr : "?";
    BOOL usedUnknown = FALSE;
    BOOL* used = utf8 ? nullptr : &usedUnknown;
    const int count =
        WideCharToMultiByte(codePage, flags, text.data(), length, nullptr, 0, unknown, used);
    std::string out(static_cast<std::size_t>(count), '\0');
    WideCharToMultiByte(codePage, flags, text.data(), length, out.data(), count, unknown, used);
    if (allFit)
        *allFit = !usedUnknown;
    return out;
}

} // namespace

std::wstring Cp1252ToWide(std::string_view text) {
    return ToWide(kCodePage1252, text);
}

std::string WideToCp1252(std::wstring_view text) {
    return FromWide(kCodePage1252, text);
}

bool FitsCp1252(std::wstring_view text) {
    bool allFit = true;
    FromWide(kCodePage1252, text, &allFit);
    return allFit;
}

std::wstring Utf8ToWide(std::string_view text) {
    return ToWide(CP_UTF8, text);
}

std::string WideToUtf8(std::wstring_view text) {
    return FromWide(CP_UTF8, text);
}

} // namespace ovl::text
