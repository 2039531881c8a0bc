#pragma once
// A local date and time: an instant plus the local offset from UTC at that instant, with the
// resolution of 100 ns ticks. Stored as ISO 8601 text with seven fractional digits and the offset,
// "2026-12-22T20:35:33.1234567+03:00".
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::meta {

struct LocalDateTime {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
  using TimePoint = std::chrono::time_point<std::chrono::system_clock, Ticks>;

  TimePoint Utc{};                 // the instant
  std::chrono::minutes Offset{0};  // local time minus UTC

  // The wall clock now, with the machine's current offset. Callers that must stay testable take
  // their clock from the engine instead of calling this.
  static LocalDateTime Now();
  // The local wall-clock reading (the instant shifted by the offset), on the system clock's epoch.
  TimePoint LocalTime() const { return Utc + Offset; }

  // "YYYY-MM-DDThh:mm:ss.fffffff+hh:mm"; an offset of zero is written "+00:00".
  std::string ToIso() const;
  // Accepts the form above with any number of fractional digits (or none), and "Z" or no offset
  // (both read as offset zero). Nothing when the text is not such a date.
  static std::optional<LocalDateTime> ParseIso(std::string_view text);

  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

}  // namespace engine::meta
