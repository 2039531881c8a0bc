#pragma once
// Names of groups of bus events.
#include <string_view>

namespace core {

struct Buses {
  // The events of a run (weapons, enemies, the player, spawners and the screens of the run).
  static constexpr std::string_view Run = "Run";
};

}  // namespace core
