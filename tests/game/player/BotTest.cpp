#include "game/player/Bot.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

// Lanes from -2 to 2 in steps of 1.
const std::vector<bool> kAllFree(5, true);

TEST(BotTest, ChoosesALaneAwayFromTheCrowdAndTowardsTargets) {
  struct Case {
    const char* name;
    std::vector<bool> free;
    float x;
    std::vector<BotSight> seen;
    float lane;
  };
  const std::vector<Case> cases = {
      {"nothing seen: stay", kAllFree, 0, {}, 0},
      {"a zombie close ahead: step aside", kAllFree, 0, {{0, 4, true}}, -2},
      {"barrels are no crowd", kAllFree, 0, {{0, 4, false}}, 0},
      {"targets far ahead draw", kAllFree, 0, {{2, 20, true}, {2, 25, true}, {2, 30, true}}, 1},
      {"an ammunition box draws", kAllFree, 0, {{-1, 6, false, true}}, -1},
      {"only free lanes", {false, false, true, false, false}, -2, {}, 0},
      {"nothing free: keep x", std::vector<bool>(5, false), 1.5f, {}, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(Bot::ChooseLane(c.free, -2, 1, c.x, c.seen), c.lane);
  }
}

TEST(BotTest, FindsGroupsWorthAGrenade) {
  float x = 0, dz = 0;
  EXPECT_TRUE(Bot::FindGroup({{1, 12, true}, {2, 13, true}, {1.5f, 14, true}, {-3, 5, true}}, x, dz));
  EXPECT_FLOAT_EQ(x, 1.5f);
  EXPECT_FLOAT_EQ(dz, 13);
  EXPECT_FALSE(Bot::FindGroup({{1, 12, true}, {2, 13, true}}, x, dz));                    // two are no group
  EXPECT_FALSE(Bot::FindGroup({{1, 3, true}, {2, 4, true}, {1, 5, true}}, x, dz));        // too close
  EXPECT_FALSE(Bot::FindGroup({{1, 12, false}, {2, 13, false}, {1, 14, false}}, x, dz));  // barrels
}

}  // namespace
}  // namespace game
