#pragma once
// What a state that drives an animation controller needs of it: trigger ids from names, and firing a
// trigger. The engine's animation controller implements it (or an adapter over it does).
#include <string_view>

namespace core {

class IAnimatorTriggers {
 public:
  virtual ~IAnimatorTriggers() = default;
  // The id of a trigger name (the controller's own hash, so ids match its parameters).
  virtual int StringToHash(std::string_view name) const = 0;
  virtual void SetTrigger(int id) = 0;
};

}  // namespace core
