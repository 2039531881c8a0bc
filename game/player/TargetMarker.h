#pragma once
// The aim marker on the interface canvas: sits on the current target and fills as the aim settles.
// TargetMarker is the base with no behaviour; TargetMarkerCircle is the game's marker.
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/player/FieldTarget.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class TargetMarker : public engine::Component {
 public:
  virtual void SetTarget(IFieldObject* target, float timeToFullTarget, float yOffset) {}
  virtual float GetTargetTimeK1() const { return 0; }
  virtual void ResetTargeting() {}
  virtual void LossTargeting(float lossCritical) {}
};

class TargetMarkerCircle final : public TargetMarker {
 public:
  static constexpr float PAUSE_TARGETTING_ON_FIRE = 0.4f;
  static constexpr float MAX_TARGETTING_FACTOR = 1.2f;

  // Aim progress (may reach 1.2) -> colour share and uniform size.
  engine::AnimationCurve _redAnimation = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve _sizeAnimation = engine::AnimationCurve::Linear(0, 1.4f, 1, 0.8f);
  // Child names of the two coloured images.
  std::string imageName = "Ring";
  std::string image2Name = "Dot";

  float curTimer = 0;
  bool pauseTargeting = false;
  float timeToCriticalDamage = 0;
  float yOffset = 0;
  // Whether the run has ended (the run wires it; the marker hides then).
  static inline std::function<bool()> RunEnded;

  void SetTarget(IFieldObject* target, float timeToFullTarget, float yOffset) override;
  float GetTargetTimeK1() const override;
  void ResetTargeting() override;
  void LossTargeting(float lossCritical) override;
  IFieldObject* target() const { return _target.Get(); }
  // Aim growth is paused until this game time (the latest shot + 0.4 s).
  double pausedUntil() const { return _pausedUntil; }

  void Start() override;
  void LateUpdate() override;

  static void Describe(engine::meta::Members<TargetMarkerCircle>& m) {
    m.Field("_redAnimation", &TargetMarkerCircle::_redAnimation);
    m.Field("_sizeAnimation", &TargetMarkerCircle::_sizeAnimation);
    m.Field("imageName", &TargetMarkerCircle::imageName);
    m.Field("image2Name", &TargetMarkerCircle::image2Name);
  }

 private:
  void Place();
  FieldTarget _target;
  double _pausedUntil = -1;
  engine::Handle<engine::Image> _image, _image2;
};

}  // namespace game
