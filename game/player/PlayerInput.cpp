/*
 * Turns touch, keyboard, gamepad and autopilot input into calls on the player. Awake decides
 * whether this panel survives and hooks up its buttons. FixedUpdate picks one steering value,
 * smooths it and passes it to PlayerMovement::Turn, while Update merges the sources of each action
 * and calls the attack component. Update also slows shooting during long fire when stimulants are
 * equipped, with _startPressedTime carrying the start of the hold between frames.
 */
#include "game/player/PlayerInput.h"

#include <algorithm>
#include <cmath>

#include "core/timing/TimeScaleManager.h"
#include "core/ui/UISensor.h"
#include "core/utils/Extensions.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/app/A.h"
#include "game/data/Prefs.h"
#include "game/player/EquipLogic.h"
#include "game/player/IPlayerAttack.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/screens/RunGist.h"

namespace game {

namespace {

using engine::Input;

bool GamepadAxisHeld(const char* axis) { return Input::GetGamepadAxis(axis) > 0.5f; }

// Desktop controls beside the touch panel: keyboard and gamepad.
bool FireHeld() {
  // These helpers report a held state, not a fresh press, so the matching attack call repeats
  // every frame while the control is down.
  return Input::GetKey("w") || Input::GetKey("space") || Input::GetGamepadButton("a") ||
         GamepadAxisHeld("righttrigger");
}
bool GrenadeHeld() { return Input::GetKey("q") || Input::GetKey("g") || Input::GetGamepadButton("b"); }
bool SwitchHeld() { return Input::GetKey("s") || Input::GetKey("tab") || Input::GetGamepadButton("y"); }
bool ReloadHeld() { return Input::GetKey("e") || Input::GetKey("r") || Input::GetGamepadButton("x"); }

// -1, +1 or 0 from the keys and the gamepad's stick and pad; A (left) wins over D (right).
float KeySteering() {
  if (Input::GetKey("a") || Input::GetKey("left") || Input::GetGamepadButton("dpleft")) return -1.0f;
  if (Input::GetKey("d") || Input::GetKey("right") || Input::GetGamepadButton("dpright")) return 1.0f;
  const float stick = Input::GetGamepadAxis("leftx");
  // The stick has a dead zone of 0.3 and beyond it counts as fully left or right; a reading of 0.4
  // gives 1.
  if (std::fabs(stick) > 0.3f) return stick < 0 ? -1.0f : 1.0f;
  return 0.0f;
}

}  // namespace

// Tilt below 0.05 is ignored as noise, and full steering is reached at 0.25: a tilt of 0.1 gives
// 0.4, and 0.3 gives 1.2, clamped to 1.
float PlayerInput::AccelerometerReading(float ax) {
  if (std::fabs(ax) < 0.05f) return 0.0f;
  return std::clamp(4.0f * ax, -1.0f, 1.0f);
}

float PlayerInput::StimulantsScale(float held) {
  // Held up to 0.1 s changes nothing; then b = (5 - (held - 0.1)) / 5, clamped at 0 before the fourth
  // power so that long fire stays at the floor of 55 % instead of speeding up again.
  if (held <= 0.1f) return 1.0f;
  // Held for 0.6 s, b is 0.9 and the scale about 0.66; the floor of 0.55 is reached after roughly
  // 0.8 s.
  const float b = std::max(0.0f, (5.0f - (held - 0.1f)) / 5.0f);
  return std::clamp(b * b * b * b, 0.55f, 1.0f);
}

void PlayerInput::Awake() {
  if (Prefs::Settings && Prefs::Settings->ControlType != ControlType) {
    // Returning here leaves both button handles empty, so a panel of the wrong scheme adds no
    // listeners and OnDestroy has none to remove.
    engine::Destroy(&gameObject());
    return;
  }
  _pause = FindButton(ButtonPause);
  _reload = FindButton(ButtonReload);
  if (auto* b = _pause.Get()) _pauseListener = b->onClick.AddListener([this] { OnButtonReload(); });
  if (auto* b = _reload.Get()) _reloadListener = b->onClick.AddListener([this] { OnButtonReload(); });
}

void PlayerInput::Start() {}

void PlayerInput::OnDestroy() {
  // The listeners capture this, so they must go before the component does; a button may lie
  // outside this panel and outlive it. The handle check covers a button that was not found or is
  // already gone.
  if (auto* b = _pause.Get()) b->onClick.RemoveListener(_pauseListener);
  if (auto* b = _reload.Get()) b->onClick.RemoveListener(_reloadListener);
}

void PlayerInput::OnButtonReload() {
  if (auto* gist = A::RunGist.Get()) gist->OnReloadButton();
}

core::UISensor* PlayerInput::Sensor(const std::string& name) const {
  if (name.empty()) return nullptr;
  auto* go = core::FindChildWithName(gameObject(), name);
  return go ? go->GetComponent<core::UISensor>() : nullptr;
}

// Looks inside this panel first and then under its parent, so that panels can share a button
// placed beside them. Null when the name is empty, nothing matches or the match has no Button.
engine::Button* PlayerInput::FindButton(const std::string& name) const {
  if (name.empty()) return nullptr;
  auto* go = core::FindChildWithName(gameObject(), name);
  if (!go && gameObject().transform().parent())
    go = core::FindChildWithName(gameObject().transform().parent()->gameObject(), name);
  return go ? go->GetComponent<engine::Button>() : nullptr;
}

// A sensor that is absent from this panel reads as not pressed, so a panel can leave out controls.
bool PlayerInput::Held(const std::string& sensor) const {
  auto* s = Sensor(sensor);
  return s && s->IsPressed();
}

float PlayerInput::RawSteering() const {
  switch (TurnType) {
    case ETurnType::Buttons:
      return ButtonsReading(Held(LeftTurnSensor), Held(RightTurnSensor));
    case ETurnType::Swipe: {
      auto* s = Sensor(SwipeTurnSensor);
      return SwipeReading(s ? s->GetStickInfo().x : 0.0f);
    }
    case ETurnType::Accelerometer:
      return AccelerometerReading(Input::acceleration().x);
  }
  return 0.0f;
}

void PlayerInput::FixedUpdate() {
  if (_isDisable) return;
  float target;
  // An active autopilot replaces the player's steering altogether; otherwise keys or gamepad win
  // over the panel's own scheme whenever they are not neutral.
  if (Autopilot && Autopilot->SteeringActive()) {
    target = Autopilot->Steering();
  } else {
    const float keys = KeySteering();
    target = keys != 0.0f ? keys : RawSteering();
  }
  _turnX = target;
  // Moves a fixed share of the way to the target each physics step: with 0.25, a turn from rest to
  // 1 gives 0.25, 0.44, 0.58 and so on. Releasing the control decays the same way.
  const float smoothed = _lastMoveSpeed + (target - _lastMoveSpeed) * _moveAccelerationFactorOnPhysicalFrame;
  if (auto* p = A::Player.Get())
    if (auto* m = p->GetMovement()) m->Turn(smoothed);
  _lastMoveSpeed = smoothed;
}

void PlayerInput::Update() {
  Player* player = A::Player.Get();
  IPlayerAttack* attack = player ? player->GetAttack() : nullptr;
  const bool fire = Held(AttackSensor) || FireHeld() || (Autopilot && Autopilot->AttackHeld());
  if (attack) {
    if (fire) attack->Attack();
    if (Held(GrenadeSensor) || GrenadeHeld() || (Autopilot && Autopilot->GrenadeHeld()))
      attack->AttackGrenade();
    if (Held(ChangeWeaponSensor) || SwitchHeld()) attack->SwitchWeapon();
    if (ReloadHeld()) attack->Reload();
  }
  if (Input::GetKeyDown("p") || Input::GetKeyDown("escape") || Input::GetGamepadButtonDown("start"))
    if (auto* b = _pause.Get()) b->Press();
  // Without stimulants the shoot scale is left untouched by this component.
  if (!core::BaseA::HasLogic<EquipLogic>() || !core::BaseA::Logic<EquipLogic>().IsStimulants()) return;
  const float now = static_cast<float>(engine::Time::timeSinceLevelLoad);
  if (fire) {
    // A negative time means fire was not held; the first held frame stores the start, so the scale
    // begins at 1, and releasing resets it for the next hold.
    if (_startPressedTime < 0) _startPressedTime = now;
    core::TimeScaleManager::SetShootScale(StimulantsScale(now - _startPressedTime));
  } else {
    core::TimeScaleManager::SetShootScale(1.0f);
    _startPressedTime = -1;
  }
}

}  // namespace game
