/*
 * Places shootable objects, a camera and weapons in the current scene and records what the shots
 * do. AddTarget puts a box collider and a DummyTarget on one object, so a ray that meets the box
 * can find the IFieldObject to damage. DummyTarget keeps each weapon hit for later checks, while
 * FixedAim hands the weapon aim values chosen by the test. The helpers return plain pointers to
 * objects that live in the scene, so a HeadlessWorld must exist first and the pointers end with
 * it.
 */
#pragma once
// A headless street for weapon and targeting tests: a camera at the origin looking along +Z, dummy
// field objects with box colliders, walls, and weapons built in code.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Paths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "game/player/PlayerComponents.h"
#include "game/player/Weapon.h"
#include "game/run/IFieldObject.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace game {

// Health is not clamped and can go negative, and a dead target stays in the scene with its
// collider. Tests that reuse the place must destroy it themselves.
class DummyTarget final : public engine::Component, public IFieldObject {
 public:
  float health = 100;
  float multiplier = 1;
  float priority = 1;
  bool active = true;
  std::vector<HitInfo> hits;
  EFieldObject FieldObjectType() const override { return EFieldObject::Man; }
  bool IsDead() const override { return health <= 0; }
  // Stores the hit as the weapon sent it, before the multiplier, so Damage() sums raw weapon
  // damage while health loses the scaled amount. With multiplier 2, a hit of 10 adds 10 to
  // Damage() and takes 20 health. A hit on a target that is already dead returns true again.
  bool ApplyWeaponDamage(const HitInfo& h) override {
    hits.push_back(h);
    health -= h.Damage * multiplier;
    return health <= 0;
  }
  // Abstract and blow damage lower the health but leave no entry in hits.
  bool ApplyAbstractDamage(float d) override {
    health -= d;
    return health <= 0;
  }
  void ApplyBlowDamage(float d, bool) override { health -= d; }
  float GetHealth() const override { return health; }
  engine::Transform& GetTransform() override { return transform(); }
  // The same 1.2 m as the camera height in AddCamera, so a line from the camera to a target on the
  // street runs level.
  glm::vec3 GetFirePoint() const override { return transform().position() + glm::vec3(0, 1.2f, 0); }
  bool IsWaitDeathFrame() const override { return false; }
  bool IsActive() const override { return active; }
  float GetMultiplierPriority() const override { return priority; }
  float GetDangerScore() const override { return 100; }
  float GetDamageMultiplier(EWeaponType) const override { return multiplier; }
  float Damage() const {
    float sum = 0;
    for (auto& h : hits) sum += h.Damage;
    return sum;
  }
};

struct FixedAim : IWeaponAim {
  // With k at 0 a critical factor adds nothing: the rifle's 10 stays 10 even with factor 3. The
  // range is separate from WeaponParams::Distance, so a short-range test sets both.
  float k = 0;
  float range = 50;
  float GetMarkerTimeK1() const override { return k; }
  float GetWeaponDistance() const override { return range; }
};

// The shipped assets and the components their weapon templates use.
inline void UseWeaponTemplates() {
  engine::Paths::SetAssetsDir(DL_SOURCE_ASSETS);
  engine::RegisterRenderComponents();
  engine::RegisterAudioComponents();
  engine::RegisterAnimationComponents();
  RegisterWeaponComponents();
}

// A man-sized box at (x, 0, z) standing on the street.
inline DummyTarget* AddTarget(float x, float z, const std::string& name = "Zombie") {
  auto* go = engine::GameObject::Create(name);
  go->transform().SetPosition({x, 0, z});
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize({0.8f, 3.0f, 0.8f});
  return go->AddComponent<DummyTarget>();
}

// A static box without an IFieldObject: it can stop a ray but has nothing to damage.
inline engine::GameObject* AddWall(float z) {
  auto* go = engine::GameObject::Create("Wall");
  go->isStatic = true;
  go->transform().SetPosition({0, 0, z});
  go->AddComponent<engine::BoxCollider>()->SetSize({20, 6, 0.5f});
  return go;
}

inline void AddCamera() {
  auto* cam = engine::GameObject::Create("Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 1.2f, 0});
  cam->AddComponent<engine::Camera>();
}

// A weapon object with its two sources, built in code; T is the weapon class.
template <class T = Weapon>
T* MakeWeapon(const WeaponParams& params, const std::string& name = "Gun") {
  // The two sources are attached before the weapon component is added, so they already exist when
  // it arrives. Init is left to the caller, who can first change the reload type, list or phase
  // durations.
  auto* go = engine::GameObject::Create(name);
  for (const char* src : {"ShootSource", "ReloadSource"}) {
    auto* s = engine::GameObject::Create(src);
    s->transform().SetParent(&go->transform());
    s->AddComponent<engine::AudioSource>();
  }
  T* w = go->AddComponent<T>();
  w->weaponParams = params;
  // The tests' waits are built on these times: 0.1 s per shot, and 1.0 + 0.3 = 1.3 s for a plain
  // reload. Changing one shifts the checks that step to just before or after it.
  w->Fire.Duration = 0.1f;
  w->ListReloadAnims = {AnimationContainer{{}, 1.0f, {}}};
  w->PostReload.Duration = 0.3f;
  return w;
}

}  // namespace game
