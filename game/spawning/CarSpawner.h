#pragma once
// Places the mission's fixed objects when the run starts and, in run-to-car missions, the car in the
// first block placed after the run has covered the task's metres (under the block's "SpawnRoot_5"),
// then announces EventReachCar once the player is within 10 m of it. A component of the run scene.
#include <string>

#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace game {

class CarSpawner final : public engine::Component {
 public:
  std::string CarTemplate = "Vehicles/Car";  // template of the car

  static void Describe(engine::meta::Members<CarSpawner>& m) {
    m.Field("CarTemplate", &CarSpawner::CarTemplate);
  }
  static void Register();

  // A block was placed (the level spawner's signal): the car goes into it when its time has come.
  void OnBlockSpawned(engine::GameObject& block);
  bool CarSpawn() const { return _carSpawn; }
  bool Spawned() const { return _spawned; }
  bool Ended() const { return _ended; }
  int NeededN() const { return _neededN; }
  int RealN() const { return _realN; }
  engine::GameObject* Car() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "CarSpawner"; }

 private:
  bool _carSpawn = false;
  int _neededN = 0;
  bool _spawned = false;
  int _realN = 0;
  bool _ended = false;
  int _listener = 0;
  engine::Handle<engine::GameObject> _car;
};

}  // namespace game
