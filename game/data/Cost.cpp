/*
 * Converts a Cost to text or to SafeCost, which the header only forward-declares.
 */
#include "game/data/Cost.h"

#include "game/data/SafeCost.h"

namespace game {

SafeCost Cost::Safe() const { return SafeCost(_amount, _isPremium); }

std::string Cost::ToString() const { return std::to_string(_amount) + (_isPremium ? " gems" : ""); }

}  // namespace game
