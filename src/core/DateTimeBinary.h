#pragma once
// The 64-bit date-time form stored for the coin-video cooldown: 100-ns ticks since
// 0001-01-01 (UTC) with the "local" kind flag in the top bits, written as decimal text.
// Decoding accepts the local, UTC and unspecified kinds.
#include <cstdint>
#include <optional>
#include <string_view>

namespace datetime_binary {

constexpr std::int64_t kTicksPerSecond = 10'000'000;

// The current moment in the stored form.
std::int64_t Now();
// Encodes UTC ticks in the local kind.
std::int64_t FromUtcTicks(std::int64_t utcTicks);
// UTC ticks of a stored value.
std::int64_t ToUtcTicks(std::int64_t binary);
// Parses the decimal text; nothing for an empty or malformed text.
std::optional<std::int64_t> Parse(std::string_view text);

}  // namespace datetime_binary
