#pragma once
// What the run gives its spawners: the street's block ranges, the player's progress, the pools, the
// mission's fixed objects and the run controller's wake-up call. The run scene installs one while it is
// loaded (SpawnWorld::Set); tests install a fake. Outside a run there is none and spawners stay idle.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/data/EFieldObject.h"

namespace core {
class ObjectPool;
}
namespace engine {
class GameObject;
}

namespace game {

// One fixed object of a mission: a template placed at a position without rotation.
struct MissionSpawnObject {
  std::string Template;
  glm::vec3 Coord{0.0f};
};

class ISpawnWorld {
 public:
  using BlockListener = std::function<void(engine::GameObject& block)>;

  virtual ~ISpawnWorld() = default;
  // The X range (low, high) of block `block` and the Z range (near, far) of its front or back half.
  virtual glm::vec2 GetBlockXRange(int block) = 0;
  virtual glm::vec2 GetBlockZRange(int block, bool isFront) = 0;
  // The player's Z and the run's metres.
  virtual float PlayerZ() = 0;
  virtual float RunMeters() = 0;
  // Asks the run controller to wake every zombie.
  virtual void WakeUpAllZombies() = 0;
  // The kind a bestiary run adds to every half block.
  virtual std::optional<EFieldObject> TrainingEnemy() = 0;
  // The common pool (enemies and objects) and the effects pool; null when the run has none.
  virtual core::ObjectPool* CommonPool() = 0;
  virtual core::ObjectPool* EffectsPool() = 0;
  // Whether the player's record of met objects holds `kind` (the new-meeting screen records a kind
  // when it introduces it).
  virtual bool IsMet(EFieldObject kind) = 0;
  // The metres of the run-to-car task when the mission's main task is one; none otherwise.
  virtual std::optional<float> CarDistance() = 0;
  // The mission's fixed objects.
  virtual std::vector<MissionSpawnObject> MissionSpawnObjects() = 0;
  // Calls `listener` for every block the level spawner places until removed; returns its id.
  virtual int AddBlockSpawnedListener(BlockListener listener) = 0;
  virtual void RemoveBlockSpawnedListener(int id) = 0;

  // Whether nothing on a layer outside `ignoreMask` overlaps the box (the physics world, triggers
  // included).
  virtual bool IsSpotFree(const glm::vec3& center, const glm::vec3& halfExtents, unsigned ignoreMask);
};

class SpawnWorld {
 public:
  // The installed world, or null outside a run.
  static ISpawnWorld* Get() { return _current; }
  // Installs `world` (not owned; null uninstalls). The run scene calls it when it starts and ends.
  static void Set(ISpawnWorld* world) { _current = world; }

 private:
  static inline ISpawnWorld* _current = nullptr;
};

}  // namespace game
