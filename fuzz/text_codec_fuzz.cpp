// The stored form of database text and the search keys, on any bytes.
#include "FuzzCheck.h"

#include "core/TextCodec.h"
#include "platform/TextConvert.h"

#include <algorithm>

namespace {

std::string AsciiUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

void CheckStoredForm(const std::string& plain) {
    const std::string stored = ovl::EncodedDbText(plain);
    // A quote never appears bare, so the stored form can stand between quotes in SQL.
    FUZZ_CHECK(stored.find('\'') == std::string::npos);
    // Decoding gives the text back; a text made mostly of quotes and percent signs is cut
    // once its stored form reaches 2n + 1 bytes, and then gives back a beginning of it.
    const std::string decoded = ovl::DecodedDbText(stored);
    FUZZ_CHECK(plain.starts_with(decoded));
    FUZZ_CHECK(decoded == plain || stored.size() >= 2 * plain.size() + 1);
    const auto quotes = std::count(plain.begin(), plain.end(), '\'');
    const auto percents = std::count(plain.begin(), plain.end(), '%');
    if (plain.size() + 3 * static_cast<std::size_t>(quotes) + static_cast<std::size_t>(percents) <=
        2 * plain.size() + 1)
        FUZZ_CHECK(decoded == plain);
    // A whole stored form is the only stored form of its text.
    if (decoded == plain)
        FUZZ_CHECK(ovl::EncodedDbText(decoded) == stored);
}

void CheckDecoding(const std::string& stored) {
    // Any bytes decode, never into a longer text.
    FUZZ_CHECK(ovl::DecodedDbText(stored).size() <= stored.size());
}

void CheckSearchKey(const std::string& text) {
    const std::string key = ovl::SearchKey(text);
    FUZZ_CHECK(key.size() == text.size());
    FUZZ_CHECK(ovl::SearchKey(key) == key);
    // No lower-case letter is left, by the code page's own upper case.
    FUZZ_CHECK(ovl::text::UpperCp1252(key) == key);
    // Letter case of plain letters never matters.
    FUZZ_CHECK(ovl::SearchKey(AsciiUpper(text)) == key);
    // The in-place form agrees with the copying one.
    std::string inPlace = text;
    ovl::MakeSearchKey(inPlace);
    FUZZ_CHECK(inPlace == key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = ovl::fuzz::Bytes(data, size);
    CheckStoredForm(input);
    CheckDecoding(input);
    CheckSearchKey(input);
    return 0;
}
