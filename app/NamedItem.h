#pragma once

#include <cstdint>
#include <string>

namespace ovl {

// An entry of a choice list: the text shown and the identifier it stands for.
struct NamedItem {
    std::string name;
    std::int32_t id = -1;
};

} // namespace ovl
