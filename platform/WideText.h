#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

// Windows' own text is UTF-16. These conversions go through the Windows API, at the edges
// where the program's code page 1252 bytes meet it: the registry, the console, the toolkit,
// the command line.
namespace ovl::text {

std::wstring Cp1252ToWide(std::string_view text);
// A character that code page 1252 cannot hold becomes '?', never a look-alike.
std::string WideToCp1252(std::wstring_view text);
// Whether every character of the text has a code page 1252 byte.
bool FitsCp1252(std::wstring_view text);

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

} // namespace ovl::text

#endif
