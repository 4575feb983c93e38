/*
 * Converts between the program's code page 1252 strings and the toolkit's wxString: on Windows
 * through UTF-16 wide text, elsewhere through UTF-8.
 */
#include "gui/WxText.h"

#include "platform/TextConvert.h"
#include "platform/WideText.h"

namespace ovl::gui {

#ifdef _WIN32

// The toolkit's text is Windows' own UTF-16 there.
wxString ToWx(const std::string& cp1252) {
    return wxString(text::Cp1252ToWide(cp1252));
}

std::string FromWx(const wxString& text) {
    return text::WideToCp1252(text.ToStdWstring());
}

#else

wxString ToWx(const std::string& cp1252) {
    return wxString::FromUTF8(text::Cp1252ToUtf8(cp1252));
}

std::string FromWx(const wxString& text) {
    // The buffer's length is passed with its data, so the conversion does not stop at the first
    // terminator.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return text::Utf8ToCp1252(std::string_view(utf8.data(), utf8.length()));
}

#endif

} // namespace ovl::gui
