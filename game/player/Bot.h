#pragma once
// A bot that plays a run like a decent player, for balance runs: it sees only what a player sees
// (the objects on the street within sight, the danger indicator, the ammunition of its weapons),
// never the spawner's plans. It steers towards lanes with targets and away from crowds, holds fire
// while the targeting has a target, reloads in calm moments, switches to the other weapon when the
// held one is dry, leaves a shelter when the horde comes near, and throws grenades into groups.
// Added to the player by the run root when the program runs with --bot.
#include <vector>

#include "engine/scene/Component.h"
#include "game/player/PlayerInput.h"

namespace game {

// What the bot sees of one object on the street, relative to the player.
struct BotSight {
  float x = 0;   // lateral position
  float dz = 0;  // metres ahead (negative: behind)
  bool zombie = true;
  bool pickup = false;  // ammunition or a weapon box
};

class Bot final : public engine::Component, public ISteeringSource {
 public:
  static inline bool Enabled = false;  // --bot
  static constexpr float kSight = 40;  // metres ahead the bot sees
  float sampleStep = 0.25f;

  bool SteeringActive() const override { return isActiveAndEnabled(); }
  float Steering() override { return _steering; }
  bool AttackHeld() const override;
  float TargetX() const { return _targetX; }

  // The lane to run in: among the free samples (from xFrom in steps of `step`), the one with the
  // best score (pick-ups and targets ahead draw, zombies within 12 m ahead push away, a lane far
  // from x costs a little); x when nothing is free.
  static float ChooseLane(const std::vector<bool>& free, float xFrom, float step, float x,
                          const std::vector<BotSight>& seen);
  // The centre of a group of at least three zombies 8 to 22 m ahead within 3 m of each other, as
  // (found, x, dz).
  static bool FindGroup(const std::vector<BotSight>& seen, float& gx, float& gdz);

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  std::vector<BotSight> Look() const;
  float _steering = 0;
  float _targetX = 0;
  float _grenadeWait = 0;
  float _switchWait = 0;
};

}  // namespace game
