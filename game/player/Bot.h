#pragma once
// A bot that plays a run like a decent player, for balance runs: it sees only what a player sees
// (the objects on the street within sight, the street's walls and shelters, the danger indicator,
// the ammunition of its weapons), never the spawner's plans. It steers towards lanes with targets
// and away from crowds, slips round zombies that block the road (steering also starts the run
// again after a stop, as a player's does), holds fire while the targeting has a target, reloads in
// calm moments, switches to the other weapon when the held one is dry or reloading with zombies
// close, waits in a shelter until the horde comes near, and throws grenades into groups.
// Added to the player by the run root when the program runs with --bot.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/data/EMissionType.h"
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
  // The danger indicator below which the bot leaves a shelter (the horde is about 6 m behind).
  static constexpr float kLeaveShelter = 0.5f;
  // ... and in a mission that counts shelter uses, once the use has counted (the horde 10 m behind).
  static constexpr float kLeaveCountedShelter = 0.8f;
  float sampleStep = 0.25f;

  bool SteeringActive() const override { return isActiveAndEnabled(); }
  float Steering() override { return _steering; }
  bool AttackHeld() const override;
  float TargetX() const { return _targetX; }

  // Closing speed on a zombie ahead (run speed plus its walk), its sideways step per second, and
  // the sideways gap that keeps the runner clear of it.
  static constexpr float kClosing = 7.5f;
  static constexpr float kZombieSidestep = 1.2f;
  static constexpr float kClearGap = 1.1f;
  // Half the runner's width: a lane is free only when the whole body passes.
  static constexpr float kHalfWidth = 0.45f;
  static constexpr float kLookAhead = 12;
  static constexpr float kOpenReach = 5;

  // The lane to run in: among the free samples (from xFrom in steps of `step`), the one with the
  // best score (pick-ups and targets ahead draw; zombies ahead that would be too close when the
  // runner reaches them push away, the more the nearer they are; the lane kept so far gets a bonus;
  // a lane far from x costs a little); x when nothing is free.
  static float ChooseLane(const std::vector<bool>& free, float xFrom, float step, float x,
                          const std::vector<BotSight>& seen, float keep);
  // The centre of a group of at least three zombies 8 to 22 m ahead within 3 m of each other, as
  // (found, x, dz).
  static bool FindGroup(const std::vector<BotSight>& seen, float& gx, float& gdz);
  // How far each lane (from range.x + 0.4 to range.y - 0.4 in steps of `step`) is clear of walls
  // and shelters ahead of pos for the whole body, up to lookAhead.
  static std::vector<float> Clearances(const engine::GameObject& self, glm::vec3 pos, glm::vec2 range,
                                       float step, float lookAhead);
  // The clearance of a lane for the body: the least of the rays within halfWidth of it (a lane
  // whose body would stick out of the street has none).
  static std::vector<float> WidenClearances(const std::vector<float>& ray, float step, float halfWidth);
  // The lanes worth running in: clear for kOpenReach metres, or as clear as any lane is.
  static std::vector<bool> OpenLanes(const std::vector<float>& clear);
  // The lane nearest x with a shelter 2 to 10 m ahead of it, for a mission that counts shelters;
  // `otherwise` when there is none.
  static float ShelterLane(const std::vector<float>& clear, float xFrom, float step, float x,
                           float otherwise);
  // Whether the mission's main or side task counts shelters used or kills from them (the player
  // has read it in the briefing).
  static bool WantsShelters();
  // Whether the mission's main or side task is of this type.
  static bool MissionCounts(EMissionType type);
  // Whether a trigger on the street with this name is an ammunition or weapon box the runner
  // picks up by touching it.
  static bool IsPickUpName(const std::string& name);
  // What to do while stopped: wait (0) behind a shelter until the danger indicator falls below
  // `leave`, unless a zombie has come round it within reach; anything else that stops the
  // run (a crowd in the road) is left at once, with a full push towards targetX (to the right
  // when targetX is x itself).
  static float StoppedSteering(float x, float targetX, bool shelterAhead, float danger,
                               const std::vector<BotSight>& seen, float leave = kLeaveShelter);
  // The street's width at pos: up to the first wall on either side within 8 m (what a player sees
  // of it), else `fallback`.
  static glm::vec2 SeenStreet(const engine::GameObject& self, glm::vec3 pos, glm::vec2 fallback);
  // Whether a static obstacle (a shelter) stands within `reach` metres straight ahead.
  static bool ObstacleAhead(const engine::GameObject& self, glm::vec3 pos, float reach);

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  std::vector<BotSight> Look() const;
  void UseWeapons(const std::vector<BotSight>& seen);
  float _steering = 0;
  float _targetX = 0;
  float _grenadeWait = 0;
  float _switchWait = 0;
};

}  // namespace game
