/*
 * Turns a text stream into batch pairs line by line: each line is trimmed, skipped when blank or
 * starting with '#', and split at its first ';', ',' or tab into two identifiers read by ParseId.
 * A line that fails goes to the caller's error list with its 1-based number, and the good lines
 * still come back.
 */
#include "core/BatchPair.h"

#include "core/Identifier.h"

#include <optional>

namespace ovl {

namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    // find_last_not_of always finds a byte here, since first did: "  12 " gives first 2, last 3,
    // so the length is 2 and the result is "12".
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<BatchPair> ParsePair(const std::string& text, int line) {
    // Only the first separator splits, so "5;7;9" leaves "7;9" as the ingredient, which ParseId
    // rejects.
    const size_t separator = text.find_first_of(";,\t");
    if (separator == std::string::npos)
        return std::nullopt;
    const auto product = ParseId(Trimmed(text.substr(0, separator)));
    const auto ingredient = ParseId(Trimmed(text.substr(separator + 1)));
    if (!product || !ingredient)
        return std::nullopt;
    return BatchPair{line, *product, *ingredient};
}

} // namespace

std::vector<BatchPair> ReadBatchPairs(std::istream& in, std::vector<std::string>& errors) {
    std::vector<BatchPair> pairs;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        const std::string trimmed = Trimmed(text);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        if (auto pair = ParsePair(trimmed, line))
            pairs.push_back(*pair);
        else
            errors.push_back("line " + std::to_string(line) +
                             ": error: expected PRODUCT_ID;INGRED_ID, found: " + trimmed);
    }
    return pairs;
}

} // namespace ovl
