/*
 * Reads the clock as ticks since year 1, packs a date-time and its kind into one 64-bit number,
 * and formats that number or a time span as text. The text forms go through ToBinary and
 * FromBinary, so both must keep the same bit layout.
 */
#include "library/Utility/TimeUtil.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace Quarvo::Utility {
namespace {
constexpr uint64_t TICKS_MASK = (uint64_t{1} << 62) - 1;

int64_t NowUtcTicks() {
  const auto since = std::chrono::duration_cast<TimeUtil::Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return since.count() + TimeUtil::UNIX_EPOCH_TICKS;
}
}  // namespace

int64_t DateTime::ToBinary() const {
  // The mask keeps the ticks out of the kind's bits. Five ticks with kind Utc give 2^62 + 5; kind
  // Local sets the sign bit, so its decimal text is negative.
  const uint64_t bits = (static_cast<uint64_t>(Ticks) & TICKS_MASK) | (static_cast<uint64_t>(Kind) << 62);
  return static_cast<int64_t>(bits);
}

DateTime DateTime::FromBinary(int64_t binary) {
  const uint64_t bits = static_cast<uint64_t>(binary);
  const uint64_t kind = bits >> 62;
  return {static_cast<int64_t>(bits & TICKS_MASK),
          kind == 0 ? DateTimeKind::Unspecified : kind == 1 ? DateTimeKind::Utc : DateTimeKind::Local};
}

DateTime TimeUtil::GetDateTimeNowUtc() { return {NowUtcTicks(), DateTimeKind::Utc}; }

DateTime TimeUtil::GetDateTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The zone's current offset is in seconds and is scaled to ticks: nine hours ahead adds 32400 *
  // 10000000.
  return {NowUtcTicks() + static_cast<int64_t>(local.tm_gmtoff) * 10000000, DateTimeKind::Local};
}

std::string TimeUtil::ToDateTimeToString(const DateTime& time) { return std::to_string(time.ToBinary()); }

DateTime TimeUtil::ToStringToDateTime(const std::string& val) {
  int64_t binary = 0;
  const auto [end, ec] = std::from_chars(val.data(), val.data() + val.size(), binary);
  // The number must fill the whole text, so trailing characters, leading spaces and values beyond
  // 64 bits are all refused.
  if (val.empty() || ec != std::errc() || end != val.data() + val.size())
    throw std::invalid_argument("not a date-time: " + val);
  return DateTime::FromBinary(binary);
}

std::string TimeUtil::ToHHmmssFormatString(Ticks span) {
  const int64_t seconds = span.count() <= 0 ? 0 : span.count() / 10000000;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d:%02d", static_cast<int>(seconds / 3600 % 24), static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60));
  return buf;
}

}  // namespace Quarvo::Utility
