#pragma once
// Muzzle effects on a weapon's model, driven by the weapon's fire event (the hand that fired: 0, or 1
// for the second hand of a two-handed pair). A weapon effect finds the weapon among its parents when it
// is created; without one it logs "Not found Weapon component in parent" and listens to nothing.
//
// Template components:
//   "WFXFireQuad"   the flash quad (a MeshRenderer on its object): hidden until its hand fires, then
//                   turned about its forward axis by a whole random angle in [30, 180) degrees, shown in
//                   "fromColor" and tinted to "toColor" over "flashTime" seconds ("flashEase", an ease
//                   name such as "OutQuad"), hidden again. "FxIndex": the hand it answers;
//                   "colorProperty": the colour it drives ("_Color" or "_TintColor": the renderer's tint).
//   "WFXLightFlash" the flash light (a Light on its object): on every shot lit at its full intensity and
//                   faded to 0 over "flashTime" with "flashEase", then switched off.
#include <string>

#include "core/jet/Action.h"
#include "engine/base/Color.h"
#include "engine/meta/ColorMeta.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"

namespace engine {
class Light;
class MeshRenderer;
class Tween;
}  // namespace engine

namespace game {

class Weapon;

class WeaponFX : public engine::Component {
 public:
  std::string flashEase = "OutQuad";
  float flashTime = 1;

  static void Describe(engine::meta::Members<WeaponFX>& m) {
    m.Field("flashEase", &WeaponFX::flashEase).MayBeMissing();
    m.Field("flashTime", &WeaponFX::flashTime).MayBeMissing();
  }

  void Awake() override;
  void OnDestroy() override;
  // The shot of hand `fxIndex`.
  virtual void OnFire(int fxIndex) = 0;
  // The weapon found among the parents (null when there was none).
  Weapon* weapon() const { return _weapon.Get(); }
  bool IsSubscribed() const { return _subscribed; }

 protected:
  engine::Ease EaseOf() const;

 private:
  engine::Handle<Weapon> _weapon;
  core::Subscription _fire;
  bool _subscribed = false;
};

class WFXFireQuad final : public WeaponFX {
 public:
  std::string colorProperty = "_TintColor";
  engine::Color fromColor{1.0f, 0.85f, 0.5f, 1.0f};
  engine::Color toColor{1.0f, 0.4f, 0.1f, 0.0f};
  int FxIndex = 0;

  void Awake() override;
  void OnFire(int fxIndex) override;
  bool Shown() const;
  std::string TypeName() const override { return "WFXFireQuad"; }
  static void Describe(engine::meta::Members<WFXFireQuad>& m) {
    m.Base<WeaponFX>();
    m.Field("colorProperty", &WFXFireQuad::colorProperty).MayBeMissing();
    m.Field("fromColor", &WFXFireQuad::fromColor).MayBeMissing();
    m.Field("toColor", &WFXFireQuad::toColor).MayBeMissing();
    m.Field("FxIndex", &WFXFireQuad::FxIndex).MayBeMissing();
  }

 private:
  engine::Handle<engine::MeshRenderer> _renderer;
  engine::Color _startColor{1.0f};
};

class WFXLightFlash final : public WeaponFX {
 public:
  void Awake() override;
  void OnFire(int fxIndex) override;
  float StartIntensity() const { return _startIntensity; }
  std::string TypeName() const override { return "WFXLightFlash"; }
  static void Describe(engine::meta::Members<WFXLightFlash>& m) { m.Base<WeaponFX>(); }

 private:
  engine::Handle<engine::Light> _light;
  float _startIntensity = 0;
};

}  // namespace game
