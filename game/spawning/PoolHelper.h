#pragma once
// Fills the pools before they are needed: an enemy template and the effects of its limbs.
#include "core/pool/TemplateRef.h"
#include "game/data/EFieldObject.h"

namespace core {
class ObjectPool;
}

namespace game {

class PoolHelper {
 public:
  // Reserves `count` copies of `templ` in `common`; then, when the template has limbs (AvatarFX), one copy
  // of each limb effect in `effects`: the head's blow part (flying part, then splash), the body's, and
  // for each arm its torn-off part and its blow part (each flying part, then splash).
  static void ReserveEnemies(core::ObjectPool& common, core::ObjectPool* effects,
                             const core::TemplateRef& templ, int count);
  // One copy of `effect` in `effects` when given and the pool is not full.
  static void ReserveFX(core::ObjectPool* effects, const std::string& effect);
  // ReserveEnemies for the template of `kind` in the run's pools (nothing outside a run).
  static void ReserveKind(EFieldObject kind, int count);
};

}  // namespace game
