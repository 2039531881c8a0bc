/*
 * Builds the event's readable text from the number of targets killed.
 */
#include "game/events/EventFewZombieKill.h"

#include "core/jet/InvariantText.h"

namespace game {

std::string EventFewZombieKill::ToString() const { return "Amount: " + core::ToInvariantText(_amount); }

}  // namespace game
