/*
 * Pins the device clock to one moment and checks that isToday compares year, month and day and
 * ignores the time of day. The fixture resets the shared statics before and after each test,
 * because the clock override is static and would otherwise outlive the test that set it.
 */
#include <gtest/gtest.h>

#include "support/FreshStatics.h"
#include "tavorin/utils/DateTimeUtils.h"
#include "zestora/system/ServerTime.h"

namespace {

using Tavorin::Scripts::Utils::DateTimeUtils;
using Zestora::Scripts::System::DateTimeText;
using Zestora::Scripts::System::ServerTime;

class DateTimeUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::FreshStatics::Reset();
        // With now at 10:30 on the 5th, 23:59:59 on the 4th is only about ten and a half hours
        // away yet not today, so a comparison by elapsed hours would fail.
        ServerTime::deviceNowOverride = [] { return DateTimeText::Make(2024, 3, 5, 10, 30, 0); };
    }
    void TearDown() override { testsupport::FreshStatics::Reset(); }
};

TEST_F(DateTimeUtilsTest, ComparesTheCalendarDateOnly) {
    const struct {
        int day, hour, minute, second;
        bool today;
    } cases[] = {
        {4, 23, 59, 59, false}, {5, 0, 0, 0, true},   {5, 23, 59, 59, true},
        {6, 0, 0, 0, false},    {5, 10, 30, 0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimeUtils::isToday(
                      DateTimeText::Make(2024, 3, static_cast<unsigned>(c.day), c.hour, c.minute, c.second)),
                  c.today)
            << c.day << " " << c.hour << ":" << c.minute;
    }
    EXPECT_FALSE(DateTimeUtils::isToday(DateTimeText::Make(2023, 3, 5, 10, 0, 0)));
    EXPECT_FALSE(DateTimeUtils::isToday(DateTimeText::MinValue()));
}

}  // namespace
