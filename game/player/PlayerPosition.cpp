/*
 * Turns continuous movement into whole-metre events: going from 2.5 to 2.6 publishes 3, while 2.6
 * to 3.4 publishes nothing.
 */
#include "game/player/PlayerPosition.h"

#include <cmath>

#include "core/bus/BusEventManager.h"
#include "game/events/EventPlayerMetersChange.h"

namespace game {

void PlayerPosition::SetZ(float z) {
  _z = z;
  const int rounded = static_cast<int>(std::nearbyint(z));  // halves to even
  if (rounded == _zInt) return;
  // Stored before publishing, so a listener that reads ZInt already sees the new metre.
  _zInt = rounded;
  core::BusEventManager<EventPlayerMetersChange>::Publish(this, EventPlayerMetersChange(rounded));
}

}  // namespace game
