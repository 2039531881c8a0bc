#pragma once
// One per run scene: spawns the hit and blood effects of the enemies and the environment from the
// effects pool under itself, picks their level of detail by shot distance, and plays the body part
// effects (flying parts only near the player, within the graphics settings' effect distance).
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/meta/Members.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "game/enemies/AvatarFX.h"

namespace engine {
class GameObject;
}

namespace game {

class BloodController final : public engine::Component, public IBloodEffects {
 public:
  // Seconds before flying parts and pinned splashes go back to the pool.
  static constexpr float kPartSeconds = 15.0f;

  std::vector<std::string> envHitFXs;
  std::vector<float> lodDistances;
  float effectMeters = 20;  // set from the graphics settings book when the scene starts

  // The controller of the running scene, null while there is none.
  static BloodController* Instance();

  void SpawnHitFX(AvatarFX& avatarFX, const engine::RaycastHit& hit);
  void SpawnHitFX(AvatarFX& avatarFX, float distance, const glm::vec3& position) override;
  // A hit without a point (abstract damage): distance 10 at the enemy's position.
  void SpawnHitFX(AvatarFX& avatarFX) override;
  // A missed shot on the environment: one of envHitFXs at the position (spraying along the surface's
  // normal when one is given); the object spawned, null for none.
  engine::GameObject* SpawnStaticHitFX(const glm::vec3& position);
  engine::GameObject* SpawnStaticHitFX(const glm::vec3& position, const glm::vec3& normal);
  // Removes an arm and plays its blown (true) or torn-off (false) parts; false when no arm was left.
  bool PlayArmEffect(AvatarFX& avatarFx, bool blowOrLeft) override;
  bool PlayBlowHead(AvatarFX& avatarFx) override;
  bool PlayBlowBody(AvatarFX& avatarFx) override;
  void PlayHealthEffect(const Limb& limb) override;
  // The flying part (near the player only) and the pinned splash of `part` at `limb`'s bone.
  void PlayPart(const Limb& limb, const PartFX& part);
  int ConvertDistanceToLodIndex(float distance) const;
  // The point is near the player within effectMeters (square test).
  bool IsSpawn(const glm::vec3& position) const;
  // A direction within `coneDegrees` of `forward`, drawn from the shared generator.
  static glm::vec3 RandomInCone(const glm::vec3& forward, float coneDegrees);

  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::meta::Members<BloodController>& m) {
    m.Field("envHitFXs", &BloodController::envHitFXs);
    m.Field("lodDistances", &BloodController::lodDistances);
  }

 private:
  engine::GameObject* Spawn(const std::string& path, const glm::vec3& position);
};

}  // namespace game
