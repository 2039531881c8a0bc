#pragma once
// A source of spawn orders for a spawn manager: a component on the manager's own object.
#include <vector>

#include "game/spawning/SpawnToZone.h"

namespace game {

class ISpawnProvider {
 public:
  virtual ~ISpawnProvider() = default;
  // The orders for the half block at `playerDistance` metres along the street (block index × 38, plus
  // 19 for a back half, plus the manager's random curve shift).
  virtual std::vector<SpawnToZone> GetSpawnZone(float playerDistance) = 0;
  // Whether the manager asks this provider (its component is enabled).
  virtual bool ProviderEnabled() const = 0;
  // Whether the manager shifts this provider's distances by its random metre offset (scripted waves are
  // placed by their half-block index alone).
  virtual bool UsesCurveOffset() const { return true; }
};

}  // namespace game
