/*
 * Sorts a sector's blocks by role and chains them into a plan where a block's entry must be at
 * least as wide as the last placed exit. Init resolves the blocks and fills the whole queue at
 * once: start, middle ones, end. GetNextBlock then hands the entries out in that order. The
 * running width and the previous choice pass from pick to pick, so each draw narrows the next.
 */
#include "game/run/Sector.h"

#include <algorithm>

#include "core/jet/InvariantText.h"
#include "core/timing/Rnd.h"
#include "engine/base/Log.h"

namespace game {

void Sector::GetSortedBlocks(const BlockResolver& resolve, std::vector<const BlockInfo*>* startBlocks,
                             std::vector<const BlockInfo*>* middleBlocks,
                             std::vector<const BlockInfo*>* endBlocks) const {
  // A block with several roles lands in several lists, and a path listed twice is appended twice,
  // giving it two entries in the draw.
  for (const auto& path : blocks) {
    const BlockInfo& b = resolve(path);
    if (startBlocks && b.isStartBlock) startBlocks->push_back(&b);
    if (middleBlocks && b.isMiddleBlock) middleBlocks->push_back(&b);
    if (endBlocks && b.isEndBlock) endBlocks->push_back(&b);
  }
}

int Sector::CheckBlocks(const std::vector<const BlockInfo*>& exitBlocks,
                        const std::vector<const BlockInfo*>& enterBlocks, const std::string& context,
                        bool log) {
  int errors = 0;
  for (const BlockInfo* exit : exitBlocks) {
    // With no entry blocks any_of is false, so every exit block then counts as an error.
    bool fits = std::any_of(enterBlocks.begin(), enterBlocks.end(),
                            [&](const BlockInfo* enter) { return exit->CanConnectTo(*enter); });
    if (fits) continue;
    ++errors;
    if (log)
      engine::Log::Warning("Block " + exit->name + " cannot connect to next blocks. Context:" + context);
  }
  return errors;
}

int Sector::Check(const BlockResolver& resolve) const {
  engine::Log::Info("Checking Sector: " + name);
  std::vector<const BlockInfo*> start, middle, end;
  GetSortedBlocks(resolve, &start, &middle, &end);
  int errors = CheckBlocks(start, middle, "start blocks to middle blocks", true);
  errors += CheckBlocks(middle, end, "middle blocks to end blocks", true);
  if (errors == 0)
    engine::Log::Info("Sector: " + name + " Ok.");
  else
    engine::Log::Warning("Sector: " + name + " have " + std::to_string(errors) + " errors");
  return errors;
}

void SectorInstance::Init(const Sector& s, float lastExitWidth, engine::RandomGenerator& rnd,
                          const BlockResolver& resolve) {
  // Only the addresses of the sector and the generator are kept, so both must outlive the plan.
  sector = &s;
  _rnd = &rnd;
  _resolve = resolve;
  InitBlocks(lastExitWidth);
}

void SectorInstance::InitBlocks(float lastExitWidth) {
  std::vector<const BlockInfo*> start, middle, end;
  sector->GetSortedBlocks(_resolve, &start, &middle, &end);
  blocksQueue.clear();
  curBlockIndex = 0;
  // A block that does not fit leaves an empty entry; the widths go on from the last one that did.
  float width = lastExitWidth;
  auto add = [&](const std::vector<const BlockInfo*>& list) {
    const BlockInfo* b = GetAttachedBlock(list, width);
    const float exit = AddBlock(b);
    // Taking over the 0 that AddBlock returns for an empty entry would let blocks too narrow for
    // the real exit fit next.
    if (b) width = exit;
  };
  add(start);
  // The number of middle blocks comes from the shared generator, not the street's seeded one.
  const int n = static_cast<int>(core::Rnd::Next(sector->middleBlocksRange.x, sector->middleBlocksRange.y));
  for (int i = 0; i < n; ++i) add(middle);
  add(end);
}

const BlockInfo* SectorInstance::GetAttachedBlock(const std::vector<const BlockInfo*>& list,
                                                  float lastExitWidth) {
  tempList.clear();
  for (const BlockInfo* b : list)
    if (b->entryWidth >= lastExitWidth) tempList.push_back(b);
  const BlockInfo* fallback = nullptr;
  // For an exit width of 2 and entries of 1, 2 and 3, the 2 and the 3 remain. If the 3 was the
  // previous choice, it is taken out and the 2 is drawn; it comes back only when nothing else is
  // left.
  if (auto it = std::find(tempList.begin(), tempList.end(), prevBlock); it != tempList.end()) {
    fallback = *it;
    tempList.erase(it);
  }
  const BlockInfo* result = fallback;
  if (!tempList.empty())
    result = tempList[static_cast<size_t>(_rnd->Range(0, static_cast<int>(tempList.size())))];
  prevBlock = result;
  if (!result)
    engine::Log::Error("Not found valid Block to attach exitWidth: " + core::InvariantFloat(lastExitWidth) +
                       " (sector " + (sector ? sector->name : std::string()) + ")");
  return result;
}

float SectorInstance::AddBlock(const BlockInfo* block) {
  blocksQueue.push_back(block);
  return block ? block->exitWidth : 0.0f;
}

const BlockInfo* SectorInstance::GetNextBlock() {
  // An empty entry inside the queue also comes back as null, so IsNoBlocks, not a null result,
  // tells that the plan is used up.
  if (IsNoBlocks()) return nullptr;
  return blocksQueue[static_cast<size_t>(curBlockIndex++)];
}

float SectorInstance::GetExitWidth() const {
  // Searches from the back past empty entries to the last block that fitted.
  for (auto it = blocksQueue.rbegin(); it != blocksQueue.rend(); ++it)
    if (*it) return (*it)->exitWidth;
  return 0.0f;
}

}  // namespace game
