/*
 * Retires a level block once the player is more than one block length beyond it, through the pool
 * if there is one, otherwise by deactivating it.
 */
#include "game/run/Block.h"

#include "core/pool/ObjectPool.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/app/A.h"
#include "game/player/Player.h"
#include "game/run/LevelDatas.h"
#include "game/run/LevelSpawner.h"

namespace game {

bool Block::IsPassed(float playerZ, float blockZ) { return playerZ - blockZ > LevelDatas::BLOCK_LENGTH; }

void Block::Update() {
  if (index < 0 || !Player::PlayerTransform()) return;
  if (!IsPassed(Player::curDistance(), transform().position().z)) return;
  engine::Log::Debug("Block " + gameObject().name() + " #" + std::to_string(index) + " back to the pool");
  if (auto* pool = A::BlockPool.Get())
    pool->ToPool(&gameObject());
  else
    gameObject().SetActive(false);
}

void Block::OnDisable() {
  if (index >= 0) LevelSpawner::OnBlockRemoved(*this);
  // A negative index marks a block out of use: Update skips it and another disable reports
  // nothing.
  index = -1;
}

}  // namespace game
