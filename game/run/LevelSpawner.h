#pragma once
// Builds the street ahead of the player: plans sectors of fitting blocks with the street's seeded
// generator, places a block from the block pool whenever the player reaches the next trigger (at
// most one per frame) and keeps the widths of the placed blocks for the spawners. One template per
// environment ("LevelSpawners/" + environment name).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/Random.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"
#include "game/run/Block.h"
#include "game/run/Sector.h"

namespace engine {
class GameObject;
}

namespace game {

struct LevelParams {
  int firstBlockIndex = 2;  // the first generated block stands at firstBlockIndex x 38
  float GetBlockPos(int blockIndex) const;
  static void Describe(engine::meta::Members<LevelParams>& m) {
    m.Field("firstBlockIndex", &LevelParams::firstBlockIndex);
  }
};

struct BlockFieldInfo {
  float width = 0;
  float x = 0;
};

class LevelSpawner final : public engine::Component {
 public:
  // Raised after every placed block with its object.
  static inline engine::UiEvent<engine::GameObject&> BlockSpawned;

  // Template fields.
  std::vector<Sector> sectors;
  float firstEntryWidth = 1;
  LevelParams levelParams;

  // Prepares the generator (the mission's seed when positive), places the first block, starts the
  // spawner switcher and the spawn managers. Called once by the environment switcher.
  void Init(float fog);
  // The trigger factor of a fog end: clamp(fog / -38 - 0.05, -0.9, -0.4).
  static float TriggerFactor(float fog);

  glm::vec2 GetBlockXRange(int blockIndex) const;
  glm::vec2 GetBlockZRange(int blockIndex, bool isFront) const;
  static void OnBlockRemoved(const Block& block);

  // Designer checks; they log, change nothing and return the number of errors.
  int CheckSectors();
  int CheckOneSector(const Sector& sector);
  int GetConnectinErrors(const Sector& a, const Sector& b);

  // The planning data of a block template, read once from an instance that then waits in the block pool.
  const BlockInfo& Info(const std::string& path);
  BlockResolver Resolver();

  // Placed so far, the next trigger, the placed widths, the plan (diagnostics, tests).
  int NextBlockIndex() const { return nextBlockIndex; }
  float NextBlockSpawnTriggerPos() const { return nextBlockSpawnTriggerPos; }
  const std::map<int, BlockFieldInfo>& BlocksWidths() const { return blocksWidths; }
  const SectorInstance& Plan() const { return sectorInstance; }
  // The template names of every block placed, in order (tests, the determinism check).
  const std::vector<std::string>& PlacedNames() const { return _placed; }
  const Sector* CurrentSector() const { return _sector; }
  // The generator of the street (tests).
  static engine::RandomGenerator& Rnd() { return _rnd; }

  void Update() override;
  void OnDestroy() override;

  static void Describe(engine::meta::Members<LevelSpawner>& m) {
    m.Field("sectors", &LevelSpawner::sectors);
    m.Field("firstEntryWidth", &LevelSpawner::firstEntryWidth);
    m.Field("levelParams", &LevelSpawner::levelParams);
  }

 private:
  const Sector* GetNextSector(const Sector* prev);
  void PlanNextSector();
  void PlaceBlock();

  static inline engine::RandomGenerator _rnd{1u};
  static inline LevelSpawner* _active = nullptr;
  const BlockInfo* _lastBlock = nullptr;
  std::map<int, BlockFieldInfo> blocksWidths;
  float lastExitWidth = 1;
  int nextBlockIndex = 0;
  float nextBlockSpawnTriggerPos = 0;
  SectorInstance sectorInstance;
  const Sector* _sector = nullptr;
  std::map<std::string, std::unique_ptr<BlockInfo>> _infos;
  std::vector<std::string> _placed;
  bool _inited = false;
  bool _reportedEmpty = false;
};

}  // namespace game
