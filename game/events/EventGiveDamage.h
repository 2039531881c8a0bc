#pragma once
#include <string>

#include "core/bus/IGlobalEvent.h"

namespace game {

// An enemy took damage while alive; Damage is the damage clamped to the health it had left.
class EventGiveDamage : public core::IGlobalEvent {
 public:
  EventGiveDamage() = default;
  explicit EventGiveDamage(float damage) : _damage(damage) {}
  float Damage() const { return _damage; }
  std::string ToString() const;  // "Damage: 12.5"

 private:
  float _damage = 0;
};

}  // namespace game
