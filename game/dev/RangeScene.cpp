/*
 * Builds a dark test street and runs the weapons on it without input. BuildRange clears the shared
 * counters, sets fog and light, lays two street blocks and hangs the weapon rig under the camera,
 * which is itself under the player. RangeDriver then attacks each frame while a PlayerAttack
 * exists and prints the counters at quit. Targets reach the player's targeting through the static
 * function PlayerTargeting::FieldObjects, which the builder installs and the driver clears.
 */
#include "game/dev/RangeScene.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/art/StreetBlock.h"
#include "game/art/ZombieFigure.h"
#include "game/player/AimToTarget.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerTargeting.h"
#include "game/player/WeaponSpawner.h"
#include "game/run/TrainingTargets.h"

namespace game {

namespace {

using engine::GameObject;

// Holds fire every frame, switches weapons every few seconds, prints the summary at quit.
class RangeDriver final : public engine::Component {
 public:
  float switchEvery = 6;
  // An absolute level time, not a countdown: changing switchEvery alone leaves the first switch at
  // 6 s.
  float _nextSwitch = 6;
  void Update() override {
    PlayerAttack* attack = PlayerAttack::Instance();
    if (!attack) return;
    attack->Attack();
    if (engine::Time::timeSinceLevelLoad > _nextSwitch) {
      // Stepping from the planned time instead of the current one keeps the switches at 6, 12, 18
      // s without drift, with at most one switch a frame.
      _nextSwitch += switchEvery;
      attack->SwitchWeapon();
    }
  }
  void OnApplicationQuit() override {
    std::printf(
        "{\"scene\":\"Range\",\"frames\":%lld,\"seconds\":%.2f,\"shots\":%lld,\"hits\":%lld,\"kills\":%d}\n",
        static_cast<long long>(engine::Time::frameCount), engine::Time::timeSinceLevelLoad,
        Weapon::shotsFired, Weapon::hitsLanded, TrainingZombie::kills);
    std::fflush(stdout);
  }
  // The function is static and would outlive the scene, so it goes away with the driver.
  void OnDestroy() override { PlayerTargeting::FieldObjects = nullptr; }
};

void BuildRange(engine::Scene& scene) {
  TrainingZombie::kills = 0;
  // These counters are static too and keep their values across scene loads, so each build starts
  // them from zero.
  Weapon::shotsFired = Weapon::hitsLanded = 0;
  scene.clearColor = {0.05f, 0.06f, 0.09f, 1.0f};
  engine::RenderSettings::fog = true;
  engine::RenderSettings::fogColor = {0.05f, 0.06f, 0.09f, 1.0f};
  engine::RenderSettings::fogStartDistance = 6.0f;
  engine::RenderSettings::fogEndDistance = 45.0f;
  engine::RenderSettings::ambientLight = {0.3f, 0.32f, 0.4f, 1.0f};

  auto* moon = GameObject::Create("Moon", &scene);
  auto* light = moon->AddComponent<engine::Light>();
  light->color = {0.6f, 0.7f, 1.0f, 1};
  light->intensity = 0.6f;
  moon->transform().SetEulerAngles({45, 20, 0});
  for (int i = 0; i < 3; ++i) {
    auto* lamp = GameObject::Create("Lamp" + std::to_string(i), &scene);
    // Lamps alternate sides 12 m apart: x -4, 4, -4 at z 6, 18, 30.
    lamp->transform().SetPosition({i % 2 ? 4.0f : -4.0f, 4.5f, 6.0f + 12.0f * i});
    auto* l = lamp->AddComponent<engine::Light>();
    l->type = engine::LightType::Point;
    l->color = {1.0f, 0.8f, 0.5f, 1};
    l->intensity = 2.2f;
    l->range = 12;
  }
  for (int b = 0; b < 2; ++b) {
    auto* block = GameObject::Create("Block" + std::to_string(b), &scene);
    // The step of 38 matches the size passed below, which puts the blocks at z -4 and 34; their
    // seeds are 21 and 22.
    block->transform().SetPosition({0, 0, b * 38.0f - 4.0f});
    BuildStreetBlock(*block, 38.0f, 10.0f, 21u + b);
  }

  auto* driverGo = GameObject::Create("Range", &scene);
  driverGo->AddComponent<RangeDriver>();
  auto* targets = GameObject::Create("Targets", &scene)->AddComponent<TrainingTargets>();
  targets->count = 6;
  targets->firstAhead = 9;
  targets->spacing = 4;
  targets->respawnAhead = 18;
  targets->speed = 1.0f;
  // Captures a handle, not the raw pointer, so a call made after the targets are destroyed returns
  // null instead of reading freed memory.
  PlayerTargeting::FieldObjects =
      [handle = engine::Handle<TrainingTargets>(targets)]() -> const std::vector<IFieldObject*>* {
    return handle ? &handle->objects : nullptr;
  };

  auto* canvasGo = GameObject::Create("Canvas", &scene);
  canvasGo->AddComponent<engine::Canvas>();

  auto* player = GameObject::Create("Player", &scene);
  auto* camGo = GameObject::Create("Main Camera", &scene);
  camGo->tag = "MainCamera";
  camGo->transform().SetParent(&player->transform());
  camGo->transform().SetLocalPosition({0, 1.7f, 0});
  camGo->transform().SetLocalEulerAngles({4, 0, 0});
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->backgroundColor = scene.clearColor;
  cam->nearClipPlane = 0.05f;
  cam->fieldOfView = 60.0f;
  auto* rig = GameObject::Create("Weapons", &scene);
  rig->transform().SetParent(&camGo->transform());
  rig->transform().SetLocalPosition({0.2f, -0.24f, 0.5f});
  rig->AddComponent<WeaponSpawner>();
  auto* aim = rig->AddComponent<AimToTarget>();
  aim->maxAngle = 25;
  player->AddComponent<PlayerTargeting>();
  player->AddComponent<PlayerAttack>()->Go();
}

}  // namespace

void RegisterRangeScene() { engine::SceneManager::RegisterBuilder("Range", BuildRange); }

}  // namespace game
