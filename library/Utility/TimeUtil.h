// The current time, a date-time to and from the decimal text of its 64-bit binary form, and a time span as
// "H:mm:ss".
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace Quarvo::Utility {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar time as 100-nanosecond ticks since 1 January of year 1, with its kind.
struct DateTime {
  int64_t Ticks = 0;
  DateTimeKind Kind = DateTimeKind::Unspecified;

  // The ticks in the low 62 bits, the kind in the top two.
  int64_t ToBinary() const;
  // The inverse; the kind value 3 reads as local.
  static DateTime FromBinary(int64_t binary);
  bool operator==(const DateTime&) const = default;
};

class TimeUtil {
 public:
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
  // Ticks from year 1 to 1970.
  static constexpr int64_t UNIX_EPOCH_TICKS = 621355968000000000;

  static DateTime GetDateTimeNowUtc();
  static DateTime GetDateTimeNow();
  // The decimal text of the binary form, and back (std::invalid_argument for text that is no whole
  // 64-bit number).
  static std::string ToDateTimeToString(const DateTime& time);
  static DateTime ToStringToDateTime(const std::string& val);
  // Hours (whole days dropped), minutes and seconds: 25 h 3 min 4 s gives "1:03:04"; zero or less "0:00:00".
  static std::string ToHHmmssFormatString(Ticks span);
};

}  // namespace Quarvo::Utility
