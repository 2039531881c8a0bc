/*
 * Checks the runner's stop at a wall and the wave that then closes in from behind. The fixture
 * puts a player and a wall in a headless world and starts the run; each test then steps frames, 60
 * to the second, and reads the stop flag, shelter state, danger value and health. Two scene-free
 * tests cover the state thresholds and the rounding of metres. Run type and mission are global, so
 * tests set them before the run is built, and the fixture resets them on both sides.
 */
#include <gtest/gtest.h>

#include "core/bus/BusEventManager.h"
#include "game/events/EventPlayerMetersChange.h"
#include "game/events/EventShelterUsed.h"
#include "tests/game/run/RunTestSupport.h"

using namespace game;

namespace {

class PlayerMovementTest : public ::testing::Test {
 protected:
  void SetUp() override { gametest::ResetRunStatics(); }
  void TearDown() override { gametest::ResetRunStatics(); }

  // A player at z 0 running towards a wall across the street at `wallZ`, the run in progress.
  void Build(float wallZ) {
    world = std::make_unique<enginetest::HeadlessWorld>([&](engine::Scene& s) {
      player = gametest::AddPlayer(s, 0);
      wall = gametest::AddWall(s, {0, 1, wallZ}, {10, 2, 0.5f});
    });
    movement = player->GetComponent<PlayerMovement>();
    health = player->GetComponent<PlayerHealth>();
    Global::RunInProgress = true;
    player->GetComponent<Player>()->Go();
  }
  float Z() const { return player->transform().position().z; }

  std::unique_ptr<enginetest::HeadlessWorld> world;
  engine::GameObject* player = nullptr;
  engine::GameObject* wall = nullptr;
  PlayerMovement* movement = nullptr;
  PlayerHealth* health = nullptr;
};

TEST(PlayerMovementStates, StateThresholds) {
  // When stopped, d above 3 is Shelter, above 0 up to 3 is ShelterWarning, and 0 or less is
  // ShelterDamage. When running, 0 is still Normal and only a negative d does damage.
  struct Case {
    bool stop;
    float d;
    EShelterState state;
  } cases[] = {{true, 3.01f, EShelterState::Shelter},        {true, 3.0f, EShelterState::ShelterWarning},
               {true, 0.01f, EShelterState::ShelterWarning}, {true, 0.0f, EShelterState::ShelterDamage},
               {false, 0.0f, EShelterState::Normal},         {false, -0.01f, EShelterState::ShelterDamage}};
  for (const auto& c : cases)
    EXPECT_EQ(PlayerMovement::StateFor(c.stop, c.d), c.state) << c.stop << " " << c.d;
}

TEST(PlayerMovementStates, TheMetresEventFiresOnWholeMetreChangesOnly) {
  gametest::ResetRunStatics();
  std::vector<int> events;
  auto sub = core::BusEventManager<EventPlayerMetersChange>::SubscribeScoped(
      &events, [&](const EventPlayerMetersChange& e) { events.push_back(e.RoundedMeters()); });
  PlayerPosition p;
  // Halves round to the even number. Rounded, the values are 0, 2, 3, 3, 4, 4; the first matches
  // the starting metre and the repeats add nothing, which leaves three events.
  for (float z : {0.4f, 2.5f, 2.6f, 3.4f, 3.5f, 3.6f}) p.SetZ(z);
  EXPECT_EQ(events, (std::vector<int>{2, 3, 4})) << "2.5 rounds to 2, 3.5 to 4";
  EXPECT_EQ(p.ZInt(), 4);
}

TEST_F(PlayerMovementTest, AShelterStopsTheRunAndTheWaveClosesInAndBites) {
  Global::SetRunType(ERunType::Endless);
  Build(8);
  int shelterEvents = 0;
  auto sub = core::BusEventManager<EventShelterUsed>::SubscribeScoped(
      this, [&](const EventShelterUsed&) { ++shelterEvents; });
  // Two seconds are enough to cover the 7.45 m to where the body meets the wall: 8 less 0.25 for
  // half the wall and 0.3 for the body.
  world->Frames(120);
  EXPECT_TRUE(movement->IsStop());
  EXPECT_NEAR(Z(), 8 - 0.25f - 0.3f, 0.2f) << "the body stands at the wall";
  EXPECT_EQ(movement->State.Get(), static_cast<int>(EShelterState::Shelter));
  EXPECT_EQ(shelterEvents, 0);
  world->Frames(90);  // the front moved on; the danger fell below 0.85
  EXPECT_LE(movement->DangerIndicator.Get(), 0.85f);
  EXPECT_EQ(shelterEvents, 1) << "once per 2 m of progress";
  world->Frames(8 * 60);
  EXPECT_EQ(movement->State.Get(), static_cast<int>(EShelterState::ShelterWarning));
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 100);
  world->Frames(4 * 60);
  EXPECT_EQ(movement->State.Get(), static_cast<int>(EShelterState::ShelterDamage));
  EXPECT_FLOAT_EQ(movement->DangerIndicator.Get(), 0);
  // Three seconds at one bite per 1.5 s leave room for about two bites, hence a health range and
  // not an exact value.
  world->Frames(3 * 60);
  EXPECT_LE(health->CurrentHealth(), 80) << "bitten every 1.5 s";
  EXPECT_GE(health->CurrentHealth(), 60);
  EXPECT_EQ(shelterEvents, 1);
}

