/*
 * ReserveKind finds the run's pools and the kind's template, then hands them to ReserveEnemies.
 * That fills the common pool, reads the limb effects off one of the idle copies and passes each
 * effect name to ReserveFX.
 */
#include "game/spawning/PoolHelper.h"

#include "core/pool/ObjectPool.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/AvatarFX.h"
#include "game/spawning/FieldObjectHelper.h"
#include "game/spawning/SpawnWorld.h"

namespace game {

void PoolHelper::ReserveFX(core::ObjectPool* effects, const std::string& effect) {
  if (effect.empty() || !effects || effects->IsFill()) return;
  effects->Reserve(core::TemplateRef(effect), 1);
}

void PoolHelper::ReserveEnemies(core::ObjectPool& common, core::ObjectPool* effects,
                                const core::TemplateRef& templ, int count) {
  // Must come before the search below, which needs an idle copy of this template to read from.
  common.Reserve(templ, count);
  if (!effects) return;
  // The limb set-up is read from an idle copy (its fields are set although it never woke).
  engine::GameObject* sample = nullptr;
  for (engine::GameObject* idle : common.IdleObjects())
    if (idle->name() == templ.name()) sample = idle;
  // Without an idle copy the enemies stay reserved and only the effects are left out.
  if (!sample) return;
  if (AvatarFX* fx = sample->GetComponentInChildren<AvatarFX>(true)) {
    auto both = [&](const PartFX& p) {
      ReserveFX(effects, p.LeftFX);
      ReserveFX(effects, p.PinnedFX);
    };
    both(fx->HeadLimb.BlowPartFX);
    both(fx->BodyLimb.BlowPartFX);
    // Each arm names up to four effects, two per part; empty names are dropped in ReserveFX.
    for (const Limb& arm : fx->Arms) {
      both(arm.LeftPartFX);
      both(arm.BlowPartFX);
    }
  }
}

void PoolHelper::ReserveKind(EFieldObject kind, int count) {
  ISpawnWorld* world = SpawnWorld::Get();
  core::ObjectPool* common = world ? world->CommonPool() : nullptr;
  if (!common) return;
  if (const core::TemplateRef* templ = FieldObjectHelper::Template(kind))
    ReserveEnemies(*common, world->EffectsPool(), *templ, count);
}

}  // namespace game
