// Batch files of "PRODUCT_ID;INGRED_ID" lines, on any bytes.
#include "FuzzCheck.h"

#include "core/BatchPair.h"

#include <algorithm>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = ovl::fuzz::Bytes(data, size);
    std::istringstream in(input);
    std::vector<std::string> errors;
    const std::vector<ovl::BatchPair> pairs = ovl::ReadBatchPairs(in, errors);

    // At most one pair or one error per line, pairs in the order of their lines.
    const auto lines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')) + 1;
    FUZZ_CHECK(pairs.size() + errors.size() <= lines);
    int previous = 0;
    for (const ovl::BatchPair& pair : pairs) {
        FUZZ_CHECK(pair.line > previous && static_cast<std::size_t>(pair.line) <= lines);
        previous = pair.line;
    }
    for (const std::string& error : errors)
        FUZZ_CHECK(error.starts_with("line "));

    // What was read, written back in the plainest form, reads the same.
    std::ostringstream written;
    for (const ovl::BatchPair& pair : pairs)
        written << pair.productId << ';' << pair.ingredientId << '\n';
    std::istringstream again(written.str());
    std::vector<std::string> noErrors;
    const std::vector<ovl::BatchPair> reread = ovl::ReadBatchPairs(again, noErrors);
    FUZZ_CHECK(noErrors.empty() && reread.size() == pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        FUZZ_CHECK(reread[i].productId == pairs[i].productId);
        FUZZ_CHECK(reread[i].ingredientId == pairs[i].ingredientId);
    }
    return 0;
}
