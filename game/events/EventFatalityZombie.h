#pragma once
#include <string>

#include "core/bus/IGlobalEvent.h"

namespace game {

// An enemy was killed by blast damage. Nothing in the game listens; scenario tests may.
class EventFatalityZombie : public core::IGlobalEvent {
 public:
  std::string ToString() const { return "Called"; }
};

}  // namespace game
