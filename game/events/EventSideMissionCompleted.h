#pragma once
#include <string>

#include "core/bus/IGlobalEvent.h"

namespace game {

// The mission judge saw the side objective completed (the run controller starts the slow motion).
class EventSideMissionCompleted : public core::IGlobalEvent {
 public:
  std::string ToString() const { return "EventSideMissionCompleted"; }
};

}  // namespace game
