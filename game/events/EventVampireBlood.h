#pragma once
#include <string>

#include "core/bus/IGlobalEvent.h"

namespace game {

// Blood taken by a vampire effect (nothing in the game sends it yet). The field is spelled Amout, as its text
// form shows.
class EventVampireBlood : public core::IGlobalEvent {
 public:
  EventVampireBlood() = default;
  explicit EventVampireBlood(float amout) : _amout(amout) {}
  float Amout() const { return _amout; }
  std::string ToString() const;  // "Amout: 1.5"

 private:
  float _amout = 0;
};

}  // namespace game
