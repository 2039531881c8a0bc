#pragma once
// The game's time scale: the product of four independent slow-down factors. Setting any factor
// sets the engine's time scale to the product and the physics step to the unscaled step times it,
// clamped to [0.00001, 0.025] s.
#include <functional>

namespace core {

class TimeScaleManager {
 public:
  static float DevScale() { return _dev; }
  static float GameScale() { return _game; }
  static float SideMissionScale() { return _side; }
  static float ShootScale() { return _shoot; }
  static void SetDevScale(float v);
  static void SetGameScale(float v);
  static void SetSideMissionScale(float v);
  static void SetShootScale(float v);
  static float TotalScale() { return _dev * _game * _side * _shoot; }

  // GameScale and SideMissionScale back to 1 and the game's pause flag cleared (through OnReset,
  // which the game installs); ShootScale and DevScale are kept.
  static void Reset();
  static inline std::function<void()> OnReset;

  // All four factors back to 1 (process start; tests).
  static void ResetAll();

 private:
  static void Apply();
  static inline float _dev = 1, _game = 1, _side = 1, _shoot = 1;
};

}  // namespace core
