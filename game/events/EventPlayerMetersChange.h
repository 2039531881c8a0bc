#pragma once
#include <string>

#include "core/bus/IGlobalEvent.h"

namespace game {

// The player's forward position, rounded to whole metres (halves to even), differs from the last whole metre
// recorded: sent once per whole-metre change, not once per frame.
class EventPlayerMetersChange : public core::IGlobalEvent {
 public:
  EventPlayerMetersChange() = default;
  explicit EventPlayerMetersChange(int roundedMeters) : _roundedMeters(roundedMeters) {}
  int RoundedMeters() const { return _roundedMeters; }
  std::string ToString() const;  // "RoundedMeters: 12"

 private:
  int _roundedMeters = 0;
};

}  // namespace game
