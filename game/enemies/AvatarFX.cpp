/*
 * Removes and restores the limbs of an enemy figure and picks the hit effects that suit its
 * health. Awake turns limb paths into bone handles; after that OffLimb and Restore work as a pair
 * around IsScaled and SavedScale. Arms, head and body come off on request, threshold limbs when
 * SetNewHealth reports a low enough value.
 */
#include "game/enemies/AvatarFX.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

void AvatarFX::Describe(engine::meta::Members<AvatarFX>& m) {
  m.Field("HeadLimb", &AvatarFX::HeadLimb);
  m.Field("BodyLimb", &AvatarFX::BodyLimb);
  m.Field("Arms", &AvatarFX::Arms);
  m.Field("HealthToLimbs", &AvatarFX::HealthToLimbs);
  m.Field("HealthSaveArms", &AvatarFX::HealthSaveArms);
  m.Field("HitFXList", &AvatarFX::HitFXList).MayBeMissing();
}

const std::string* FXLods::GetHitFX(int lodIndex) const {
  if (hitFXs.empty()) return nullptr;
  // Clamped at both ends: with 3 entries, level 5 gives entry 2 and level -1 gives entry 0.
  return &hitFXs[static_cast<size_t>(std::clamp(lodIndex, 0, static_cast<int>(hitFXs.size()) - 1))];
}

std::vector<std::string> AvatarFX::GetHitFX(int lodIndex) const {
  std::vector<std::string> out;
  // Both ends of a band count, so health 100 matches bands 0 to 100 and 100 to 200 and yields an
  // effect from each.
  for (const auto& c : HitFXList)
    if (c.FromHealth <= _health && _health <= c.ToHealth)
      if (const std::string* fx = c.HitFX.GetHitFX(lodIndex)) out.push_back(*fx);
  return out;
}

void AvatarFX::Register() { engine::RegisterDescribedComponent<AvatarFX>("AvatarFX"); }

void AvatarFX::Bind(Limb& limb) {
  if (limb.LimbTransform.empty()) return;
  engine::Transform* t = limb.LimbTransform == "." ? &transform() : transform().Find(limb.LimbTransform);
  if (!t) {
    engine::Log::Error("AvatarFX on " + gameObject().name() + ": no limb " + limb.LimbTransform);
    return;
  }
  limb.bone = t;
}

void AvatarFX::Awake() {
  Bind(HeadLimb);
  Bind(BodyLimb);
  for (auto& a : Arms) Bind(a);
  for (auto& h : HealthToLimbs) Bind(h.Part);
}

void AvatarFX::OnEnable() { ResetAllLimbs(); }

void AvatarFX::OffLimb(Limb& limb, bool nonArmLimb) {
  // A second removal would save the zero scale, and the limb could not be restored.
  if (limb.IsScaled) return;
  limb.IsScaled = true;
  if (engine::Transform* t = limb.bone.Get()) {
    limb.SavedScale = t->localScale();
    t->SetLocalScale(glm::vec3(0.0f));
  }
  if (!nonArmLimb) ++_offArms;
  ++limbsDetached;
}

void AvatarFX::Restore(Limb& limb) {
  if (!limb.IsScaled) return;
  limb.IsScaled = false;
  if (engine::Transform* t = limb.bone.Get()) t->SetLocalScale(limb.SavedScale);
}

// limbsDetached is left alone, since it counts over the whole run and not over one life.
void AvatarFX::ResetAllLimbs() {
  for (auto& a : Arms) Restore(a);
  Restore(HeadLimb);
  Restore(BodyLimb);
  for (auto& h : HealthToLimbs) Restore(h.Part);
  _offArms = 0;
}

void AvatarFX::SetNewHealth(float health) {
  _health = health;
  // A limb with Health 50 stays on at 51 and falls at 50. IsScaled keeps it from falling again on
  // later hits.
  for (auto& h : HealthToLimbs)
    if (!h.Part.IsScaled && static_cast<float>(h.Health) >= health) {
      OffLimb(h.Part, true);
      if (Blood) Blood->PlayHealthEffect(h.Part);
    }
}

bool AvatarFX::SetLimbHeadOff() {
  if (HeadLimb.IsScaled) return false;
  OffLimb(HeadLimb, true);
  return true;
}

bool AvatarFX::SetLimbBodyOff() {
  if (BodyLimb.IsScaled) return false;
  OffLimb(BodyLimb, true);
  return true;
}

Limb* AvatarFX::ArmLimbOff() {
  const int n = static_cast<int>(Arms.size());
  if (n == 0 || _offArms >= n) return nullptr;
  int start = engine::Random::Range(0, n);
  for (int i = 0; i < n; ++i) {
    Limb& arm = Arms[static_cast<size_t>((start + i) % n)];
    if (!arm.IsScaled) {
      OffLimb(arm, false);
      return &arm;
    }
  }
  return nullptr;
}

}  // namespace game
