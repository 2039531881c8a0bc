#pragma once
#include <string>

#include "core/bus/IGlobalEvent.h"

namespace game {

// The player is sheltering (at most once per 2 metres of progress, while the danger is low).
class EventShelterUsed : public core::IGlobalEvent {
 public:
  std::string ToString() const { return "Called"; }
};

}  // namespace game
