/*
 * Converts a plain calendar date and time to and from three other forms: text, seconds of local
 * calendar time through the C library's local-time functions, and automation dates counted in days
 * from 30 December 1899 through std::chrono's civil calendar. The calendar-time path goes through
 * ToTm, and on Windows through the 64-bit functions. The automation path uses no time zone at all.
 */
#include "platform/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace ovl::db {

namespace {

using Days = std::chrono::sys_days;

// The day zero of automation dates.
constexpr std::chrono::year_month_day kAutomationEpoch{std::chrono::year{1899},
                                                       std::chrono::month{12},
                                                       std::chrono::day{30}};

} // namespace

// Uses the civil calendar's own check, so 2024-02-29 passes and 2023-02-29 fails; the time fields
// are range-checked by hand, and second 60 is refused.
bool DateTime::IsValid() const {
    const std::chrono::year_month_day ymd{std::chrono::year{year},
                                          std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    return ymd.ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 &&
           second < 60;
}

std::string DateTime::ToString() const {
    // The 19 characters of the format and the terminator fit; a field wider than its width makes
    // the text longer, and snprintf cuts it at 31 characters.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return buf;
}

// On 32-bit Windows time_t is 32 bits wide and ends in 2038, so the 64-bit forms of the C
// library's functions are called there by name: a date such as 01/01/2099 must survive.
DateTime DateTime::Now() {
#ifdef _WIN32
    return FromCalendarTime(static_cast<std::int64_t>(_time64(nullptr)));
#else
    return FromCalendarTime(static_cast<std::int64_t>(std::time(nullptr)));
#endif
}

DateTime DateTime::FromCalendarTime(std::int64_t seconds) {
    // Starts zeroed, so if the conversion fails the result is year 1900, month 1, day 0, midnight.
    std::tm local{};
#ifdef _WIN32
    const __time64_t time = seconds;
    _localtime64_s(&local, &time);
#else
    const std::time_t time = static_cast<std::time_t>(seconds);
    localtime_r(&time, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::int64_t DateTime::ToCalendarTime() const {
    // mktime normalises out-of-range fields, so month 13 of 2024 counts as January 2025; it
    // answers -1 when the time cannot be represented.
    std::tm tm = ToTm();
#ifdef _WIN32
    return static_cast<std::int64_t>(_mktime64(&tm));
#else
    return static_cast<std::int64_t>(std::mktime(&tm));
#endif
}

std::tm DateTime::ToTm() const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return tm;
}

double DateTime::ToAutomationDate() const {
    const std::chrono::year_month_day ymd{std::chrono::year{year},
                                          std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    const auto days = (Days{ymd} - Days{kAutomationEpoch}).count();
    const double fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Before the epoch the fraction still counts forward from midnight: -1.25 is 29 Dec 06:00.
    return days >= 0 ? static_cast<double>(days) + fraction
                     : static_cast<double>(days) - fraction;
}

DateTime DateTime::FromAutomationDate(double value) {
    // Example: 2.75 gives whole 2 and 64800 seconds, so 1 January 1900 18:00; 0.9999999 rounds to
    // 86400 seconds, which rolls over to whole 1, 31 December 1899 00:00.
    double whole = std::trunc(value);
    long seconds = std::lround(std::fabs(value - whole) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += value >= 0 ? 1 : -1;
    }
    const Days day = Days{kAutomationEpoch} + std::chrono::days{static_cast<long>(whole)};
    const std::chrono::year_month_day ymd{day};
    return {static_cast<int>(ymd.year()),     static_cast<int>(unsigned(ymd.month())),
            static_cast<int>(unsigned(ymd.day())), static_cast<int>(seconds / 3600),
            static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60)};
}

} // namespace ovl::db
