#pragma once
// The controls of one steering scheme (a component of its control panel on the run canvas): reads
// the touch sensors, the accelerometer, the keyboard and a gamepad; steers the player every physics
// step and sends the held attack, grenade, switch and reload actions to the attack component every
// frame. The panel whose scheme is not the saved one removes itself when created.
#include <string>

#include "engine/meta/EnumNames.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/data/EControlType.h"

namespace core {
class UISensor;
}
namespace engine {
class Button;
}

namespace game {

class PlayerMovement;
class Player;

enum class ETurnType : int { Buttons = 0, Swipe = 1, Accelerometer = 2 };
DL_ENUM_NAMES(ETurnType, Buttons, Swipe, Accelerometer)

// A source of steering that replaces the player's own (the autopilot): -1..1, or none.
class ISteeringSource {
 public:
  virtual ~ISteeringSource() = default;
  virtual bool SteeringActive() const = 0;
  virtual float Steering() = 0;
  // Whether fire is held this frame.
  virtual bool AttackHeld() const { return false; }
  // Whether the grenade control is held this frame.
  virtual bool GrenadeHeld() const { return false; }
};

class PlayerInput final : public engine::Component {
 public:
  // Template fields; sensors and buttons are named children of the panel (empty: absent).
  EControlType ControlType = EControlType::Buttons;
  ETurnType TurnType = ETurnType::Buttons;
  std::string AttackSensor = "AttackSensor";
  std::string GrenadeSensor = "GrenadeSensor";
  std::string ChangeWeaponSensor = "ChangeWeaponSensor";
  std::string LeftTurnSensor = "LeftTurnSensor";
  std::string RightTurnSensor = "RightTurnSensor";
  std::string SwipeTurnSensor = "SwipeTurnSensor";
  std::string ButtonPause = "ButtonPause";
  std::string ButtonReload = "ButtonReload";
  float _moveAccelerationFactorOnPhysicalFrame = 0.25f;

  // Steering off for good.
  void Disable() { _isDisable = true; }
  float LastMoveSpeed() const { return _lastMoveSpeed; }
  float StartPressedTime() const { return _startPressedTime; }

  // The raw readings of the three schemes.
  static float ButtonsReading(bool left, bool right) { return left ? -1.0f : (right ? 1.0f : 0.0f); }
  static float SwipeReading(float dx) { return dx > 50.0f ? 1.0f : (dx < -50.0f ? -1.0f : 0.0f); }
  static float AccelerometerReading(float ax);
  // The stimulants' shoot time scale after holding fire for `held` seconds (clamped: b never below 0).
  static float StimulantsScale(float held);
  // An installed steering source (the autopilot) replaces the player's readings while active.
  static inline ISteeringSource* Autopilot = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  static void Describe(engine::meta::Members<PlayerInput>& m) {
    using T = PlayerInput;
    m.Field("ControlType", &T::ControlType);
    m.Field("TurnType", &T::TurnType);
    m.Field("AttackSensor", &T::AttackSensor);
    m.Field("GrenadeSensor", &T::GrenadeSensor);
    m.Field("ChangeWeaponSensor", &T::ChangeWeaponSensor);
    m.Field("LeftTurnSensor", &T::LeftTurnSensor);
    m.Field("RightTurnSensor", &T::RightTurnSensor);
    m.Field("SwipeTurnSensor", &T::SwipeTurnSensor);
    m.Field("ButtonPause", &T::ButtonPause);
    m.Field("ButtonReload", &T::ButtonReload);
    m.Field("moveAcceleration", &T::_moveAccelerationFactorOnPhysicalFrame);
  }

 private:
  core::UISensor* Sensor(const std::string& name) const;
  engine::Button* FindButton(const std::string& name) const;
  bool Held(const std::string& sensor) const;
  float RawSteering() const;
  void OnButtonReload();

  engine::Handle<engine::Button> _pause, _reload;
  int _pauseListener = 0, _reloadListener = 0;
  float _lastMoveSpeed = 0;
  float _turnX = 0;
  bool _isDisable = false;
  float _startPressedTime = -1;
};

}  // namespace game
