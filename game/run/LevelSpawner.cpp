/*
 * Lays the street one block at a time ahead of the player. Init seeds the random source, plans a
 * sector and places the first block; Update then places another whenever the player's distance
 * reaches the trigger, and plans a new sector as soon as the current one runs out. The exit width
 * of one sector is handed to the planning of the next, so their blocks can join. The Check
 * functions run the same block data through pairwise connection tests without placing anything.
 */
#include "game/run/LevelSpawner.h"

#include <algorithm>
#include <stdexcept>

#include "core/pool/ObjectPool.h"
#include "core/timing/Rnd.h"
#include "core/utils/Extensions.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/player/Player.h"
#include "game/run/ISpawnManager.h"
#include "game/run/LevelDatas.h"
#include "game/run/SpawnerSwitcher.h"

namespace game {

namespace {
constexpr float kL = LevelDatas::BLOCK_LENGTH;
}

float LevelParams::GetBlockPos(int blockIndex) const {
  return static_cast<float>(blockIndex + firstBlockIndex) * kL;
}

// A fog of 20 gives -0.53 - 0.05 = -0.58; from about 32 upwards the result stays at -0.9, and
// below about 13 at -0.4.
float LevelSpawner::TriggerFactor(float fog) { return std::clamp(fog / -kL - 0.05f, -0.9f, -0.4f); }

// The first request for a path builds one instance, copies its values and hands it to the pool;
// later ones read the cache. A failing path throws before it is cached. Records are held by
// pointer, so references to them stay valid as the map grows.
const BlockInfo& LevelSpawner::Info(const std::string& path) {
  auto it = _infos.find(path);
  if (it != _infos.end()) return *it->second;
  auto info = std::make_unique<BlockInfo>();
  info->path = path;
  info->templ = core::TemplateRef(path);
  info->name = info->templ.name();
  engine::GameObject* go = info->templ.Create();
  if (!go) throw std::runtime_error("Block template \"" + path + "\" is missing");
  Block* b = go->GetComponent<Block>();
  if (!b) {
    engine::Destroy(go);
    throw std::runtime_error("Block template \"" + path + "\" has no Block component");
  }
  info->entryWidth = b->entryWidth;
  info->exitWidth = b->exitWidth;
  info->width = b->width;
  info->isStartBlock = b->isStartBlock;
  info->isMiddleBlock = b->isMiddleBlock;
  info->isEndBlock = b->isEndBlock;
  info->carSpot = core::FindChildWithName(*go, "SpawnRoot_5") != nullptr;
  if (auto* pool = A::BlockPool.Get())
    pool->ToPool(go);
  else
    engine::Destroy(go);
  return *(_infos[path] = std::move(info));
}

BlockResolver LevelSpawner::Resolver() {
  return [this](const std::string& path) -> const BlockInfo& { return Info(path); };
}

void LevelSpawner::Init(float fog) {
  _active = this;
  const int seed = Global::HasCurrentMission() ? Global::CurrentMission().Mission.RandomSeed : 0;
  // A positive mission seed makes the same street come out each time; otherwise the clock decides.
  _rnd.Seed(seed > 0 ? static_cast<uint32_t>(seed) : engine::Random::ClockSeed());
  lastExitWidth = firstEntryWidth;
  const float c = TriggerFactor(fog);
  // PlaceBlock adds a block length before placing. For a fog of 60 this is -34.2, so after the
  // first block the trigger stands at 3.8, then at 41.8.
  nextBlockSpawnTriggerPos = c * kL;
  _inited = true;
  if (sectors.empty()) {
    engine::Log::Error("Level spawner " + gameObject().name() + " has no sectors");
  } else {
    PlanNextSector();
    PlaceBlock();
  }
  // Runs after the first block is placed, so the street already exists for the spawners.
  if (auto* sw = A::SpawnerSwitcher.Get()) sw->Init();
  if (auto* scene = engine::SceneManager::ActiveScene())
    for (auto* comp : scene->FindObjectsOfType<engine::Component>())
      if (auto* m = dynamic_cast<ISpawnManager*>(comp)) m->Init(c + 0.6f);
}

// Never repeats the previous sector unless it is the only one. Sectors are told apart by address,
// so the list must not be changed during a run, and it must not be empty.
const Sector* LevelSpawner::GetNextSector(const Sector* prev) {
  if (sectors.size() == 1) return &sectors.front();
  std::vector<const Sector*> copy;
  for (const auto& s : sectors)
    if (&s != prev) copy.push_back(&s);
  return copy[static_cast<size_t>(_rnd.Range(0, static_cast<int>(copy.size())))];
}

void LevelSpawner::PlanNextSector() {
  _sector = GetNextSector(_sector);
  sectorInstance.Init(*_sector, lastExitWidth, _rnd, Resolver());
}

void LevelSpawner::PlaceBlock() {
  // Advances even if no block can be placed, so a failure is retried one block length later and
  // not on every frame.
  nextBlockSpawnTriggerPos += kL;
  const BlockInfo* info = sectorInstance.GetNextBlock();
  if (!info) {
    if (!_reportedEmpty)
      engine::Log::Error("Sector " + (_sector ? _sector->name : std::string()) +
                         " planned no block that fits; the previous block is placed again");
    _reportedEmpty = true;
    // Still null if no block has been placed yet, and then nothing is put down.
    info = _lastBlock;
    if (!info) return;
  }
  engine::GameObject* go = nullptr;
  if (auto* pool = A::BlockPool.Get())
    go = pool->Get(info->templ);
  else
    go = info->templ.Create();
  if (!go) return;
  go->transform().SetParent(&transform(), false);
  go->transform().SetPosition(glm::vec3(0.0f, 0.0f, levelParams.GetBlockPos(nextBlockIndex)));
  // Listeners get the block already parented and in position; its index and width entry are
  // written afterwards.
  BlockSpawned.Invoke(*go);
  if (auto* b = go->GetComponent<Block>()) {
    b->index = nextBlockIndex;
    blocksWidths[nextBlockIndex] = BlockFieldInfo{b->width, 0.0f};
  }
  engine::Log::Debug("Block " + info->name + " #" + std::to_string(nextBlockIndex) + " placed at z " +
                     std::to_string(static_cast<int>(levelParams.GetBlockPos(nextBlockIndex))));
  _placed.push_back(info->name);
  _lastBlock = info;
  ++nextBlockIndex;
}

void LevelSpawner::Update() {
  if (!_inited || !_sector || !Player::PlayerTransform()) return;
  if (Player::curDistance() >= nextBlockSpawnTriggerPos) PlaceBlock();
  // Replanning at once keeps a block ready for the next trigger.
  if (sectorInstance.IsNoBlocks()) {
    lastExitWidth = sectorInstance.GetExitWidth();
    PlanNextSector();
  }
}

void LevelSpawner::OnDestroy() {
  // A newer spawner may already have taken the static pointer, which must then be left alone.
  if (_active == this) _active = nullptr;
}

glm::vec2 LevelSpawner::GetBlockXRange(int blockIndex) const {
  auto it = blocksWidths.find(blockIndex);
  if (it == blocksWidths.end()) {
    engine::Log::Error("Not found Width for Block index: " + std::to_string(blockIndex));
    return {-1.0f, 1.0f};
  }
  // A width of 20 is cut to 15, giving -7.5 to 7.5 around x = 0.
  const float w = std::clamp(it->second.width, 0.0f, 15.0f);
  return {it->second.x - w / 2, it->second.x + w / 2};
}

glm::vec2 LevelSpawner::GetBlockZRange(int blockIndex, bool isFront) const {
  const float a = static_cast<float>(blockIndex + levelParams.firstBlockIndex) * kL;
  // For the block starting at 0 the front half is 2 to 19 and the back half 21 to 38, which leaves
  // two metres free before each.
  return isFront ? glm::vec2(a + 2, a + 19) : glm::vec2(a + 21, a + 38);
}

void LevelSpawner::OnBlockRemoved(const Block& block) {
  if (_active) _active->blocksWidths.erase(block.index);
}

int LevelSpawner::CheckOneSector(const Sector& sector) { return sector.Check(Resolver()); }

int LevelSpawner::GetConnectinErrors(const Sector& a, const Sector& b) {
  std::vector<const BlockInfo*> ends, starts;
  a.GetSortedBlocks(Resolver(), nullptr, nullptr, &ends);
  b.GetSortedBlocks(Resolver(), &starts, nullptr, nullptr);
  const std::string context = "connection Sector: " + a.name + " to Sector " + b.name;
  const int errors = Sector::CheckBlocks(ends, starts, context, true);
  if (errors > 0) engine::Log::Warning("Cannot connect Sector: " + a.name + " to Sector " + b.name);
  return errors;
}

int LevelSpawner::CheckSectors() {
  engine::Log::Info("Checking Sectors...");
  int total = 0;
  // Ordered pairs, each sector with itself included: three sectors give nine checks, since A to B
  // says nothing about B to A.
  for (const auto& a : sectors)
    for (const auto& b : sectors) total += GetConnectinErrors(a, b);
  if (total == 0)
    engine::Log::Info("Spawn sectors Ok.");
  else
    engine::Log::Error("Found " + std::to_string(total) + " errors. Please, fix!");
  return total;
}

}  // namespace game
