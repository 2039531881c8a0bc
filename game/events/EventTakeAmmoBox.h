#pragma once
#include <string>

#include "core/bus/IGlobalEvent.h"

namespace game {

// The player touched an ammunition box.
class EventTakeAmmoBox : public core::IGlobalEvent {
 public:
  std::string ToString() const { return "Called"; }
};

}  // namespace game
