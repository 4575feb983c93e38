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

std::string FromWide(UINT codePage, std::wstring_view text) {
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    // The default character and its flag are not allowed for UTF-8.
    const char* unknown = codePage == CP_UTF8 ? nullptr : "?";
    const int count =
        WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, unknown, nullptr);
    std::string out(static_cast<std::size_t>(count), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), length, out.data(), count, unknown, nullptr);
    return out;
}

} // namespace

std::wstring Cp1252ToWide(std::string_view text) {
    return ToWide(kCodePage1252, text);
}

std::string WideToCp1252(std::wstring_view text) {
    return FromWide(kCodePage1252, text);
}

std::wstring Utf8ToWide(std::string_view text) {
    return ToWide(CP_UTF8, text);
}

std::string WideToUtf8(std::wstring_view text) {
    return FromWide(CP_UTF8, text);
}

} // namespace ovl::text
