/*
 * Every update either counts one frame down or, at zero, tests the range and removes the object.
 */
#include "game/run/DistanceKiller.h"

#include "core/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/app/A.h"
#include "game/player/Player.h"

namespace game {

bool DistanceKiller::OutOfRange(float playerZ) const {
  // Positive once the player is past: with the default limits and playerZ 50, objects below 49 or
  // above 150 go.
  const float d = playerZ - transform().position().z;
  return d > distance || -d > DistanceAhead;
}

void DistanceKiller::Update() {
  if (_frames > 0) {
    --_frames;
    return;
  }
  _frames = 20;
  auto* player = A::Player.Get();
  if (!player || !OutOfRange(player->transform().position().z)) return;
  auto* pool = A::CommonPool.Get();
  if (returnToPool && pool)
    pool->ToPool(&gameObject());
  else
    engine::Destroy(&gameObject());
}

}  // namespace game
