/*
 * Spawns pooled blood and body-part effects for hits and torn-off limbs. Hit effects are chosen by
 * distance through the avatar's own lists, while limb effects all go through PlayPart, which
 * throws a loose piece and pins another to the body. Awake publishes the controller both as the
 * instance and as AvatarFX::Blood, and reads how near the player must be for loose pieces. The
 * Play methods that remove a limb first ask the avatar to do so and report false, with no effect,
 * when it refuses.
 */
#include "game/effects/BloodController.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/quaternion.hpp>

#include "core/pool/ObjectPool.h"
#include "core/utils/Extensions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "game/app/A.h"
#include "game/books/Books.h"
#include "game/data/Prefs.h"
#include "game/data/SettingsPrefs_v1.h"
#include "game/effects/ControlledPS.h"
#include "game/player/Player.h"

namespace game {

namespace {
// A local static is created on first use, so it is ready whatever order the program's other
// statics start in.
engine::Handle<BloodController>& InstanceHandle() {
  static engine::Handle<BloodController> instance;
  return instance;
}

// Back to the effects pool after `seconds` (the pool skips it when it was handed out again).
void ReturnLater(engine::GameObject* go, float seconds) {
  if (auto* pool = A::EffectsPool.Get()) pool->ToPool(go, seconds);
}
}  // namespace

BloodController* BloodController::Instance() { return InstanceHandle().Get(); }

void BloodController::Awake() {
  InstanceHandle() = this;
  AvatarFX::Blood = this;
  // If reading the settings throws, effectMeters keeps the value it had, and the controller
  // carries on with that.
  try {
    const EQualityLevel level = Prefs::Settings ? Prefs::Settings->QualityLevel : EQualityLevel::Best;
    effectMeters = Books::GraphicSettings().GetBloodEffectDistance(level);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("BloodController: ") + e.what() + "; flying parts within " +
                       std::to_string(effectMeters) + " m");
  }
}

void BloodController::OnDestroy() {
  // Clears only what still points here: when a newer controller has already taken over in its
  // Awake, destroying the old one must not unregister it.
  if (InstanceHandle().Get() == this) InstanceHandle().Reset();
  if (AvatarFX::Blood == this) AvatarFX::Blood = nullptr;
}

// Counts the thresholds below the distance and takes one off. With thresholds 0, 10, 20, a
// distance of 15 gives 1 and exactly 10 gives 0, as equal doesn't count. An empty list or a
// distance under them all gives 0.
int BloodController::ConvertDistanceToLodIndex(float distance) const {
  int below = 0;
  for (float t : lodDistances)
    if (t < distance) ++below;
  return below > 0 ? below - 1 : 0;
}

bool BloodController::IsSpawn(const glm::vec3& position) const {
  auto* p = A::Player.Get();
  return p && core::FastNear(position, p->transform().position(), effectMeters);
}

engine::GameObject* BloodController::Spawn(const std::string& path, const glm::vec3& position) {
  engine::GameObject* go = ControlledPS::GetFromPool(path);
  if (!go) return nullptr;
  // Parented first and positioned after, so the position is the final one in the world. Callers
  // must expect null when the pool has nothing to give.
  go->transform().SetParent(&transform(), false);
  go->transform().SetPosition(position);
  return go;
}

void BloodController::SpawnHitFX(AvatarFX& avatarFX, const engine::RaycastHit& hit) {
  SpawnHitFX(avatarFX, hit.distance, hit.point);
}

void BloodController::SpawnHitFX(AvatarFX& avatarFX, float distance, const glm::vec3& position) {
  for (const std::string& fx : avatarFX.GetHitFX(ConvertDistanceToLodIndex(distance))) Spawn(fx, position);
}

void BloodController::SpawnHitFX(AvatarFX& avatarFX) {
  // With no ray to measure, the hit counts as 10 m away for choosing the level of detail.
  SpawnHitFX(avatarFX, 10.0f, avatarFX.transform().position());
}

engine::GameObject* BloodController::SpawnStaticHitFX(const glm::vec3& position) {
  if (envHitFXs.empty()) return nullptr;
  return Spawn(envHitFXs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(envHitFXs.size())))],
               position);
}

