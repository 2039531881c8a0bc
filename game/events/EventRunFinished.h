#pragma once
#include <string>

#include "core/bus/IGlobalEvent.h"

namespace game {

// The run screen ended the game.
class EventRunFinished : public core::IGlobalEvent {
 public:
  std::string ToString() const { return "Called"; }
};

}  // namespace game
