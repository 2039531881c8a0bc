// The coins and gems display: counts to the new balance over two real seconds, ends exactly on it,
// ignores the game's time scale, and stops listening once destroyed.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "game/missions/TransactionManager.h"
#include "game/screens/MoneyHolderSubgist.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/data/PrefsFixture.h"

namespace {

using game::MoneyHolderSubgist;
using game::TransactionManager;

struct MoneyHolderTest : game::PrefsFixture {
  std::unique_ptr<enginetest::HeadlessWorld> world;
  MoneyHolderSubgist* money = nullptr;

  void SetUp() override {
    PrefsFixture::SetUp();
    TransactionManager::SetCoins(1000);
    TransactionManager::SetGems(10);
    world = std::make_unique<enginetest::HeadlessWorld>(
        [this](engine::Scene& scene) {
          money = engine::GameObject::Create("Money", &scene)->AddComponent<MoneyHolderSubgist>();
        },
        0.25);
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    world.reset();
    PrefsFixture::TearDown();
  }
};

TEST_F(MoneyHolderTest, ShowsTheBalancesAtOnceThenCountsChangesOverTwoRealSeconds) {
  EXPECT_EQ(money->_coins.Get(), 1000);
  EXPECT_EQ(money->_gems.Get(), 10);
  engine::Time::SetTimeScale(0);  // a paused game: the display still counts
  TransactionManager::ShiftCoins(400);
  EXPECT_EQ(money->_coins.Get(), 1000);  // nothing jumps
  world->Frames(4);                      // one real second
  EXPECT_GT(money->_coins.Get(), 1000);
  EXPECT_LT(money->_coins.Get(), 1400);
  EXPECT_EQ(money->_gems.Get(), 10);  // the unchanged value does not move
  world->Frames(4);
  EXPECT_EQ(money->_coins.Get(), 1400);
  EXPECT_FALSE(money->Animating());
}

TEST_F(MoneyHolderTest, EndsOnTheExactBalanceForHugeAndFallingValues) {
  struct Case {
    std::int64_t coins, gems;
  };
  for (const Case& c : {Case{(std::int64_t{1} << 62) + 7, 3}, Case{5, 0}, Case{9'007'199'254'740'993, 1}}) {
    TransactionManager::SetCoins(c.coins);
    TransactionManager::SetGems(c.gems);
    money->Step(0.7f);
    money->Step(0.7f);
    money->Step(0.7f);
    EXPECT_EQ(money->_coins.Get(), c.coins);
    EXPECT_EQ(money->_gems.Get(), c.gems);
  }
}

TEST_F(MoneyHolderTest, AChangeDuringTheCountRetargetsFromTheShownValue) {
  TransactionManager::ShiftCoins(1000);  // towards 2000
  money->Step(1.0f);
  const std::int64_t midway = money->_coins.Get();
  TransactionManager::ShiftCoins(-1500);  // now towards 500, from where it stands
  money->Step(0.01f);
  EXPECT_LE(money->_coins.Get(), midway);
  money->Step(2.0f);
  EXPECT_EQ(money->_coins.Get(), 500);
}

TEST_F(MoneyHolderTest, ADestroyedDisplayIsNoLongerTold) {
  engine::Destroy(&money->gameObject());
  world->Frames(1);
  TransactionManager::ShiftCoins(5);  // would reach freed memory if it still listened
  EXPECT_EQ(TransactionManager::GetCoins(), 1005);
}

}  // namespace
