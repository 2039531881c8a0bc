/*
 * Tests how the LevelController spreads damage, counts deaths and metres, wakes or resets enemies
 * and runs the slow motion. Fields register with it when they are added to the scene, and
 * FakeField records each blow, abstract hit and call it receives. A test gives the controller one
 * command or bus event, then reads those records and the controller's own counters. Effects that
 * come late, such as barrel chains, waking and the slow-motion ramp, need frames to run before
 * they can be checked.
 */
#include <gtest/gtest.h>

#include "core/bus/BusEventManager.h"
#include "game/events/EventRunFinished.h"
#include "game/events/EventSideMissionCompleted.h"
#include "tests/game/run/RunTestSupport.h"

using namespace game;
using gametest::FakeField;

namespace {

class LevelControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { gametest::ResetRunStatics(); }
  void TearDown() override { gametest::ResetRunStatics(); }
};

TEST_F(LevelControllerTest, AnExplosionDamagesTwelveEnemiesNineWithEffectsAndChainsThreeBarrels) {
  std::vector<FakeField*> enemies, barrels;
  LevelController* lc = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) {
    gametest::AddPlayer(s, -50);
    lc = gametest::AddLevelController(s);
    // The row reaches from x = 0 to 3.3, so all twelve stand inside the blast radius of 5.
    for (int i = 0; i < 12; ++i) enemies.push_back(gametest::AddField(s, {i * 0.3f, 0, 10}));
    for (int i = 0; i < 3; ++i)
      barrels.push_back(gametest::AddField(s, {-1, 0, 10 + i * 0.5f}, EFieldObject::Barrel));
    gametest::AddField(s, {0, 0, 30});  // out of range
  });
  // Twelve enemies, three barrels and the distant one: registration does not depend on distance.
  ASSERT_EQ(lc->GetObjectsList().size(), 16u);
  const double t0 = engine::Time::time;
  lc->TakeBlowDamage({0, 0, 10}, 5, 40, 3, 20, false, false);
  for (size_t i = 0; i < enemies.size(); ++i) {
    // Read straight after the call with no frame run, so enemies must be damaged at once.
    ASSERT_EQ(enemies[i]->blows.size(), 1u) << i;
    EXPECT_FLOAT_EQ(enemies[i]->blows[0].first, 40);
    // The second value of a blow is its effects flag. All twelve take the full 40, and only the
    // effects are limited to nine. The result depends on the list keeping the order in which the
    // objects were added.
    EXPECT_EQ(enemies[i]->blows[0].second, i < 9) << "only the first nine in list order show effects";
  }
  for (auto* b : barrels) EXPECT_TRUE(b->blows.empty()) << "barrels follow later";
  w.Frames(120);  // 2 s: the last barrel waits at most 3 x 0.5 s
  for (size_t k = 0; k < barrels.size(); ++k) {
    ASSERT_EQ(barrels[k]->blows.size(), 1u) << k;
    // Barrels do not get the 40 meant for enemies but a fixed 900, and without effects.
    EXPECT_EQ(barrels[k]->blows[0], std::make_pair(900.0f, false));
    const double delay = barrels[k]->blowTimes[0] - t0;
    // The waits add up along the list, each step between 0.02 and 0.5 s. The third barrel so goes
    // off between 0.06 and 1.5 s, and the extra margins absorb the frame steps.
    EXPECT_GE(delay, (k + 1) * 0.02 - 0.02) << k;
    EXPECT_LE(delay, (k + 1) * 0.5 + 0.05) << k;
  }
}

