#pragma once
// What the level spawner asks of the spawn managers of the mission's spawner.
namespace game {

class ISpawnManager {
 public:
  virtual ~ISpawnManager() = default;
  // Called once when the street starts; `blocks` is how many blocks ahead the first half block lies.
  virtual void Init(float blocks) = 0;
};

}  // namespace game
