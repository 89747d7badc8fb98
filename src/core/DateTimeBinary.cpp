/*
 * Packs UTC ticks into a signed 64-bit value, with the ticks in the low 62 bits and the kind in
 * the top two, and unpacks them again. Now builds on FromUtcTicks; the result of Parse is still
 * packed and needs ToUtcTicks before any arithmetic.
 */
#include "core/DateTimeBinary.h"

#include <charconv>
#include <chrono>

namespace datetime_binary {

namespace {
constexpr std::uint64_t kLocalMask = 0x8000000000000000ull;
constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr std::int64_t kTicksCeiling = 0x4000000000000000ll;
constexpr std::int64_t kTicksPerDay = 86400ll * kTicksPerSecond;
constexpr std::int64_t kUnixEpochTicks = 621355968000000000ll;  // 1970-01-01 in ticks
}  // namespace

std::int64_t FromUtcTicks(std::int64_t utcTicks) {
  std::int64_t ticks = utcTicks;
  // A negative count wraps to the top of the 62-bit range: -1 becomes 0x3FFFFFFFFFFFFFFF.
  if (ticks < 0) ticks += kTicksCeiling;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kLocalMask);
}

std::int64_t ToUtcTicks(std::int64_t binary) {
  const std::uint64_t bits = static_cast<std::uint64_t>(binary);
  std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
  // Undoes that wrap for local kinds only, when the ticks lie within the last day below the
  // ceiling.
  if ((bits >> 62) >= 2 && ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
  return ticks;
}

std::int64_t Now() {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  return FromUtcTicks(kUnixEpochTicks + sinceEpoch / 100);
}

std::optional<std::int64_t> Parse(std::string_view text) {
  std::int64_t v = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (text.empty()) return std::nullopt;
  auto [ptr, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return v;
}

}  // namespace datetime_binary
