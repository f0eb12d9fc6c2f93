/*
 * Checks the binary text form of a DateTime in both directions, the current time in both kinds,
 * and the printing of time spans. The binary form packs the kind into the two bits above the 62
 * bits of ticks.
 */
#include "library/Utility/TimeUtil.h"

#include <gtest/gtest.h>

namespace {
using namespace Quarvo::Utility;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

TEST(TimeUtilTest, BinaryFormHoldsTicksAndKind) {
  struct Case {
    DateTime time;
    std::string text;
  } cases[] = {
      {{0, DateTimeKind::Unspecified}, "0"},
      {{TimeUtil::UNIX_EPOCH_TICKS, DateTimeKind::Utc}, "5233041986427387904"},  // 1 << 62 | epoch
      {{1, DateTimeKind::Local}, "-9223372036854775807"},                        // 2 << 62 | 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeUtil::ToDateTimeToString(c.time), c.text);
    EXPECT_EQ(TimeUtil::ToStringToDateTime(c.text), c.time);
  }
  // Digits followed by anything else are refused, rather than read as 12.
  EXPECT_THROW(TimeUtil::ToStringToDateTime("12x"), std::invalid_argument);
  EXPECT_THROW(TimeUtil::ToStringToDateTime(""), std::invalid_argument);
}

TEST(TimeUtilTest, NowIsAfterTheEpochInBothKinds) {
  const DateTime utc = TimeUtil::GetDateTimeNowUtc();
  EXPECT_EQ(utc.Kind, DateTimeKind::Utc);
  EXPECT_GT(utc.Ticks, TimeUtil::UNIX_EPOCH_TICKS);
  EXPECT_EQ(TimeUtil::GetDateTimeNow().Kind, DateTimeKind::Local);
  // Local time may differ from UTC by up to 14 hours. A tick is 100 ns, hence 1e7 per second, and
  // the extra 1e7 allows one second between the two readings.
  EXPECT_NEAR(static_cast<double>(TimeUtil::GetDateTimeNow().Ticks - utc.Ticks), 0, 14.0 * 3600 * 1e7 + 1e7);
}

// Whole days are dropped, as the format has no place for them.
TEST(TimeUtilTest, SpanAsHoursMinutesSeconds) {
  using T = TimeUtil::Ticks;
  // 25 hours lose one whole day and leave 1; hours are not padded, minutes and seconds are.
  EXPECT_EQ(TimeUtil::ToHHmmssFormatString(T(hours(25) + minutes(3) + seconds(4))), "1:03:04");
  EXPECT_EQ(TimeUtil::ToHHmmssFormatString(T(seconds(5))), "0:00:05");
  EXPECT_EQ(TimeUtil::ToHHmmssFormatString(T(0)), "0:00:00");
  // Negative spans print as zero, without a sign.
  EXPECT_EQ(TimeUtil::ToHHmmssFormatString(T(-seconds(5))), "0:00:00");
  EXPECT_EQ(TimeUtil::ToHHmmssFormatString(T(hours(23) + minutes(59) + seconds(59))), "23:59:59");
}
}  // namespace
