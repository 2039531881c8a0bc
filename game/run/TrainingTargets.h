#pragma once
// Stand-in zombies for a street without spawning: TrainingTargets keeps a few TrainingZombies ahead
// of the player (building them at start, bringing back the fallen and the passed further ahead, each
// in a new life so nothing holds on to the old one). They register with the run controller when there
// is one, walk slowly towards the player and fall when killed. The weapon range scene uses them too;
// the run scene fills its street through the spawn managers instead.
#include <vector>

#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "game/run/IFieldObject.h"

namespace game {

class TrainingZombie final : public engine::Component, public IFieldObject {
 public:
  float health = 60;
  float startHealth = 60;
  float speed = 1;
  float deadTimer = -1;
  static inline int kills = 0;

  EFieldObject FieldObjectType() const override { return EFieldObject::Man; }
  bool IsDead() const override { return health <= 0; }
  bool ApplyWeaponDamage(const HitInfo& h) override { return Damage(h.Damage); }
  bool ApplyAbstractDamage(float d) override { return Damage(d); }
  void ApplyBlowDamage(float d, bool) override { Damage(d); }
  float GetHealth() const override { return health; }
  engine::Transform& GetTransform() override { return transform(); }
  glm::vec3 GetFirePoint() const override;
  bool IsWaitDeathFrame() const override { return false; }
  bool IsActive() const override { return health > 0; }
  float GetMultiplierPriority() const override { return 1; }
  float GetDangerScore() const override { return health > 0 ? 300 : 0; }
  float GetDamageMultiplier(EWeaponType) const override { return 1; }

  // Stands up again at (x, 0, z) in a new life.
  void Respawn(float x, float z);
  // Fallen and done falling, or passed by the player.
  bool WantsRespawn(float playerZ) const;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool Damage(float d);
  bool _registered = false;
};

class TrainingTargets final : public engine::Component {
 public:
  int count = 5;
  float firstAhead = 12;    // metres ahead of the player of the first one
  float spacing = 5;        // metres between them at start
  float respawnAhead = 22;  // metres ahead of the player where the fallen come back (plus up to 10)
  float halfWidth = 3;      // sideways spread
  float speed = 0.8f;       // walking speed towards the player
  std::vector<IFieldObject*> objects;

  void Start() override;
  void Update() override;
  static void Describe(engine::meta::Members<TrainingTargets>& m) {
    m.Field("count", &TrainingTargets::count);
    m.Field("firstAhead", &TrainingTargets::firstAhead);
    m.Field("spacing", &TrainingTargets::spacing);
    m.Field("respawnAhead", &TrainingTargets::respawnAhead);
    m.Field("halfWidth", &TrainingTargets::halfWidth);
    m.Field("speed", &TrainingTargets::speed);
  }

 private:
  std::vector<engine::Handle<TrainingZombie>> _zombies;
};

}  // namespace game
