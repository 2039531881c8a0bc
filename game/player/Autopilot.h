#pragma once
// Steers the player by a simple rule, so a run can be watched or simulated without input: keep to
// the middle of the free width ahead, and leave a shelter once the danger indicator falls below 0.5.
// Added to the player by the run root when the program runs with --autopilot.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "game/player/PlayerInput.h"

namespace game {

class Autopilot final : public engine::Component, public ISteeringSource {
 public:
  static inline bool Enabled = false;  // --autopilot
  float lookAhead = 12;                // metres checked ahead for obstacles
  float sampleStep = 0.25f;            // metres between the checked lanes

  bool SteeringActive() const override { return isActiveAndEnabled(); }
  float Steering() override { return _steering; }
  // Holds fire while the targeting has chosen a target.
  bool AttackHeld() const override;
  // Holds the grenade while a crowd (three or more live zombies) stands 8 to 20 m ahead.
  bool GrenadeHeld() const override;
  // The number of live zombies among `zs` (Z offsets ahead of the player) in that band.
  static int CrowdAhead(const std::vector<float>& zs);
  float TargetX() const { return _targetX; }

  // The middle of the free stretch of `free` (samples from xFrom in steps of `step`) nearest to x;
  // x itself when nothing is free.
  static float FreeMiddle(const std::vector<bool>& free, float xFrom, float step, float x);
  // The steering toward targetX from x, standing in a shelter or not, with the danger indicator.
  static float SteeringFor(float x, float targetX, bool isStop, float danger);

  // The street's width (min and max X) at z, from the level's block widths.
  static glm::vec2 StreetRange(float z);
  // Which lanes (from range.x + 0.4 to range.y - 0.4 in steps of `step`) are free of obstacles
  // over `lookAhead` metres from pos (over shorter stretches when none is); `self` is not one.
  static std::vector<bool> FreeLanes(const engine::GameObject& self, glm::vec3 pos, glm::vec2 range,
                                     float step, float lookAhead);

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  float _steering = 0;
  float _targetX = 0;
};

}  // namespace game
