#pragma once
// A ghostly body that fades in and out and can only be targeted when visible. Its dissolve value (0 fully
// faded, 1 fully visible) follows IdleCurve over time, each enemy with its own time offset, time scale and
// strength; once hurt, it follows DissolveCurve over the seconds since the first damage (never going
// back down) until it passes 0.64. Every frame the value sets the enemy's targeting priority (visible or
// very near: targetable; faded: not) and burns DissolveObject away by 1 - value through its Dissolver
// (added on first use). Without a player (menus, the bestiary) the value just cycles each second.
#include <optional>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/meta/Members.h"
#include "engine/scene/Handle.h"
#include "game/enemies/EnemyFeatureBasedOnState.h"

namespace game {

class Dissolver;

class DissolveFeature final : public EnemyFeatureBasedOnState {
 public:
  // The child whose renderers (with their children's) fade.
  std::string DissolveObject = "View";
  engine::AnimationCurve DissolveCurve;
  engine::AnimationCurve IdleCurve;

  static void Describe(engine::meta::Members<DissolveFeature>& m) {
    m.Field("DissolveObject", &DissolveFeature::DissolveObject);
    m.Field("DissolveCurve", &DissolveFeature::DissolveCurve);
    m.Field("IdleCurve", &DissolveFeature::IdleCurve);
  }
  std::string TypeName() const override { return "DissolveFeature"; }
  static void Register();

  // The current dissolve value in [0, 1].
  float Dissolve() const { return _dissolve; }
  // The targeting priority for a dissolve value at an X and Z distance from the player: beyond 12 m
  // along the street only a clearly visible one (above 0.4) is targetable; nearer, one above 0.15 or
  // one right in front of the player (within 2 m across and 6 m along).
  static float PriorityFor(float dissolve, float dx, float dz);
  bool DamageStarted() const { return _startDissolveTime.has_value(); }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 protected:
  void OnRestart() override;

 private:
  void SetDissolve(float value);
  std::optional<double> _startDissolveTime;
  float _randomTimeOffset = 0;
  float _randomTimeScale = 1;
  float _randomDissolveMultiplier = 1;
  float _dissolve = 1;
  bool _targetable = true;
  engine::Handle<Dissolver> _dissolver;
};

}  // namespace game
