/*
 * Builds the event's readable text from its stored damage value.
 */
#include "game/events/EventGiveDamage.h"

#include "core/jet/InvariantText.h"

namespace game {

std::string EventGiveDamage::ToString() const { return "Damage: " + core::InvariantFloat(_damage); }

}  // namespace game
