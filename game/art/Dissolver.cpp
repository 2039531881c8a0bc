/*
 * Burns objects away by raising a value from 0 to 1 and copying it to the renderers below them.
 * Both dissolving components find or add a Dissolver through Of, keep a handle to it, and advance
 * it each frame with DissolveStep. One works on its own object from Start, the other on whatever
 * entered its trigger.
 */
#include "game/art/Dissolver.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"

namespace game {

Dissolver& Dissolver::Of(engine::GameObject& object) {
  if (auto* d = object.GetComponent<Dissolver>()) return *d;
  return *object.AddComponent<Dissolver>();
}

void Dissolver::SetValue(float value01) {
  _value = std::clamp(value01, 0.0f, 1.0f);
  for (auto* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    r->SetFloat("_Dissolve", _value);
    r->SetFloat("_DissolveEdge", edge);
  }
}

// Negative speeds count as zero, so a step never makes the object whole again. At speed 0.1 the
// full fade takes ten seconds. Once gone, SetValue and its walk over the renderers are skipped.
bool DissolveStep(Dissolver& dissolver, float speed, float dt) {
  if (!dissolver.IsGone()) dissolver.SetValue(dissolver.Value() + std::max(0.0f, speed) * dt);
  return dissolver.IsGone();
}

void DissolveOnSceneLoad::Start() { _dissolver = &Dissolver::Of(gameObject()); }

void DissolveOnSceneLoad::Update() {
  if (Dissolver* d = _dissolver.Get()) DissolveStep(*d, dissolveSpeed, engine::Time::deltaTime);
}

void DissolveOnTrigger::OnTriggerEnter(engine::Collider& other) {
  if (_target) return;  // one object at a time
  engine::GameObject& go = other.gameObject();
  if (&go == &gameObject()) return;
  if (checkForTag) {
    if (go.tag != objectTag) return;
    // With a non-empty objectTag, clearing the tag stops another tag-checking trigger from
    // claiming the same object.
    go.tag.clear();
    // This object is only hidden here, since its Update must keep running to dissolve the target.
    for (auto* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetEnabled(false);
    if (auto* own = gameObject().GetComponent<engine::Collider>()) own->SetEnabled(false);
  }
  _target = &Dissolver::Of(go);
  _targetCollider = &other;
}

void DissolveOnTrigger::Update() {
  Dissolver* d = _target.Get();
  if (!d) return;
  DissolveStep(*d, dissolveSpeed, engine::Time::deltaTime);
  // At the default speed of 0.1 this is reached after about 6.5 seconds.
  if (d->Value() >= kColliderOffAt) {
    if (auto* c = _targetCollider.Get()) c->SetEnabled(false);
    _target.Reset();
    engine::Destroy(&gameObject());
  }
}

void RegisterDissolvers() {
  engine::RegisterDescribedComponent<Dissolver>("Dissolver");
  engine::RegisterDescribedComponent<DissolveOnSceneLoad>("DissolveOnSceneLoad");
  engine::RegisterDescribedComponent<DissolveOnTrigger>("DissolveOnTrigger");
}

}  // namespace game
