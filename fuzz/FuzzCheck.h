/*
 * Shared helpers for the fuzz targets. The check macro prints the failed expression with its file
 * and line to stderr, then aborts. Bytes turns libFuzzer's input buffer into a std::string.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// A property that must hold for every input: a failure aborts, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                              \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__,      \
                         #condition);                                                      \
            std::abort();                                                                  \
        }                                                                                  \
    } while (false)

namespace ovl::fuzz {

// Exactly size bytes are copied, so NUL bytes inside the input stay in the string.
inline std::string Bytes(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace ovl::fuzz
