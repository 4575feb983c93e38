// Code page 1252 and UTF-8 conversions at the program's edges, on any bytes.
#include "FuzzCheck.h"

#include "platform/TextConvert.h"

namespace {

void CheckFromCp1252(const std::string& cp1252) {
    // Every byte survives the trip through UTF-8, undefined ones included.
    const std::string utf8 = ovl::text::Cp1252ToUtf8(cp1252);
    FUZZ_CHECK(ovl::text::FitsCp1252(utf8));
    FUZZ_CHECK(ovl::text::Utf8ToCp1252(utf8) == cp1252);
}

void CheckFromUtf8(const std::string& utf8) {
    // Any bytes convert, at most one byte per byte read.
    const std::string cp1252 = ovl::text::Utf8ToCp1252(utf8);
    FUZZ_CHECK(cp1252.size() <= utf8.size());
    // A text that fits comes back unchanged.
    if (ovl::text::FitsCp1252(utf8))
        FUZZ_CHECK(ovl::text::Cp1252ToUtf8(cp1252) == utf8);
}

void CheckUpperCase(const std::string& cp1252) {
    const std::string upper = ovl::text::UpperCp1252(cp1252);
    FUZZ_CHECK(upper.size() == cp1252.size());
    FUZZ_CHECK(ovl::text::UpperCp1252(upper) == upper);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = ovl::fuzz::Bytes(data, size);
    CheckFromCp1252(input);
    CheckFromUtf8(input);
    CheckUpperCase(input);
    return 0;
}
