#include "platform/DateTime.h"

#include <gtest/gtest.h>

namespace ovl::db {
namespace {

// Local calendar time and back, on each side of 2038, where a 32-bit time_t ends (the 32-bit
// Windows build's): a supplier's update date or a stored acknowledgement may lie beyond it.
TEST(DateTimeTest, CalendarTimeRoundTripsBeyond2038) {
    const DateTime cases[] = {
        {2026, 12, 13, 9, 30, 0},
        {2038, 1, 19, 3, 14, 7},
        {2038, 1, 20, 0, 0, 0},
        {2099, 1, 1, 0, 0, 0},
        {2999, 12, 31, 23, 59, 59},
    };
    for (const DateTime& date : cases) {
        SCOPED_TRACE(date.ToString());
        const std::int64_t seconds = date.ToCalendarTime();
        EXPECT_GT(seconds, 0);
        EXPECT_EQ(DateTime::FromCalendarTime(seconds).ToString(), date.ToString());
    }
    const DateTime before{2038, 1, 20, 0, 0, 0};
    const DateTime after{2099, 1, 1, 0, 0, 0};
    EXPECT_GT(after.ToCalendarTime(), before.ToCalendarTime());
}

} // namespace
} // namespace ovl::db
