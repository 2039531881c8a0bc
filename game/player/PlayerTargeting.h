#pragma once
// Picks the most worthwhile target ahead of the player by a weighted score and keeps it for
// RetargetPeriod seconds; drives the aim marker, whose aim progress raises aimed damage. On the
// player object. Targets are held by life: one destroyed or pooled between frames is dropped.
#include <functional>
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/player/FieldTarget.h"
#include "game/player/TargetMarker.h"
#include "game/player/Weapon.h"

namespace engine {
class Camera;
}

namespace game {

class PlayerAttack;

class PlayerTargeting final : public engine::Component, public IWeaponAim {
 public:
  // Score factors; a negative value disqualifies the target.
  engine::AnimationCurve AngleToMultiplayer;     // horizontal angle, degrees
  engine::AnimationCurve DistanceToMultiplayer;  // metres
  engine::AnimationCurve OffsetXToMultiplayer;   // sideways metres
  engine::AnimationCurve ResistToMultiplayer;    // the target's damage multiplier for the weapon type
  float RetargetPeriod = 0.8f;
  float autoTargetTimer = -1;
  float CurrentTargetPt = 0;
  bool isLog = false;
  float targetTime = 0;
  bool playerLive = false;
  std::string markerTemplate = "UI/TargetMarker";

  // What the run provides: the field objects in registration order, the environment's targeting
  // limit, the equipment's aim speed factor. Unwired: no objects, no limit, factor 1.
  static inline std::function<const std::vector<IFieldObject*>*()> FieldObjects;
  static inline std::function<float()> EnvironmentMaxTargetDistance;
  static inline std::function<float()> TargetSpeedMultiplier;

  PlayerTargeting();
  IFieldObject* curTarget() const { return _curTarget.Get(); }
  TargetMarker* targetMarker() const { return _marker.Get(); }
  void SetMarker(TargetMarker* marker) { _marker = marker; }
  // The weapon whose range and type the score uses (PlayerAttack sets it).
  void SetWeapon(Weapon* weapon) { _weapon = weapon; }

  float GetWeaponDistance() const override;
  float GetMaxTargetDistance() const;
  float GetMarkerTimeK1() const override;
  void ResetTargeting();
  void LossTargeting(float lossCritical);
  IFieldObject* FindEnemy(float maxDistance);
  bool IsTargetValid(IFieldObject* enemy) const;
  float GetPointsOnEnemy(IFieldObject* enemy, float maxDistance, std::string* extInfo) const;
  float GetPointsOnPositionOffset(const glm::vec3& delta, float maxDistance, float multiplier) const;
  void OnPlayerDie();
  // One step of the targeting sequence (the sequence calls it every frame).
  void Step();

  void Start() override;
  void OnDisable() override;

  static void Describe(engine::meta::Members<PlayerTargeting>& m) {
    using T = PlayerTargeting;
    m.Field("AngleToMultiplayer", &T::AngleToMultiplayer);
    m.Field("DistanceToMultiplayer", &T::DistanceToMultiplayer);
    m.Field("OffsetXToMultiplayer", &T::OffsetXToMultiplayer);
    m.Field("ResistToMultiplayer", &T::ResistToMultiplayer);
    m.Field("RetargetPeriod", &T::RetargetPeriod);
    m.Field("isLog", &T::isLog);
    m.Field("markerTemplate", &T::markerTemplate);
  }

 private:
  bool IsTargetValid(IFieldObject* enemy, const glm::mat4* viewProjection, float maxDistance) const;
  engine::Camera* MainCamera() const;
  engine::Routine TargetLoop();
  void FindAutoTarget();
  void UpdateMarker();
  FieldTarget _curTarget;
  engine::Handle<TargetMarker> _marker;
  engine::Handle<Weapon> _weapon;
  mutable engine::Handle<engine::Camera> _camera;
};

}  // namespace game
