/*
 * Finds each link's bone and stump once in Awake, then takes parts off by changing the bone's
 * local scale and showing the stump. ScaleBone picks a random link that is still on and changes
 * only scales and stumps, while OffBone takes a given link and plays its parts too. Both go
 * through SwitchOff, which saves the scale that ResetAllBones puts back.
 */
#include "game/effects/BoneScaler.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/effects/BloodController.h"

namespace game {

namespace {
engine::Transform* Locate(engine::Transform& from, const std::string& path) {
  if (path.empty()) return nullptr;
  return path == "." ? &from : from.Find(path);
}
}  // namespace

void BoneScaler::Awake() {
  for (BoneLink& link : boneLinks) {
    link.boneTransform = Locate(transform(), link.bone);
    if (!link.boneTransform)
      engine::Log::Error("BoneScaler on " + gameObject().name() + ": no bone \"" + link.bone + "\"");
    link.leftPartTransform = Locate(transform(), link.leftPart);
    if (engine::Transform* stump = link.leftPartTransform.Get()) stump->gameObject().SetActive(false);
  }
}

void BoneScaler::SwitchOff(BoneLink& link, const glm::vec3& scale) {
  engine::Transform* bone = link.boneTransform.Get();
  link.savedScale = bone ? bone->localScale() : glm::vec3(1.0f);
  // Marked and counted even when the bone was not found, so _switchedBones stays equal to the
  // number of scaled links.
  link.isScaled = true;
  ++_switchedBones;
  if (bone) bone->SetLocalScale(scale);
  if (engine::Transform* stump = link.leftPartTransform.Get()) stump->gameObject().SetActive(true);
}

BoneLink* BoneScaler::ScaleBone(const glm::vec3& scale, BONE_TYPE flags) {
  const int n = static_cast<int>(boneLinks.size());
  if (n == 0 || _switchedBones >= n) return nullptr;
  const int start = engine::Random::Range(0, n);
  for (int i = 0; i < n; ++i) {
    // Wraps past the end: with 3 links and start 2 the order is 2, 0, 1.
    BoneLink& link = boneLinks[static_cast<size_t>((start + i) % n)];
    if (link.isScaled || !SharesFlag(link.type, flags)) continue;
    SwitchOff(link, scale);
    return &link;
  }
  return nullptr;
}

bool BoneScaler::OffBone(BoneLink& link) {
  if (link.isScaled) return false;
  SwitchOff(link, glm::vec3(0.0f));
  BloodController* blood = BloodController::Instance();
  // The link is off by now, so the answer is true even when no parts can be played.
  if (!blood || !link.boneTransform) return true;
  Limb limb;
  limb.bone = link.boneTransform;
  blood->PlayPart(limb, link.blowParts);
  if (!link.leftOffFX.empty()) {
    PartFX flying;
    flying.LeftFX = link.leftOffFX;
    flying.ImpulseRange = {link.leftOffImpulse, link.leftOffImpulse};
    blood->PlayPart(limb, flying);
  }
  return true;
}

void BoneScaler::ResetAllBones() {
  for (BoneLink& link : boneLinks) {
    // A link that is still on has no saved scale of its own, only the default of one.
    if (link.isScaled)
      if (engine::Transform* bone = link.boneTransform.Get()) bone->SetLocalScale(link.savedScale);
    link.isScaled = false;
    if (engine::Transform* stump = link.leftPartTransform.Get()) stump->gameObject().SetActive(false);
  }
  _switchedBones = 0;
}

}  // namespace game
