#pragma once
// The animation trigger names of the enemies, state name followed by variant 1 to 3 ("Move1", "Move2",
// "Attack1"...), for every enemy state, with the animator's hash of each: built once, looked up both
// ways.
#include <optional>
#include <string>

#include "game/enemies/EEnemyState.h"

namespace game {

class StringHash {
 public:
  static constexpr int kVariants = 3;
  // The animator's hash of a trigger name; none for a name that is not a state and variant 1..3.
  static std::optional<int> StringToHash(const std::string& name);
  // The trigger name of a hash; empty for an unknown hash.
  static const std::string& HashToString(int hash);
  // State name + (variant + 1); variant is 0-based.
  static std::string TriggerName(EEnemyState state, int variant);
};

}  // namespace game
