/*
 * Settles on a spawner name, instantiates that template under this object and, for a mission with
 * built-in waves, passes the new spawner to the scripted-wave hook.
 */
#include "game/run/SpawnerSwitcher.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/app/Global.h"

namespace game {

std::string SpawnerSwitcher::SpawnerName() const {
  // The override wins even when its name is empty, which gives "Empty" and not the mission's
  // spawner.
  std::string name = OverrideSpawner
                         ? OverrideSpawnerTo
                         : (Global::HasCurrentMission() ? Global::CurrentMission().Mission.Spawner : "");
  return name.empty() ? "Empty" : name;
}

void SpawnerSwitcher::Init() {
  const std::string name = SpawnerName();
  engine::GameObject* go = engine::Templates::Instantiate("Spawners/" + name, &transform());
  if (!go) return;  // the loader logged the missing template
  go->transform().SetLocalPosition(glm::vec3(0.0f));
  go->SetActive(true);
  _spawner = go;
  engine::Log::Debug("Spawner " + name + " created");
  if (Global::HasCurrentMission()) {
    const auto& waves = Global::CurrentMission().BuiltInWaves;
    // Calling the hook before it is installed would throw, as an empty std::function does.
    if (!waves.empty() && AddScenarioSpawner) AddScenarioSpawner(*go, waves);
  }
}

}  // namespace game
