/*
 * Checks the conversion between date texts and DateTime values in both directions. The two stored
 * forms must survive a round trip, looser forms from time servers must be read as the same moment,
 * and a text with a zone must come out in the device's local time. Text that is not a complete,
 * valid date gives no value instead of a guess.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "zestora/system/DateTimeText.h"

namespace {

using namespace std::chrono;
using Zestora::Scripts::System::DateTime;
using Zestora::Scripts::System::DateTimeText;

TEST(DateTimeText, FormatsBothStoredForms) {
    const struct {
        DateTime value;
        const char* culture;
        const char* sortable;
    } cases[] = {
        {DateTimeText::Make(2024, 3, 5, 17, 4, 9), "03/05/2024 17:04:09", "2024-03-05 17:04:09"},
        {DateTimeText::MinValue(), "01/01/0001 00:00:00", "0001-01-01 00:00:00"},
        {DateTimeText::Make(2024, 2, 29, 0, 0, 0), "02/29/2024 00:00:00", "2024-02-29 00:00:00"},
        {DateTimeText::Make(9999, 12, 31, 23, 59, 59), "12/31/9999 23:59:59", "9999-12-31 23:59:59"},
    };
    // Each value is written in both forms and both are read back. The cases include the first and
    // last moment of the range and a leap day.
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimeText::Format(c.value), c.culture);
        EXPECT_EQ(DateTimeText::FormatSortable(c.value), c.sortable);
        EXPECT_EQ(DateTimeText::Parse(c.culture), c.value) << c.culture;
        EXPECT_EQ(DateTimeText::Parse(c.sortable), c.value) << c.sortable;
    }
    EXPECT_EQ(DateTimeText::ZeroDateText(), "01/01/0001 00:00:00");
}

TEST(DateTimeText, ReadsCommonTimeServerAnswers) {
    const DateTime expected = DateTimeText::Make(2024, 3, 5, 17, 4, 9);
    for (const char* text : {"2024-03-05T17:04:09", "2024-03-05T17:04:09.1234567", "2024/03/05 17:04:09",
                             "3/5/2024 17:04:09", "  2024-03-05 17:04:09\r\n", "2024-03-05   17:04:09"}) {
        EXPECT_EQ(DateTimeText::Parse(text), expected) << text;
    }
    // Missing seconds count as 0, and a date without a time means midnight.
    EXPECT_EQ(DateTimeText::Parse("2024-03-05 7:04"), DateTimeText::Make(2024, 3, 5, 7, 4, 0));
    EXPECT_EQ(DateTimeText::Parse("03/05/2024"), DateTimeText::Make(2024, 3, 5));
}

TEST(DateTimeText, UtcAnswersBecomeDeviceLocalTime) {
    // The expected value goes through ToLocal, so the test holds in any time zone of the machine.
    // All three texts name 17:04:09 UTC: 19:04:09 minus 2 hours, and 12:04:09 plus 5 hours.
    const sys_seconds instant = sys_days{2024y / 3 / 5} + 17h + 4min + 9s;
    const DateTime local = DateTimeText::ToLocal(instant);
    EXPECT_EQ(DateTimeText::Parse("2024-03-05T17:04:09Z"), local);
    EXPECT_EQ(DateTimeText::Parse("2024-03-05T19:04:09+02:00"), local);
    EXPECT_EQ(DateTimeText::Parse("2024-03-05T12:04:09-0500"), local);
}

// Found by the date fuzzing harness: "1/1/0001 0:08+12" read as a moment before year 1, which
// formatted to a text that read back as another moment.
TEST(DateTimeText, AnOffsetBeyondTheStoredYearsIsNoDate) {
    // The offset is subtracted to reach UTC: 0:08 minus 12 hours falls on the day before year 1
    // begins, and 23:00 plus 23 hours falls in year 10000.
    for (const char* text : {"1/1/0001 0:08+12", "0001-01-01T00:08:00+23:00", "9999-12-31T23:00:00-23:00"})
        EXPECT_EQ(DateTimeText::Parse(text), std::nullopt) << text;
    // These land just inside the range, at noon UTC on the first day and at midnight UTC on the
    // last, and must survive a round trip.
    for (const char* text : {"0001-01-02T00:00:00+12:00", "9999-12-30T12:00:00-12:00"}) {
        const auto parsed = DateTimeText::Parse(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(DateTimeText::Parse(DateTimeText::Format(*parsed)), parsed) << text;
    }
}

TEST(DateTimeText, RejectsTextsThatAreNotDates) {
    // Many of these are near misses: a day that February lacks, hour 24, minute or second 60,
    // mixed separators, a two-digit year, an hour without minutes and an offset of 25 hours.
    for (const char* text :
         {"", "   ", "garbage", "<html><body>502</body></html>", "2024-02-30 10:00:00", "13/01/2024 00:00:00",
          "2024-03-05 24:00:00", "2024-03-05 17:60:00", "2024-03-05 17:04:60", "2024-03-05 17:04:09 tomorrow",
          "0000-01-01 00:00:00", "2024-03-0517:04:09", "12345-01-01", "2024-03-05T", "2024-03-05 17",
          "1712336649", "2024-03/05", "03/05/24 17:04:09", "2024-03-05T17:04:09+25:00"}) {
        EXPECT_EQ(DateTimeText::Parse(text), std::nullopt) << text;
    }
}

}  // namespace
