#pragma once
// Fades an object out by burning its surfaces away: one value from 0 (whole) to 1 (gone) drives the
// dissolve parameter of every mesh renderer under the object (inactive ones too), through each
// renderer's own values, so other objects sharing the material stay whole. A pooled object comes back
// whole: enabling the component sets the value to 0.
//
//   Dissolver::Of(enemy).SetValue(0.4f);   // added on first use
//
// Template component "Dissolver": "edge" (width of the glowing edge, 0.05).
// Template component "DissolveOnSceneLoad": dissolves its object from its start at "dissolveSpeed" per
// second until it is gone. Template component "DissolveOnTrigger": dissolves whatever enters its
// trigger ("checkForTag"/"objectTag" limit it to one tag; that object's tag is then cleared, this
// object's renderers hidden and its collider disabled); once the other object is mostly gone its
// collider is disabled and this object destroyed.
#include <string>

#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Collider;
}  // namespace engine

namespace game {

class Dissolver final : public engine::Component {
 public:
  float edge = 0.05f;

  // The object's dissolver, added on first use.
  static Dissolver& Of(engine::GameObject& object);

  // Clamped to [0, 1]; applied at once to every renderer under the object.
  void SetValue(float value01);
  float Value() const { return _value; }
  bool IsGone() const { return _value >= 1.0f; }

  void OnEnable() override { SetValue(0.0f); }
  std::string TypeName() const override { return "Dissolver"; }
  static void Describe(engine::meta::Members<Dissolver>& m) { m.Field("edge", &Dissolver::edge); }

 private:
  float _value = 0;
};

// Turns the value on by `speed` per second of game time until it reaches 1; the step shared by the two
// dissolving components below. True once gone.
bool DissolveStep(Dissolver& dissolver, float speed, float dt);

class DissolveOnSceneLoad final : public engine::Component {
 public:
  float dissolveSpeed = 0.1f;
  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "DissolveOnSceneLoad"; }
  static void Describe(engine::meta::Members<DissolveOnSceneLoad>& m) {
    m.Field("dissolveSpeed", &DissolveOnSceneLoad::dissolveSpeed);
  }

 private:
  engine::Handle<Dissolver> _dissolver;
};

class DissolveOnTrigger final : public engine::Component {
 public:
  float dissolveSpeed = 0.1f;
  bool checkForTag = false;
  std::string objectTag;
  // The other object's collider goes off beyond this value (it stops blocking once mostly gone).
  static constexpr float kColliderOffAt = 0.65f;

  void OnTriggerEnter(engine::Collider& other) override;
  void Update() override;
  std::string TypeName() const override { return "DissolveOnTrigger"; }
  static void Describe(engine::meta::Members<DissolveOnTrigger>& m) {
    m.Field("dissolveSpeed", &DissolveOnTrigger::dissolveSpeed);
    m.Field("checkForTag", &DissolveOnTrigger::checkForTag);
    m.Field("objectTag", &DissolveOnTrigger::objectTag);
  }

 private:
  engine::Handle<Dissolver> _target;
  engine::Handle<engine::Collider> _targetCollider;
};

void RegisterDissolvers();

}  // namespace game
