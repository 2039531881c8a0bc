#pragma once
#include <concepts>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/bus/IGlobalEvent.h"

namespace game {

// One spawn order of the spawn managers (what to spawn, where, how many); defined with them.
struct SpawnToZone;

// An enemy feature asks for objects (served by the general spawn manager on the next half block). Whoever
// builds or reads the list needs the full SpawnToZone.
class EventSpawnRequest : public core::IGlobalEvent {
 public:
  EventSpawnRequest() = default;
  // A template only so that this header compiles without the full SpawnToZone; takes the list of orders.
  template <class List = std::vector<SpawnToZone>>
  requires std::same_as<std::remove_cvref_t<List>, std::vector<SpawnToZone>>
  explicit EventSpawnRequest(List&& request) : _spawnRequest(std::forward<List>(request)) {}
  const std::vector<SpawnToZone>& SpawnRequest() const { return _spawnRequest; }
  std::string ToString() const { return "Called"; }

 private:
  std::vector<SpawnToZone> _spawnRequest;
};

}  // namespace game
