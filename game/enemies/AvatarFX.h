#pragma once
// The detachable limbs of an enemy figure: the head, the whole body, the arms and limbs that fall off at
// health thresholds. A removed limb is scaled to zero and restored when the enemy comes back from the
// pool. Each limb names the effect templates its removal shows (flying part, splash on the stump); the
// spawners reserve them in the effects pool.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/meta/GlmMeta.h"

#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

// The effects of one way a limb comes off: the flying part and the splash pinned to the stump
// (template paths; empty for none).
struct PartFX {
  std::string LeftFX;
  std::string PinnedFX;
  glm::vec2 ImpulseRange{0.0f, 1.0f};  // force range of the flying part's push
  float ConeAngle = 30;                // degrees around the limb's forward direction
  static void Describe(engine::meta::Members<PartFX>& m) {
    m.Field("LeftFX", &PartFX::LeftFX);
    m.Field("PinnedFX", &PartFX::PinnedFX);
    m.Field("ImpulseRange", &PartFX::ImpulseRange).MayBeMissing();
    m.Field("ConeAngle", &PartFX::ConeAngle).MayBeMissing();
  }
};

struct Limb {
  std::string LimbTransform;  // path of the limb's object below the component's object; "." is that object
  PartFX BlowPartFX;          // when blown up
  PartFX LeftPartFX;          // when torn off (arms)
  bool IsScaled = false;      // removed
  glm::vec3 SavedScale{1.0f};
  engine::Handle<engine::Transform> bone;

  static void Describe(engine::meta::Members<Limb>& m) {
    m.Field("LimbTransform", &Limb::LimbTransform);
    m.Field("BlowPartFX", &Limb::BlowPartFX);
    m.Field("LeftPartFX", &Limb::LeftPartFX);
  }
};

struct HealthToLimb {
  int Health = 0;
  Limb Part;
  static void Describe(engine::meta::Members<HealthToLimb>& m) {
    m.Field("Health", &HealthToLimb::Health);
    m.Field("Limb", &HealthToLimb::Part);
  }
};

// Hit effects by level of detail (one effect template per level).
struct FXLods {
  std::vector<std::string> hitFXs;
  // None for an empty list, else the entry at lodIndex clamped to the list.
  const std::string* GetHitFX(int lodIndex) const;
  static void Describe(engine::meta::Members<FXLods>& m) { m.Field("hitFXs", &FXLods::hitFXs); }
};

// The hit effects shown while the health lies in [FromHealth, ToHealth].
struct HitFXContainer {
  float FromHealth = 0;
  float ToHealth = 0;
  FXLods HitFX;
  static void Describe(engine::meta::Members<HitFXContainer>& m) {
    m.Field("FromHealth", &HitFXContainer::FromHealth);
    m.Field("ToHealth", &HitFXContainer::ToHealth);
    m.Field("HitFX", &HitFXContainer::HitFX);
  }
};

class AvatarFX;

// What plays hit and limb effects: the run's blood controller, while it exists (AvatarFX::Blood).
class IBloodEffects {
 public:
  virtual ~IBloodEffects() = default;
  // Hit effects of the enemy's current health for a shot from `distance` at `position`.
  virtual void SpawnHitFX(AvatarFX& avatarFX, float distance, const glm::vec3& position) = 0;
  // A hit without a point.
  virtual void SpawnHitFX(AvatarFX& avatarFX) = 0;
  // Removes an arm / the head / the body and plays its parts; false when nothing came off.
  virtual bool PlayArmEffect(AvatarFX& avatarFx, bool blowOrLeft) = 0;
  virtual bool PlayBlowHead(AvatarFX& avatarFx) = 0;
  virtual bool PlayBlowBody(AvatarFX& avatarFx) = 0;
  // The blast parts of a limb that fell at its health threshold.
  virtual void PlayHealthEffect(const Limb& limb) = 0;
};

class AvatarFX final : public engine::Component {
 public:
  // The blood controller of the running scene (set and cleared by it); null: limbs come off silently.
  static inline IBloodEffects* Blood = nullptr;
  // Limbs that came off since the run began (the run report).
  static inline long long limbsDetached = 0;

  std::vector<HitFXContainer> HitFXList;
  Limb HeadLimb;
  Limb BodyLimb;
  std::vector<Limb> Arms;
  std::vector<HealthToLimb> HealthToLimbs;
  int HealthSaveArms = 300;  // below this health hits may tear off arms

  static void Describe(engine::meta::Members<AvatarFX>& m);
  static void Register();

  // Stores the health the controller reports; every threshold limb still attached whose Health is at or
  // above it comes off.
  void SetNewHealth(float health);
  float Health() const { return _health; }
  // The head or the whole body is gone.
  bool IsHeadDetached() const { return HeadLimb.IsScaled || BodyLimb.IsScaled; }
  // Removes the head / the body (nothing when already removed); true when it came off now.
  bool SetLimbHeadOff();
  bool SetLimbBodyOff();
  // Removes one arm, starting the search at a random arm (the shared engine generator); null when every
  // arm is already gone.
  Limb* ArmLimbOff();
  // Puts every removed limb back.
  void ResetAllLimbs();
  // Removes `limb` (remembers its scale); an arm counts in OffArmsLimb.
  void OffLimb(Limb& limb, bool nonArmLimb);
  int OffArmsLimb() const { return _offArms; }
  // The effect templates of every band holding the current health, at that level of detail.
  std::vector<std::string> GetHitFX(int lodIndex) const;

  void Awake() override;
  void OnEnable() override;
  std::string TypeName() const override { return "AvatarFX"; }

 private:
  void Bind(Limb& limb);
  void Restore(Limb& limb);
  float _health = 0;
  int _offArms = 0;
};

}  // namespace game
