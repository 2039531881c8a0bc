#pragma once
#include <string>

#include "core/bus/IGlobalEvent.h"

namespace game {

// A weapon's rounds reached 0 after firing (also sent by the melee weapon's attack).
class EventWeaponEmpty : public core::IGlobalEvent {
 public:
  std::string ToString() const { return "Called"; }
};

}  // namespace game