engine::GameObject* BloodController::SpawnStaticHitFX(const glm::vec3& position, const glm::vec3& normal) {
  engine::GameObject* go = SpawnStaticHitFX(position);
  // A near-zero normal can't be normalised without producing NaN, so the effect then keeps the
  // rotation it has.
  if (go && glm::length(normal) > 1e-4f)
    go->transform().SetRotation(glm::rotation(glm::vec3(0, 0, 1), glm::normalize(normal)));
  return go;
}

// The angle is measured from the axis to the edge, so 60 degrees spreads over 120. There cos is
// 0.5, and a random value of 0.5 gives cosT 0.75, about 41 degrees off the axis. A zero forward
// falls back to +Z.
glm::vec3 BloodController::RandomInCone(const glm::vec3& forward, float coneDegrees) {
  const glm::vec3 f = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
  const float cone = glm::radians(coneDegrees);
  // Uniform over the cap: cos(theta) in [cos(cone), 1], phi around the axis.
  const float cosT = 1.0f - engine::Random::Value() * (1.0f - std::cos(cone));
  // Rounding can push the difference slightly below zero, and its square root would be NaN.
  const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  const float phi = engine::Random::Value() * glm::two_pi<float>();
  // The helper must not be parallel to f, or the cross product below vanishes; close to vertical,
  // X replaces Y.
  const glm::vec3 helper = std::fabs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(helper, f));
  const glm::vec3 v = glm::cross(f, u);
  return f * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;
}

void BloodController::PlayPart(const Limb& limb, const PartFX& part) {
  engine::Transform* bone = limb.bone.Get();
  if (!bone) return;
  const glm::vec3 at = bone->position();
  // Only the loose piece depends on the player's distance; the pinned one further down is made at
  // any range.
  if (!part.LeftFX.empty() && IsSpawn(at)) {
    if (engine::GameObject* go = Spawn(part.LeftFX, at)) {
      go->transform().SetRotation(bone->rotation());
      ReturnLater(go, kPartSeconds);
      if (auto* rb = go->GetComponent<engine::Rigidbody>()) {
        const float force = engine::Random::Range(part.ImpulseRange.x, part.ImpulseRange.y);
        rb->AddForce(RandomInCone(bone->forward(), part.ConeAngle) * force, engine::ForceMode::Impulse);
      }
    }
  }
  if (!part.PinnedFX.empty()) {
    if (engine::GameObject* go = ControlledPS::GetFromPool(part.PinnedFX)) {
      // Hung on the bone's parent with the bone's local pose copied once, so it follows the body
      // but not later changes to the bone itself.
      go->transform().SetParent(bone->parent(), false);
      go->transform().SetLocalPosition(bone->localPosition());
      go->transform().SetLocalRotation(bone->localRotation());
      ReturnLater(go, kPartSeconds);
    }
  }
}

bool BloodController::PlayArmEffect(AvatarFX& avatarFx, bool blowOrLeft) {
  // A null limb means there was no arm to take off, and the caller learns that from the false.
  Limb* arm = avatarFx.ArmLimbOff();
  if (!arm) return false;
  PlayPart(*arm, blowOrLeft ? arm->BlowPartFX : arm->LeftPartFX);
  return true;
}

bool BloodController::PlayBlowHead(AvatarFX& avatarFx) {
  if (!avatarFx.SetLimbHeadOff()) return false;
  PlayPart(avatarFx.HeadLimb, avatarFx.HeadLimb.BlowPartFX);
  return true;
}

bool BloodController::PlayBlowBody(AvatarFX& avatarFx) {
  if (!avatarFx.SetLimbBodyOff()) return false;
  PlayPart(avatarFx.BodyLimb, avatarFx.BodyLimb.BlowPartFX);
  return true;
}

// Plays the limb's blow effect without asking the avatar to remove anything.
void BloodController::PlayHealthEffect(const Limb& limb) { PlayPart(limb, limb.BlowPartFX); }

}  // namespace game
