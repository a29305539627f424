// The list syntaxes of table cells, number formatting and the day stamps.
#include <gtest/gtest.h>

#include <ctime>

#include "MXData/Utils.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"

using Strings = std::vector<std::string>;

namespace {
// Seconds since the epoch of a local date and time.
int64_t LocalEpoch(int year, int month, int day, int hour, int minute, int second) {
    // The fields count from their own bases, hence the shifts: January 2024 is stored as tm_year
    // 124 and tm_mon 0.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date. The 0
    // left by the initializer would claim standard time and put summer dates an hour off in some
    // zones.
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

// Moves engine::Clock so that it reads `epoch` plus half a second, clear of a second boundary.
void SetClockTo(int64_t epoch) {
    // The old offset must go first, because the next line measures the distance from now(). With
    // an earlier offset still in the reading, the new one would come out wrong by that amount.
    engine::Clock::setOffset(0);
    engine::Clock::setOffset(static_cast<double>(epoch) + 0.5 - engine::Clock::now());
}
}  // namespace

TEST(TablesUtils, BraceListsCutAtEverySeparator) {
    struct Case { const char* text; const char* separator; Strings pieces; bool logs; };
    // The list ends at the first closing brace, so what follows it is dropped without an error. A
    // missing opening brace yields no pieces, while a missing closing brace still yields those
    // found; both log one error. Empty pieces keep their place, also after a trailing separator.
    const Case cases[] = {
        {"{}", ",", {}, false},
        {"", ",", {}, false},
        {"{5}", ",", {"5"}, false},
        {"{1,2,3}", ",", {"1", "2", "3"}, false},
        {"{1,,2}", ",", {"1", "", "2"}, false},
        {"{1,2,}", ",", {"1", "2", ""}, false},
        {"{a::b::c}", "::", {"a", "b", "c"}, false},
        {"{1,2}ignored,3}", ",", {"1", "2"}, false},
        {"5,6", ",", {}, true},
        {"{1,2", ",", {"1", "2"}, true},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the errors of one text out of the count of the next.
        engine::LogCapture log;
        EXPECT_EQ(Utils::SplitString(c.text, c.separator), c.pieces) << c.text;
        EXPECT_EQ(log.errorCount(), c.logs ? 1 : 0) << c.text;
    }
}

TEST(TablesUtils, ListPiecesReadAsNumbersWithUnmatchedPiecesZero) {
    // An unreadable piece becomes 0 instead of being left out, so the later numbers keep their
    // index: -3 stays third.
    EXPECT_EQ(Utils::SplitStringToInt("{1,x,-3,}", ","), (std::vector<int>{1, 0, -3, 0}));
    EXPECT_EQ(Utils::SplitStringToFloat("{2.9,1,-0.5}", ","), (std::vector<float>{2.9f, 1.f, -0.5f}));
    EXPECT_TRUE(Utils::SplitStringToInt("{}", ",").empty());
}

TEST(TablesUtils, BracketListsHoldBraceGroups) {
    EXPECT_TRUE(Utils::SplitString2d("[]", ".").empty());
    EXPECT_TRUE(Utils::SplitString2d("", ".").empty());
    // The separator passed in cuts between the groups only; inside a group the pieces are cut at
    // commas.
    EXPECT_EQ(Utils::SplitString2d("[{1,2,3}.{4,5}]", "."),
              (std::vector<Strings>{{"1", "2", "3"}, {"4", "5"}}));
    EXPECT_EQ(Utils::SplitString2dToInt("[{55,1}.{50,2,3}]", "."),
              (std::vector<std::vector<int>>{{55, 1}, {50, 2, 3}}));
    // An empty group stays in the result as an empty list, so group indexes still match the text.
    EXPECT_EQ(Utils::SplitString2dToInt("[{7}.{}]", "."), (std::vector<std::vector<int>>{{7}, {}}));
}

TEST(TablesUtils, PointsRectanglesAndIntsKeepUnmatchedValuesZero) {
    EXPECT_EQ(Utils::toRect("{1,2,3,4}"), engine::Rect(1, 2, 3, 4));
    // Values are filled from the left, so two numbers set the origin and leave width and height at
    // 0.
    EXPECT_EQ(Utils::toRect("{1.5,-2}"), engine::Rect(1.5f, -2, 0, 0));
    EXPECT_EQ(Utils::toRect(static_cast<const char*>(nullptr)), engine::Rect());
    EXPECT_EQ(Utils::toRect("garbage"), engine::Rect());
    EXPECT_EQ(Utils::toPoint("{12,34}"), engine::Vec2(12, 34));
    EXPECT_EQ(Utils::toPoint(static_cast<const char*>(nullptr)), engine::Vec2());
    EXPECT_EQ(Utils::toInt("42"), 42);
    EXPECT_EQ(Utils::toInt(static_cast<const char*>(nullptr)), 0);
}

TEST(TablesUtils, DigitGroupingCountsFromTheRight) {
    struct Case { int n; int group; const char* text; };
    // The minus sign is not counted as a digit, so -123 gets no comma. With groups of two, 12345
    // is cut from the right into 45, 23 and 1. A group size of 0 turns grouping off.
    const Case cases[] = {
        {999, 3, "999"},         {1000, 3, "1,000"},   {1500, 3, "1,500"},     {123456, 3, "123,456"},
        {1234567, 3, "1,234,567"}, {1000000, 3, "1,000,000"}, {0, 3, "0"},   {-1234, 3, "-1,234"},
        {-123, 3, "-123"},       {12345, 2, "1,23,45"}, {1234, 0, "1234"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::toStringFromIntForDigits(c.n, c.group), c.text) << c.n;
    EXPECT_EQ(Utils::toStringFromInt(-7), "-7");
}

TEST(TablesUtils, TimePaddingHelpers) {
    EXPECT_EQ(Utils::toStringForTime00Int(-3), "00");
    EXPECT_EQ(Utils::toStringForTime00Int(0), "00");
    EXPECT_EQ(Utils::toStringForTime00Int(7), "07");
    // The width is a minimum: longer numbers are kept whole, not cut to two digits.
    EXPECT_EQ(Utils::toStringForTime00Int(123), "123");
    EXPECT_EQ(Utils::toStringForTime000Int(0), "000");
    EXPECT_EQ(Utils::toStringForTime000Int(5), "005");
    EXPECT_EQ(Utils::toStringForTime000Int(42), "042");
    EXPECT_EQ(Utils::toStringForTime000Int(365), "365");
    EXPECT_EQ(Utils::toStringForTime0000Int(0), "0000");
    EXPECT_EQ(Utils::toStringForTime0000Int(9), "0009");
    EXPECT_EQ(Utils::toStringForTime0000Int(99), "0099");
    EXPECT_EQ(Utils::toStringForTime0000Int(999), "0999");
    EXPECT_EQ(Utils::toStringForTime0000Int(2024), "2024");
}

TEST(TablesUtils, DayStampsAreLocalTimeWithTheDayOfTheYearFromZero) {
    // A stamp has 13 digits: four for the year, three for the day of the year, then two each for
    // hour, minute and second.
    EXPECT_EQ(Utils::getTimeFormatForDay(LocalEpoch(2024, 1, 1, 0, 0, 5)), "2024000000005");
    EXPECT_EQ(Utils::getTimeFormatForDay(LocalEpoch(2024, 12, 31, 23, 59, 59)), "2024365235959");
    // January and February 2023 have 31 + 28 = 59 days, so March 1 is day 059 when counting from
    // 0.
    EXPECT_EQ(Utils::getTimeFormatForDay(LocalEpoch(2023, 3, 1, 9, 8, 7)), "2023059090807");

    SetClockTo(LocalEpoch(2024, 1, 1, 0, 0, 5));
    EXPECT_EQ(Utils::getSystemTimeFormatForDay(), "2024000000005");
    // The offset outlives the test, so it is put back for the tests that follow.
    engine::Clock::setOffset(0);
}

TEST(TablesUtils, SecondDistanceFollowsTheMovedClock) {
    SetClockTo(LocalEpoch(2024, 5, 10, 12, 0, 0));
    const std::string stamp = Utils::getSystemTimeFormatForDay();
    // A duration of 0 asks for the seconds passed since the stamp; a positive one asks for the
    // seconds left of it.
    EXPECT_EQ(Utils::getSecondDistanceDate(stamp, 0), 0);
    EXPECT_EQ(Utils::getSecondDistanceDate(stamp, 60), 60);
    engine::Clock::advance(30);
    EXPECT_EQ(Utils::getSecondDistanceDate(stamp, 60), 30);
    engine::Clock::advance(30);
    EXPECT_EQ(Utils::getSecondDistanceDate(stamp, 60), 0);
    EXPECT_EQ(Utils::getSecondDistanceDate(stamp, 0), 60);
    engine::Clock::advance(86400);
    // The 60 seconds already advanced plus a day of 86400 make 86460, so the count carries across
    // midnight.
    EXPECT_EQ(Utils::getSecondDistanceDate(stamp, 0), 86460);
    engine::Clock::setOffset(0);
}

TEST(TablesUtils, SecondDistanceCountsYearsOf365Days) {
    const int64_t new_year = LocalEpoch(2024, 1, 1, 0, 0, 5);
    // The third argument takes the place of the clock. From 23:59:59 on the last day of 2023 to
    // 00:00:05 is 1 + 5 = 6 seconds.
    EXPECT_EQ(Utils::getSecondDistanceDate("2023364235959", 0, new_year), 6);
    // 366 days pass in the leap year 2024, but a year counts 365.
    EXPECT_EQ(Utils::getSecondDistanceDate("2024000000005", 0, LocalEpoch(2025, 1, 1, 0, 0, 5)), 31536000);
    // A broken stamp cannot overflow.
    EXPECT_GT(Utils::getSecondDistanceDate("", 0, new_year), 0);
    EXPECT_EQ(Utils::getSecondDistanceDate("", 60, new_year), 0);
}
