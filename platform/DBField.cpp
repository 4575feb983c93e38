/*
 * Reads the value variant held by a CDBField as a long or as text, and resets it to the zero value
 * of a given kind. AsInt and AsText each call std::visit with one lambda for each alternative.
 * Floating values go through TruncateTowardZero. Numbers are formatted with snprintf, and dates
 * are written day first.
 */
#include "platform/DBField.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace ovl {

namespace {

// Merges the lambdas into a single callable, so std::visit picks the lambda that matches the type
// of the held alternative.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
// Spelled out for compilers without deduction from aggregate initialisation (clang 14).
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// Truncates toward zero. NaN gives 0 and out-of-range values the nearest limit, where a plain
// cast would be undefined.
template <class T> long TruncateTowardZero(T value) {
    if (std::isnan(value))
        return 0;
    // The limits are compared after conversion to T, so no out-of-range cast ever happens.
    // Example: 1e30 gives LONG_MAX, and -2.7 gives -2.
    if (value >= static_cast<T>(LONG_MAX))
        return LONG_MAX;
    if (value <= static_cast<T>(LONG_MIN))
        return LONG_MIN;
    return static_cast<long>(value);
}

template <class... Args> std::string Format(const char* format, Args... args) {
    // The first call only measures the length. An encoding error, which returns a negative value,
    // or an empty result gives empty text.
    const int length = std::snprintf(nullptr, 0, format, args...);
    if (length <= 0)
        return {};
    // One extra byte holds the NUL that snprintf writes; the resize then drops it.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.resize(static_cast<size_t>(length));
    return text;
}

// Day first, as the users' locale writes it.
std::string FormatDate(const db::DateTime& date) {
    // An invalid date gives fixed text instead of formatted fields.
    if (!date.IsValid())
        return "Invalid DateTime";
    const std::tm tm = date.ToTm();
    char text[64];
    // strftime returns 0 when the text does not fit, and the result is then empty.
    const size_t length = std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &tm);
    return std::string(text, length);
}

} // namespace

long CDBField::AsInt() const {
    // A null field reads as 0 whatever alternative it holds.
    if (IsNull())
        return 0;
    // Example: a float of 3.9 gives 3, and a float of -3.9 gives -3.
    return std::visit(Overloaded{
                          [](std::monostate) { return 0L; },
                          [](bool v) { return v ? 1L : 0L; },
                          [](std::uint8_t v) { return static_cast<long>(v); },
                          [](std::int16_t v) { return static_cast<long>(v); },
                          [](std::int32_t v) { return static_cast<long>(v); },
                          [](float v) { return TruncateTowardZero(v); },
                          [](double v) { return TruncateTowardZero(v); },
                          [](const db::DateTime&) { return 0L; },
                          // The leading decimal integer, as the C library reads it.
                          [](const std::string& v) { return std::strtol(v.c_str(), nullptr, 10); },
                          [](const db::Bytes&) { return 0L; },
                      },
                      m_value);
}

std::string CDBField::AsText() const {
    // Booleans read as "T" or "F".
    return std::visit(Overloaded{
                          [](std::monostate) { return std::string(); },
                          [](bool v) { return std::string(v ? "T" : "F"); },
                          // A zero byte ends a C text, so it reads as empty text.
                          [](std::uint8_t v) {
                              // Any other byte becomes a one-character text.
                              return v == 0 ? std::string() : std::string(1, static_cast<char>(v));
                          },
                          [](std::int16_t v) { return Format("%hd", v); },
                          [](std::int32_t v) { return Format("%ld", static_cast<long>(v)); },
                          [](float v) { return Format("%f", static_cast<double>(v)); },
                          [](double v) { return Format("%f", v); },
                          [](const db::DateTime& v) { return FormatDate(v); },
                          [](const std::string& v) { return v; },
                          [](const db::Bytes& v) { return std::string(v.begin(), v.end()); },
                      },
                      m_value);
}

void CDBField::SetKind(DBFieldKind kind) {
    // Each kind stores its matching alternative holding zero, false, empty or a
    // default-constructed DateTime. The previous value is discarded.
    switch (kind) {
    case DBFieldKind::None:
        m_value = std::monostate{};
        break;
    case DBFieldKind::Boolean:
        m_value = false;
        break;
    case DBFieldKind::Byte:
        m_value = std::uint8_t{0};
        break;
    case DBFieldKind::Short:
        m_value = std::int16_t{0};
        break;
    case DBFieldKind::Long:
        m_value = std::int32_t{0};
        break;
    case DBFieldKind::Single:
        m_value = 0.0f;
        break;
    case DBFieldKind::Double:
        m_value = 0.0;
        break;
    case DBFieldKind::Date:
        m_value = db::DateTime{};
        break;
    case DBFieldKind::Text:
        m_value = std::string();
        break;
    case DBFieldKind::ByteBlock:
        m_value = db::Bytes();
        break;
    }
}

} // namespace ovl
