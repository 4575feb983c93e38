#include "core/Identifier.h"

#include <charconv>

namespace ovl {

// from_chars must consume the whole text: "12a", " 12", "+5" and values beyond 32 bits give
// nothing, while "-3" is accepted.
std::optional<std::int32_t> ParseId(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end)
        return std::nullopt;
    return value;
}

} // namespace ovl
