/*
 * Builds the event's text form with the number written by core::InvariantFloat.
 */
#include "game/events/EventVampireBlood.h"

#include "core/jet/InvariantText.h"

namespace game {

std::string EventVampireBlood::ToString() const { return "Amout: " + core::InvariantFloat(_amout); }

}  // namespace game
