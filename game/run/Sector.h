#pragma once
// A sector of the street: one start block, one or more middle blocks and one end block, drawn
// from its block list; and the plan of the sector being played (SectorInstance).
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/Random.h"
#include "engine/meta/GlmMeta.h"
#include "engine/meta/Members.h"
#include "game/run/Block.h"

namespace game {

// Answers the planning data of a block template by its path (throws when it is missing).
using BlockResolver = std::function<const BlockInfo&(const std::string& path)>;

struct Sector {
  std::string name;
  std::vector<std::string> blocks;  // block template paths
  glm::vec2 middleBlocksRange{1.0f, 3.0f};

  // Appends every block to each given list whose role it has (null lists are skipped).
  void GetSortedBlocks(const BlockResolver& resolve, std::vector<const BlockInfo*>* startBlocks,
                       std::vector<const BlockInfo*>* middleBlocks,
                       std::vector<const BlockInfo*>* endBlocks) const;
  // Designer check: start blocks against middle blocks, middle against end; logs and returns the
  // number of errors.
  int Check(const BlockResolver& resolve) const;
  // Warns for every exit block that fits no entry block; returns how many.
  static int CheckBlocks(const std::vector<const BlockInfo*>& exitBlocks,
                         const std::vector<const BlockInfo*>& enterBlocks, const std::string& context,
                         bool log);

  static void Describe(engine::meta::Members<Sector>& m) {
    m.Field("name", &Sector::name);
    m.Field("blocks", &Sector::blocks);
    m.Field("middleBlocksRange", &Sector::middleBlocksRange);
  }
};

class SectorInstance {
 public:
  std::vector<const BlockInfo*> blocksQueue;
  int curBlockIndex = 0;
  const BlockInfo* prevBlock = nullptr;  // kept across sectors
  const Sector* sector = nullptr;

  void Init(const Sector& s, float lastExitWidth, engine::RandomGenerator& rnd, const BlockResolver& resolve);
  void InitBlocks(float lastExitWidth);
  // A block of `list` whose entry fits `lastExitWidth`, other than the previous choice when another
  // fits; null (logged) when none fits.
  const BlockInfo* GetAttachedBlock(const std::vector<const BlockInfo*>& list, float lastExitWidth);
  float AddBlock(const BlockInfo* block);
  const BlockInfo* GetNextBlock();
  bool IsNoBlocks() const { return curBlockIndex >= static_cast<int>(blocksQueue.size()); }
  float GetExitWidth() const;

 private:
  engine::RandomGenerator* _rnd = nullptr;
  BlockResolver _resolve;
  std::vector<const BlockInfo*> tempList;
};

}  // namespace game
