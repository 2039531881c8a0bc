/*
 * Checks the decisions of the bot as plain calculations: which lane to take, which lanes are open,
 * how to steer when stopped, where to find shelter and when a grenade pays off. The functions are
 * static and get all they need as arguments, so no scene is built. Lanes are given as a first x
 * and a step, with one vector entry for each lane.
 */
#include "game/player/Bot.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

// Lanes from -2 to 2 in steps of 1.
const std::vector<bool> kAllFree(5, true);

// A sight holds the x position, the distance ahead, whether it is a zombie and, last, whether it
// is an ammunition box.
TEST(BotTest, ChoosesALaneAwayFromTheCrowdAndTowardsTargets) {
  // `x` is where the bot is and `keep` the lane it holds, which is also the answer when no lane is
  // free.
  struct Case {
    const char* name;
    std::vector<bool> free;
    float x;
    float keep;
    std::vector<BotSight> seen;
    float lane;
  };
  // Three distant zombies at x = 2 pull the bot over to lane 1, while a single one there is too
  // weak a pull to give up the lane held.
  const std::vector<Case> cases = {
      {"nothing seen: stay", kAllFree, 0, 0, {}, 0},
      {"a zombie close ahead: step aside", kAllFree, 0, 0, {{0, 4, true}}, -2},
      {"a zombie far to the side is no threat", kAllFree, 0, 0, {{2, 4, true}}, 0},
      {"a zombie that will have closed in by then is", kAllFree, 0, 0, {{1.5f, 10, true}}, -2},
      {"barrels are no crowd", kAllFree, 0, 0, {{0, 4, false}}, 0},
      {"targets far ahead draw", kAllFree, 0, 0, {{2, 20, true}, {2, 25, true}, {2, 30, true}}, 1},
      {"an ammunition box draws", kAllFree, 0, 0, {{-1, 6, false, true}}, -1},
      {"the lane held is kept against a small pull", kAllFree, 0, 0, {{2, 20, true}}, 0},
      {"only free lanes", {false, false, true, false, false}, -2, -2, {}, 0},
      {"nothing free: keep x", std::vector<bool>(5, false), 1.5f, 1.5f, {}, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(Bot::ChooseLane(c.free, -2, 1, c.x, c.seen, c.keep), c.lane);
  }
}

TEST(BotTest, LanesAreClearOnlyForTheWholeBody) {
  // Rays 0.25 m apart; the body reaches 0.45 m each side, so two rays either way.
  const std::vector<float> rays = {12, 12, 12, 12, 12, 0.5f, 12, 12, 12, 12, 12, 12};
  const std::vector<float> wide = Bot::WidenClearances(rays, 0.25f, Bot::kHalfWidth);
  // 0.45 / 0.25 = 1.8, so two rays on each side matter. The 0.5 at index 5 spreads to indexes 3 to
  // 7, as each ray takes the smallest value in its reach. The two rays at either end get 0 because
  // the body would stick out past the measured range.
  const std::vector<float> expected = {0, 0, 12, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 12, 12, 0, 0};
  ASSERT_EQ(wide.size(), expected.size());
  for (size_t i = 0; i < wide.size(); ++i) EXPECT_FLOAT_EQ(wide[i], expected[i]) << i;

  // A clearance of 6 is open and 4 is not. When no lane qualifies, the best value present serves
  // instead, so both lanes with 3 are returned.
  EXPECT_EQ(Bot::OpenLanes({12, 4, 6, 0}), (std::vector<bool>{true, false, true, false}));
  // Nothing open for long: the lanes as clear as any are.
  EXPECT_EQ(Bot::OpenLanes({1, 3, 3, 0}), (std::vector<bool>{false, true, true, false}));
}

TEST(BotTest, WaitsInAShelterOnlyWhileTheHordeIsFar) {
  // `steering` is -1 for left, 1 for right and 0 for waiting. `danger` is larger the farther off
  // the horde is.
  struct Case {
    const char* name;
    bool shelter;
    float danger;
    std::vector<BotSight> seen;
    float targetX;
    float steering;
  };
  // Outside a shelter the bot never waits, even at danger 1.0. If its target lane is where it
  // already stands, it still pushes right, as steering 0 would leave it stuck.
  const std::vector<Case> cases = {
      {"shelter, horde far: wait", true, 0.9f, {}, 1, 0},
      {"shelter, horde near: leave towards the lane", true, 0.4f, {}, -1, -1},
      {"shelter, a zombie came round it: leave", true, 0.9f, {{0.5f, 1, true}}, 1, 1},
      {"shelter, a zombie beyond it does not count", true, 0.9f, {{0.5f, 4, true}}, 1, 0},
      {"stopped by a crowd: leave at once", false, 1.0f, {{0, 0.6f, true}}, -2, -1},
      {"stopped, best lane straight on: push right", false, 1.0f, {}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(Bot::StoppedSteering(0, c.targetX, c.shelter, c.danger, c.seen), c.steering);
  }
}

TEST(BotTest, SeeksShelterLanesAndPickUps) {
  // Clearances of lanes -2..2: a shelter 4 m ahead of lanes -1 and 2, walls of nothing elsewhere.
  const std::vector<float> clear = {12, 4, 12, 12, 4};
  // From x = 0.5 the lanes -1 and 2 are both 1.5 away and -1 is returned; from x = 1.5 lane 2 is
  // only 0.5 away and wins.
  EXPECT_FLOAT_EQ(Bot::ShelterLane(clear, -2, 1, 0.5f, 0), -1);  // the nearer one, to the left
  EXPECT_FLOAT_EQ(Bot::ShelterLane(clear, -2, 1, 1.5f, 0), 2);
  // When no lane offers a usable shelter, the last argument comes back unchanged.
  EXPECT_FLOAT_EQ(Bot::ShelterLane({12, 1, 12}, -1, 1, 0, 0.5f), 0.5f);  // too close to stop in time
  EXPECT_FLOAT_EQ(Bot::ShelterLane({12, 12, 12}, -1, 1, 0, 0.5f), 0.5f);

  // A copy's "(Clone)" suffix is accepted, but a "Box" prefix alone is not enough, as BoxCollider
  // below shows.
  for (const char* name : {"Ammo", "Ammo(Clone)", "BoxAKA", "BoxSpas", "BoxFN", "BoxMinigun"})
    EXPECT_TRUE(Bot::IsPickUpName(name)) << name;
  for (const char* name : {"Barrel", "Shelter0", "BoxCollider", ""})
    EXPECT_FALSE(Bot::IsPickUpName(name)) << name;
}

TEST(BotTest, FindsGroupsWorthAGrenade) {
  float x = 0, dz = 0;
  // The result is the centre of the group: (1 + 2 + 1.5) / 3 = 1.5 across and (12 + 13 + 14) / 3 =
  // 13 ahead. The zombie at -3, only 5 ahead, is left out.
  EXPECT_TRUE(Bot::FindGroup({{1, 12, true}, {2, 13, true}, {1.5f, 14, true}, {-3, 5, true}}, x, dz));
  EXPECT_FLOAT_EQ(x, 1.5f);
  EXPECT_FLOAT_EQ(dz, 13);
  EXPECT_FALSE(Bot::FindGroup({{1, 12, true}, {2, 13, true}}, x, dz));                    // two are no group
  EXPECT_FALSE(Bot::FindGroup({{1, 3, true}, {2, 4, true}, {1, 5, true}}, x, dz));        // too close
  EXPECT_FALSE(Bot::FindGroup({{1, 12, false}, {2, 13, false}, {1, 14, false}}, x, dz));  // barrels
}

}  // namespace
}  // namespace game
