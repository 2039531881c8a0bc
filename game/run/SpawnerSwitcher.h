#pragma once
// Puts the mission's enemy spawner ("Spawners/" + name) into the run scene under itself.
#include <functional>
#include <string>
#include <vector>

#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/books/MissionParamsHolder.h"

namespace game {

class SpawnerSwitcher final : public engine::Component {
 public:
  bool OverrideSpawner = false;
  std::string OverrideSpawnerTo;

  // Adds the scripted-wave provider to a spawner; installed by the spawning code.
  static inline std::function<void(engine::GameObject& spawner, const std::vector<MobWave>& waves)>
      AddScenarioSpawner;

  // The spawner's name: the override, else the mission's, "Empty" when that is empty.
  std::string SpawnerName() const;
  // Creates the spawner (called by the level spawner).
  void Init();
  engine::GameObject* Spawner() const { return _spawner.Get(); }

  static void Describe(engine::meta::Members<SpawnerSwitcher>& m) {
    m.Field("OverrideSpawner", &SpawnerSwitcher::OverrideSpawner);
    m.Field("OverrideSpawnerTo", &SpawnerSwitcher::OverrideSpawnerTo);
  }

 private:
  engine::Handle<engine::GameObject> _spawner;
};

}  // namespace game
