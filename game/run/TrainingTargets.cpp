/*
 * Builds a row of walking targets at start and recycles the same objects from then on. A hit that
 * takes the last health starts deadTimer; TrainingZombie::Update runs it down, and once it is
 * negative WantsRespawn lets TrainingTargets::Update move the zombie ahead of the player again.
 * Player::curDistance is the shared reference for walking, passing and respawning.
 */
#include "game/run/TrainingTargets.h"

#include <algorithm>
#include <string>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "game/app/A.h"
#include "game/art/ZombieFigure.h"
#include "game/player/Player.h"
#include "game/run/LevelController.h"

namespace game {

glm::vec3 TrainingZombie::GetFirePoint() const { return transform().position() + glm::vec3(0, 1.35f, 0); }

bool TrainingZombie::WantsRespawn(float playerZ) const {
  // The two cases are a finished fall and a living or falling zombie more than 2 behind the
  // player.
  return (health <= 0 && deadTimer < 0) || transform().position().z < playerZ - 2;
}

void TrainingZombie::OnEnable() {
  // The flag keeps add and remove calls paired, also when no controller existed at enable time.
  if (auto* lc = A::LevelController.Get(); lc && !_registered) {
    lc->OnSpawnZombie(*this);
    _registered = true;
  }
}

void TrainingZombie::OnDisable() {
  if (auto* lc = A::LevelController.Get(); lc && _registered) lc->OnRemoveZombie(*this);
  _registered = false;
}

void TrainingZombie::Update() {
  if (deadTimer >= 0) {
    deadTimer -= engine::Time::deltaTime;
    return;
  }
  if (health <= 0) return;
  glm::vec3 p = transform().position();
  const float stopAt = Player::curDistance() + 3;
  // The max stops the step exactly 3 ahead of the player, and the condition keeps a zombie already
  // nearer from being pushed back.
  if (p.z > stopAt) p.z = std::max(stopAt, p.z - speed * engine::Time::deltaTime);
  transform().SetPosition(p);
}

void TrainingZombie::Respawn(float x, float z) {
  gameObject().BeginNewLife();
  health = startHealth;
  deadTimer = -1;
  transform().SetPosition({x, 0, z});
  transform().SetEulerAngles({0, 180, 0});
}

bool TrainingZombie::Damage(float d) {
  // A further hit on a fallen zombie reports it dead without counting the kill, restarting the
  // timer or notifying the controller again.
  if (health <= 0) return true;
  health -= d;
  if (health > 0) return false;
  ++kills;
  deadTimer = 1.5f;
  transform().SetEulerAngles({-80, 180, 0});
  if (auto* lc = A::LevelController.Get()) lc->OnZombieDeath(*this);
  return true;
}

void TrainingTargets::Start() {
  const glm::vec4 shirts[] = {{0.35f, 0.3f, 0.45f, 1}, {0.55f, 0.25f, 0.2f, 1}, {0.3f, 0.4f, 0.3f, 1}};
  const float playerZ = Player::curDistance();
  for (int i = 0; i < count; ++i) {
    auto* go = engine::GameObject::Create("TrainingZombie" + std::to_string(i), gameObject().scene());
    go->transform().SetParent(&transform(), false);
    engine::MeshBuilders::FigureStyle style = ZombieStyle();
    style.shirt = shirts[i % 3];
    BuildZombie(*go, style);
    go->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 3.6f, 0.8f});
    auto* z = go->AddComponent<TrainingZombie>();
    // The factors cycle through 0.8, 1.05 and 1.3, so a base speed of 0.8 gives 0.64, 0.84 and
    // 1.04.
    z->speed = speed * (0.8f + 0.25f * static_cast<float>(i % 3));
    z->Respawn(engine::Random::Range(-halfWidth, halfWidth),
               playerZ + firstAhead + spacing * static_cast<float>(i));
    _zombies.emplace_back(z);
    objects.push_back(z);
  }
}

void TrainingTargets::Update() {
  const float playerZ = Player::curDistance();
  for (auto& h : _zombies) {
    TrainingZombie* z = h.Get();
    if (z && z->WantsRespawn(playerZ)) {
      z->Respawn(engine::Random::Range(-halfWidth, halfWidth),
                 playerZ + respawnAhead + engine::Random::Range(0.0f, 10.0f));
    }
  }
}

}  // namespace game
