// The plain text of RTF documents, on any bytes.
#include "FuzzCheck.h"

#include "core/RtfText.h"

namespace {

// The document that holds the bytes as hex escapes, each one a character of its own.
std::string EscapedDocument(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0 ";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        rtf += "\\'";
        rtf += kHex[byte >> 4];
        rtf += kHex[byte & 0x0F];
    }
    return rtf + "}";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = ovl::fuzz::Bytes(data, size);
    // Every character of text costs at least one byte of the document.
    FUZZ_CHECK(ovl::RtfToPlainText(input).size() <= input.size());
    // Any bytes come back from their escapes; a short beginning is enough to show it, and
    // keeps each run quick.
    const std::string bytes = input.substr(0, 64);
    FUZZ_CHECK(ovl::RtfToPlainText(EscapedDocument(bytes)) == bytes);
    return 0;
}