TEST_F(LevelControllerTest, WithoutEnemyDamageOnlyBarrelsAndThePlayerAreHit) {
  FakeField *enemy = nullptr, *barrel = nullptr;
  LevelController* lc = nullptr;
  engine::GameObject* player = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) {
    player = gametest::AddPlayer(s, 0);
    lc = gametest::AddLevelController(s);
    enemy = gametest::AddField(s, {0, 0, 1});
    barrel = gametest::AddField(s, {0, 0, 1.5f}, EFieldObject::Barrel);
  });
  Global::RunInProgress = true;
  Global::SetRunType(ERunType::Endless);
  // The third argument is the enemy damage. At zero the enemy gets no call at all, not a blow of
  // 0, while barrels still chain.
  lc->TakeBlowDamage({0, 0, 1}, 5, 0, 3, 20, true, false);
  w.Frames(60);
  EXPECT_TRUE(enemy->blows.empty());
  EXPECT_EQ(barrel->blows.size(), 1u);
  // Down by the full 20: the player is 1 m from the blast, inside the player radius of 3.
  EXPECT_FLOAT_EQ(player->GetComponent<PlayerHealth>()->CurrentHealth(), 80);
  EXPECT_EQ(player->GetComponent<Player>()->BlowCount(), 1) << "camera shake within 20 m";
}

TEST_F(LevelControllerTest, AbstractDamageSparesTheSourceAndFarObjects) {
  FakeField *source = nullptr, *near = nullptr, *far = nullptr;
  LevelController* lc = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) {
    gametest::AddPlayer(s, -40);
    lc = gametest::AddLevelController(s);
    source = gametest::AddField(s, {1, 0, 5});
    near = gametest::AddField(s, {2.5f, 0, 6});
    far = gametest::AddField(s, {1, 0, 9});
  });
  // The call names no source object, only a point, so the source is known by standing exactly
  // there. Near is about 1.8 m away, inside the radius of 2, and Far is 4 m away.
  lc->TakeAbstractDamage({1, 0, 5}, 2, 7);
  EXPECT_TRUE(source->abstract.empty());
  EXPECT_EQ(near->abstract, std::vector<float>{7});
  EXPECT_TRUE(far->abstract.empty());
}

TEST_F(LevelControllerTest, DeathsCountKillsSignalBloodInFrontAndRegistrationKeepsTheDebugLine) {
  struct Case {
    glm::vec3 at;
    bool blood;
    float dx;
  };
  // Blood needs a death in front, neither too close nor too far nor too much to the side. At 3 m
  // ahead and 1 m left it shows and passes on the sideways offset of -1. At 0.4 m, at 4 m and at
  // 1.6 m sideways it does not.
  const Case cases[] = {
      {{-1, 0, 3}, true, -1}, {{0, 0, 0.4f}, false, 0}, {{0, 0, 4}, false, 0}, {{1.6f, 0, 2}, false, 0}};
  for (const auto& c : cases) {
    // Each case builds its own world, so the kill count and the score start from zero and can be
    // compared with fixed numbers.
    gametest::ResetRunStatics();
    LevelController* lc = nullptr;
    FakeField* z = nullptr;
    enginetest::HeadlessWorld w([&](engine::Scene& s) {
      gametest::AddPlayer(s, 0);
      lc = gametest::AddLevelController(s);
      z = gametest::AddField(s, c.at);
    });
    std::vector<float> blood;
    lc->BloodOnFace = [&](float dx) { blood.push_back(dx); };
    lc->OnZombieDeath(*z);
    EXPECT_EQ(lc->Killed.Get(), 1);
    EXPECT_EQ(blood.size(), c.blood ? 1u : 0u) << c.at.z;
    if (c.blood && !blood.empty()) {
      EXPECT_FLOAT_EQ(blood[0], c.dx);
    }
    EXPECT_EQ(lc->GetSlowmoScore(), 8) << "a death within 12 m adds to the slow-motion score";
  }
  EXPECT_EQ(LevelController::DebugLine(3), "zmb:3");
}

