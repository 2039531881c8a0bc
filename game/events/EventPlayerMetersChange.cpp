/*
 * Builds the event's readable text from the stored whole-metre count.
 */
#include "game/events/EventPlayerMetersChange.h"

#include "core/jet/InvariantText.h"

namespace game {

std::string EventPlayerMetersChange::ToString() const {
  return "RoundedMeters: " + core::ToInvariantText(_roundedMeters);
}

}  // namespace game
