#pragma once
#include <string>

#include "core/bus/IGlobalEvent.h"
#include "game/data/EFieldObject.h"

namespace game {

// The spawn manager spawned a kind of object not met before (the new-meeting screen shows it).
class EventNewMeet : public core::IGlobalEvent {
 public:
  EventNewMeet() = default;
  explicit EventNewMeet(EFieldObject meet) : _meet(meet) {}
  EFieldObject Meet() const { return _meet; }
  std::string ToString() const { return "Called"; }

 private:
  EFieldObject _meet = EFieldObject::Man;
};

}  // namespace game