TEST_F(PlayerMovementTest, EarlyStoryMissionsAreNotBittenFromBehind) {
  Global::SetRunType(ERunType::TryNew);
  Global::MissionIndex = 3;
  Build(4);
  // The Endless test above reaches ShelterDamage within 15.5 s from a wall twice as far off, so 17
  // s leaves time for a bite. The state is still reported, and only the damage is withheld.
  world->Frames(17 * 60);
  EXPECT_EQ(movement->State.Get(), static_cast<int>(EShelterState::ShelterDamage));
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 100);
}

TEST_F(PlayerMovementTest, SlowTimeNeverStopsTheRunnerAndZeroesSteering) {
  Build(4);
  core::TimeScaleManager::SetDevScale(0.9f);
  world->Frames(180);
  EXPECT_FALSE(movement->IsStop()) << "at a time scale of 0.98 or below a blocked body is no stop";
  EXPECT_LT(movement->ZombieBackZ(), Z()) << "the wave still starts";
  const float x = player->transform().position().x;
  for (int i = 0; i < 30; ++i) {
    movement->Turn(1);
    world->Frames(1);
  }
  EXPECT_NEAR(player->transform().position().x, x, 0.01f) << "no steering in slow motion";
  // Just above the 0.98 limit, the same blocked body now counts as stopped.
  core::TimeScaleManager::SetDevScale(0.99f);
  world->Frames(30);
  EXPECT_TRUE(movement->IsStop());
}

TEST_F(PlayerMovementTest, AStopWithinAFifthOfASecondOfTheLaunchIsIgnored) {
  // The near face is at 0.65, so the body has about 0.35 m to run and is blocked almost at once.
  // The first check falls at 0.15 s, inside the ignored time, and the second at 0.35 s, after it.
  Build(0.9f);
  world->Frames(9);  // launch step plus 0.13 s
  EXPECT_FALSE(movement->IsStop());
  world->Frames(12);
  EXPECT_TRUE(movement->IsStop());
}

TEST_F(PlayerMovementTest, ASecondStopKeepsTheNearerWaveFront) {
  Global::SetRunType(ERunType::Endless);
  Build(4);
  world->Frames(60);
  ASSERT_TRUE(movement->IsStop());
  const float firstFront = movement->ZombieBackZ();
  // Five seconds in the shelter let the front come well forward, so that keeping it and resetting
  // it give clearly different positions at the second stop.
  world->Frames(5 * 60);
  engine::Destroy(wall);
  gametest::AddWall(*engine::SceneManager::ActiveScene(), {0, 1, 6}, {10, 2, 0.5f});
  movement->Turn(1);  // leaves the shelter
  EXPECT_FALSE(movement->IsStop());
  world->Frames(60);
  ASSERT_TRUE(movement->IsStop());
  // The second stop is near z 5.45, so a front reset to 12 m behind would be near -6.55. The check
  // asks for at least a metre better than that.
  EXPECT_GT(movement->ZombieBackZ(), Z() - 12 + 1) << "not pushed back to 12 m behind";
  EXPECT_GT(movement->ZombieBackZ(), firstFront + 5);
}

}  // namespace
