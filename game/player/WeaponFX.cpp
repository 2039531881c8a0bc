/*
 * Connects muzzle effects to the parent weapon's fire action and plays each shot as a short tween.
 * The base Awake subscribes; each derived Awake runs it first, then looks up its own component,
 * records the starting value and switches the component off. From then on every accepted shot
 * cancels the running tween, resets the look, enables the component and leaves the new tween's
 * completion to disable it.
 */
#include "game/player/WeaponFX.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/player/Weapon.h"

namespace game {

void WeaponFX::Awake() {
  Weapon* weapon = gameObject().GetComponentInParent<Weapon>();
  if (!weapon) {
    engine::Log::Error("Not found Weapon component in parent: " + gameObject().name());
    return;
  }
  _weapon = weapon;
  // The callback captures a handle instead of this, so a shot raised after the effect is gone
  // finds null and does nothing.
  engine::Handle<WeaponFX> self(this);
  _fire = weapon->OnFire.Subscribe([self](int fxIndex) {
    if (WeaponFX* fx = self.Get()) fx->OnFire(fxIndex);
  });
  _subscribed = true;
}

void WeaponFX::OnDestroy() {
  _fire.Reset();
  _subscribed = false;
}

engine::Ease WeaponFX::EaseOf() const {
  engine::Ease ease = engine::Ease::Linear;
  if (!engine::EaseFromName(flashEase, ease))
    engine::Log::Error(gameObject().name() + ": unknown flashEase \"" + flashEase + "\", linear used");
  return ease;
}

// --- The flash quad ---

void WFXFireQuad::Awake() {
  WeaponFX::Awake();
  _renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!_renderer) {
    engine::Log::Error("WFXFireQuad on " + gameObject().name() + ": no renderer to flash");
    return;
  }
  if (colorProperty != "_TintColor" && colorProperty != "_Color")
    engine::Log::Error("WFXFireQuad on " + gameObject().name() + ": colour \"" + colorProperty +
                       "\" is not a renderer colour; the tint is used");
  _startColor = _renderer->tint;
  _renderer->SetEnabled(false);
}

bool WFXFireQuad::Shown() const { return _renderer && _renderer->enabled(); }

void WFXFireQuad::OnFire(int fxIndex) {
  engine::MeshRenderer* r = _renderer.Get();
  // Each quad answers one hand only: with FxIndex 1 it ignores a shot reported as 0.
  if (fxIndex != FxIndex || !r) return;
  // Under rapid fire the previous flash may still be running, and its completion would hide the
  // quad in the middle of the new one. The lookup is by target, which is why the new tween sets
  // its target below.
  engine::Tweens::Kill(r);
  const int degrees = engine::Random::Range(30, 180);
  // The turn multiplies the current rotation, so angles add up: 40 degrees and then 100 leave the
  // quad 140 from where it began.
  transform().SetLocalRotation(transform().localRotation() *
                               glm::angleAxis(glm::radians(static_cast<float>(degrees)), glm::vec3(0, 0, 1)));
  r->SetEnabled(true);
  r->tint = fromColor;
  engine::Handle<engine::MeshRenderer> renderer(r);
  engine::Tween& t =
      engine::Tweens::ColorTo([renderer] { return renderer ? renderer->tint : engine::Color{}; },
                              [renderer](const engine::Color& c) {
                                if (renderer) renderer->tint = c;
                              },
                              toColor, flashTime);
  t.target = r;
  t.SetEase(EaseOf()).SetLink(*r).OnComplete([renderer] {
    if (renderer) renderer->SetEnabled(false);
  });
}

// --- The flash light ---

void WFXLightFlash::Awake() {
  WeaponFX::Awake();
  _light = gameObject().GetComponent<engine::Light>();
  if (!_light) {
    engine::Log::Error("WFXLightFlash on " + gameObject().name() + ": no light to flash");
    return;
  }
  _startIntensity = _light->intensity;
  _light->SetEnabled(false);
}

void WFXLightFlash::OnFire(int) {
  engine::Light* light = _light.Get();
  if (!light) return;
  engine::Tweens::Kill(light);
  // A tween cut short leaves the intensity part-way down, so each flash restarts from the value
  // saved in Awake.
  light->intensity = _startIntensity;
  light->SetEnabled(true);
  engine::Handle<engine::Light> l(light);
  engine::Tween& t = engine::Tweens::Value(_startIntensity, 0.0f, flashTime, [l](float v) {
    if (l) l->intensity = v;
  });
  t.target = light;
  t.SetEase(EaseOf()).SetLink(*light).OnComplete([l] {
    if (l) l->SetEnabled(false);
  });
}

}  // namespace game
