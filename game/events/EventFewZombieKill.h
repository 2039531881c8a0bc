#pragma once
#include <string>

#include "core/bus/IGlobalEvent.h"

namespace game {

// One shot of a weapon killed more than one target; Amount is how many it killed.
class EventFewZombieKill : public core::IGlobalEvent {
 public:
  EventFewZombieKill() = default;
  explicit EventFewZombieKill(int amount) : _amount(amount) {}
  int Amount() const { return _amount; }
  std::string ToString() const;  // "Amount: 3"

 private:
  int _amount = 0;
};

}  // namespace game