TEST_F(LevelControllerTest, UnregisteringAnUnknownObjectOnlyRefreshesAndSweepsSurviveRemovals) {
  LevelController* lc = nullptr;
  FakeField *a = nullptr, *b = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) {
    gametest::AddPlayer(s, -40);
    lc = gametest::AddLevelController(s);
    a = gametest::AddField(s, {0, 0, 0});
    b = gametest::AddField(s, {0, 0, 0.5f});
  });
  // Never added to a scene or registered, so removing it must leave both real objects on the list.
  FakeField stranger;
  lc->OnRemoveZombie(stranger);
  EXPECT_EQ(lc->GetObjectsList().size(), 2u);
  // Disabling the object is enough to unregister it, and the sweeps that follow then run over the
  // shortened list.
  a->gameObject().SetActive(false);
  EXPECT_EQ(lc->GetObjectsList().size(), 1u);
  lc->GoAwayZombies();
  EXPECT_EQ(b->goAways, 1);
  lc->WakeUpAllZombies();
  // Twenty frames are 0.33 s, before the half second is up; twenty more make 0.67 s.
  w.Frames(20);
  EXPECT_EQ(b->wakes, 0) << "after half a second";
  w.Frames(20);
  EXPECT_EQ(b->wakes, 1);
  EXPECT_FLOAT_EQ(lc->GetSituationDangerScore(), 2);
}

TEST_F(LevelControllerTest, MetresTruncateTowardZeroAndTheRunEndsWithItsEvent) {
  LevelController* lc = nullptr;
  engine::GameObject* player = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) {
    player = gametest::AddPlayer(s, 0);
    lc = gametest::AddLevelController(s);
  });
  player->transform().SetPosition({0, 0, 12.9f});
  w.Frames(1);
  EXPECT_EQ(lc->Meters.Get(), 12);
  // Truncation gives 0 here, where rounding down would give -1 metres.
  player->transform().SetPosition({0, 0, -0.7f});
  w.Frames(1);
  EXPECT_EQ(lc->Meters.Get(), 0);
  EXPECT_FALSE(lc->IsEnded());
  // The controller ends the run on hearing this event; the test calls nothing on it directly.
  core::BusEventManager<EventRunFinished>::Publish(nullptr, EventRunFinished());
  EXPECT_TRUE(lc->IsEnded());
}

TEST_F(LevelControllerTest, TheSideMissionSlowMotionRampsInRealTime) {
  LevelController* lc = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) {
    gametest::AddPlayer(s, 0);
    lc = gametest::AddLevelController(s);
  });
  lc->StartPlay();
  core::BusEventManager<EventSideMissionCompleted>::Publish(nullptr, EventSideMissionCompleted());
  EXPECT_FLOAT_EQ(core::TimeScaleManager::SideMissionScale(), 0.3f);
  // If the timer used scaled time, only 0.3 s would have passed here and the later checks would
  // come too early.
  w.Frames(60);  // 1 s of real time while the game runs at 0.3
  EXPECT_FLOAT_EQ(core::TimeScaleManager::SideMissionScale(), 0.3f);
  // Now at 141 frames. The ramp climbs from 0.3 to 1.0 between 2.0 and 2.7 s, so halfway is 0.65.
  // It rises by 1 per second, which makes the tolerance of 0.04 worth about two frames.
  w.Frames(81);  // 2.35 s: half way up the ramp
  EXPECT_NEAR(core::TimeScaleManager::SideMissionScale(), 0.65f, 0.04f);
  w.Frames(30);  // past 2.7 s
  EXPECT_FLOAT_EQ(core::TimeScaleManager::SideMissionScale(), 1.0f);
  // Possible again because the first slow motion has finished, and it drops straight to 0.3
  // without a new event.
  lc->RunSlowmo();
  EXPECT_FLOAT_EQ(core::TimeScaleManager::SideMissionScale(), 0.3f) << "runs when none is running";
}

TEST_F(LevelControllerTest, StartPlayStartsThePlayerAndResetsTheEnemies) {
  LevelController* lc = nullptr;
  FakeField* z = nullptr;
  engine::GameObject* player = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) {
    player = gametest::AddPlayer(s, 0);
    lc = gametest::AddLevelController(s);
    z = gametest::AddField(s, {0, 0, 20});
  });
  EXPECT_FALSE(player->GetComponent<PlayerMovement>()->enabled()) << "movement waits for the start";
  lc->StartPlay();
  EXPECT_TRUE(player->GetComponent<PlayerMovement>()->enabled());
  // Exactly one reset for each registered enemy; a second one would mean that StartPlay sweeps the
  // list twice.
  EXPECT_EQ(z->resets, 1);
}

}  // namespace
