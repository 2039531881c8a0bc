#pragma once
// Takes parts of a figure off by scaling their bones to nothing: a list of bone links, each of a type
// (head, arm, both), switched off one at a time and all restored when the component is enabled (a
// pooled figure comes back whole). Switching a link off can play its blown parts (the blood
// controller's flying part and pinned splash) and show a stump part.
//
// Template component "BoneScaler": "boneLinks": [{"bone": "<path>", "type": "HEAD" | "ARM" | "ALL",
// "blowParts": {PartFX}, "leftOffFX": "<effect path>", "leftOffImpulse": 2, "leftPart": "<stump path>"}].
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/meta/EnumNames.h"
#include "engine/meta/GlmMeta.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/enemies/AvatarFX.h"

namespace engine {
class Transform;
}

namespace game {

// Which kind of part a link is (flags).
enum class BONE_TYPE : int { NONE = 0, HEAD = 1, ARM = 2, ALL = 3 };
DL_ENUM_NAMES(BONE_TYPE, NONE, HEAD, ARM, ALL)
inline bool SharesFlag(BONE_TYPE a, BONE_TYPE b) { return (static_cast<int>(a) & static_cast<int>(b)) != 0; }

struct BoneLink {
  std::string bone;  // path below the component's object; "." is that object
  BONE_TYPE type = BONE_TYPE::NONE;
  PartFX blowParts;
  std::string leftOffFX;     // a flying part pushed along the bone when it comes off (empty: none)
  float leftOffImpulse = 0;  // its push
  std::string leftPart;      // a stump shown while the bone is off (path; empty: none)
  bool isScaled = false;
  glm::vec3 savedScale{1.0f};
  engine::Handle<engine::Transform> boneTransform, leftPartTransform;
  static void Describe(engine::meta::Members<BoneLink>& m) {
    m.Field("bone", &BoneLink::bone);
    m.Field("type", &BoneLink::type);
    m.Field("blowParts", &BoneLink::blowParts).MayBeMissing();
    m.Field("leftOffFX", &BoneLink::leftOffFX).MayBeMissing();
    m.Field("leftOffImpulse", &BoneLink::leftOffImpulse).MayBeMissing();
    m.Field("leftPart", &BoneLink::leftPart).MayBeMissing();
  }
};

class BoneScaler final : public engine::Component {
 public:
  std::vector<BoneLink> boneLinks;

  // Switches off one link whose type shares a flag with `flags`, starting at a random link and
  // cycling through the list; its bone takes `scale` (zero takes it off). Null when none is left.
  BoneLink* ScaleBone(const glm::vec3& scale, BONE_TYPE flags);
  // Switches `link` off (scale zero) and plays its parts; false when it was off already.
  bool OffBone(BoneLink& link);
  // Every link back at its remembered scale, stumps hidden.
  void ResetAllBones();
  int switchedBones() const { return _switchedBones; }

  void Awake() override;
  void OnEnable() override { ResetAllBones(); }
  std::string TypeName() const override { return "BoneScaler"; }
  static void Describe(engine::meta::Members<BoneScaler>& m) { m.Field("boneLinks", &BoneScaler::boneLinks); }

 private:
  void SwitchOff(BoneLink& link, const glm::vec3& scale);
  int _switchedBones = 0;
};

}  // namespace game
