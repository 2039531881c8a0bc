#pragma once
#include <string>

#include "core/bus/IGlobalEvent.h"

namespace game {

// The car lies less than 10 metres ahead of the distance covered (sent once per run).
class EventReachCar : public core::IGlobalEvent {
 public:
  std::string ToString() const { return "Called"; }
};

}  // namespace game
