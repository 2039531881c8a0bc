#pragma once
#include <chrono>
#include <cstdint>

#include "core/jet/Jet.h"

namespace core {

// A time span in ticks of 100 nanoseconds. Coarser std::chrono durations (milliseconds, seconds, minutes)
// convert to it implicitly; from float seconds use std::chrono::duration_cast<TimeSpan>.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// The text form of a time span: "[-][d.]hh:mm:ss[.fffffff]", e.g. "00:01:30", "1.02:03:04.5000000".
std::string TimeSpanText(TimeSpan span);

extern template class Jet<TimeSpan>;

// A reactive time span, starting at zero.
class TimeSpanJet final : public Jet<TimeSpan> {
 public:
  using Jet::Jet;
  std::string ToString() const override { return TimeSpanText(_value); }
};

}  // namespace core
