/*
 * Converts between code page 1252 and UTF-8. Bytes outside 0x80-0x9F keep their value as the code
 * point, and bytes inside that range go through a 32-entry table in both directions. Encoding goes
 * through AppendUtf8; decoding goes through DecodeUtf8, which rejects malformed sequences, and
 * each rejected byte becomes '?'. The file also provides upper-casing, blank trimming and a
 * hexadecimal digit parser.
 */
#include "platform/TextConvert.h"

#include <array>
#include <cstdint>

namespace ovl::text {
namespace {

// Unicode of the bytes 0x80-0x9F; the undefined ones map to the C1 control of the same value.
constexpr std::array<char32_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Any byte outside 0x80-0x9F maps to the code point of the same value.
char32_t ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighTable[byte - 0x80u];
    return byte;
}

// The code page 1252 byte of a code point, or '?' when there is none.
char FromUnicode(char32_t code) {
    // Outside the table's range, the code point equals its byte. Otherwise the table is searched
    // in order, and the entry at index i gives byte 0x80 + i.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == code)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Three bytes are the most this needs, because every code point that ToUnicode yields is below
// 0x10000. For example, 0xE9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes one UTF-8 sequence at pos; on success advances pos past it. Overlong forms,
// surrogates and values above U+10FFFF are malformed.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& code) {
    // pos must be below text.size(). On failure pos is not moved, and code may hold partial bits.
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        code = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, code = lead & 0x07u;
    } else {
        return false;
    }
    // A sequence cut off by the end of the text is malformed.
    if (pos + length > text.size())
        return false;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80)
            return false;
        code = (code << 6) | (next & 0x3Fu);
    }
    // Overlong forms fail here: C0 80 decodes to 0, which is below the two-byte minimum of 0x80.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return false;
    pos += length;
    return true;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        AppendUtf8(out, ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t code = 0;
        if (DecodeUtf8(text, pos, code)) {
            out += FromUnicode(code);
        } else {
            // Skips only the one bad byte, so the next byte is tried as a lead byte.
            out += '?';
            ++pos;
        }
    }
    return out;
}

bool FitsCp1252(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t code = 0;
        // '?' marks a character with no byte, but a genuine '?' in the text still fits.
        if (!DecodeUtf8(text, pos, code) || (FromUnicode(code) == '?' && code != U'?'))
            return false;
    }
    return true;
}

std::string UpperCp1252(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        // Only these bytes change case; byte 0xF7 in the accented range is left as it is.
        if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
            c = static_cast<char>(byte - 0x20);
        else if (byte == 0x9A || byte == 0x9C || byte == 0x9E)
            c = static_cast<char>(byte - 0x10);
        else if (byte == 0xFF)
            c = static_cast<char>(0x9F);
    }
    return out;
}

// The result views the caller's storage, and a text that is all blanks gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace ovl::text
