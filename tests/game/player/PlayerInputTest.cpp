/*
 * Checks how key, swipe and tilt readings become steering and how held keys and screen buttons
 * become attack calls. The readings are tested as plain static functions without a scene; the
 * other tests run a headless world where a counting fake receives what the input component sends.
 * Key state and the run flags are global, so the fixture clears them before and after each test.
 * The order in which the scene is built matters, because it decides which listener of the pause
 * button runs first.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/player/IPlayerAttack.h"
#include "game/player/PlayerInput.h"
#include "game/screens/RunGist.h"
#include "tests/game/run/RunTestSupport.h"

using namespace game;

namespace {

// Counts calls and refuses nothing, so a count that stays put means the request was held back
// before it reached the attack component.
class FakeAttack final : public engine::Component, public IPlayerAttack {
 public:
  int go = 0, attacks = 0, grenades = 0, switches = 0, reloads = 0;
  void Go() override { ++go; }
  void Attack() override { ++attacks; }
  void AttackGrenade() override { ++grenades; }
  void SwitchWeapon() override { ++switches; }
  void Reload() override { ++reloads; }
};

class PlayerInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gametest::ResetRunStatics();
    engine::Input::Reset();
    world = std::make_unique<enginetest::HeadlessWorld>([&](engine::Scene& s) {
      player = gametest::AddPlayer(s, 0);
      attack = player->AddComponent<FakeAttack>();
      auto* panel = engine::GameObject::Create("Controls", &s);
      auto* pause = engine::GameObject::Create("ButtonPause", &s);
      pause->transform().SetParent(&panel->transform());
      pauseButton = pause->AddComponent<engine::Button>();
      auto* reload = engine::GameObject::Create("ButtonReload", &s);
      reload->transform().SetParent(&panel->transform());
      reloadButton = reload->AddComponent<engine::Button>();
      // The run screen wires its pause action first, as in the scene.
      A::RunGist = engine::GameObject::Create("RunGist", &s)->AddComponent<RunGist>();
      // Added last, so the buttons and the run screen already exist when the input component
      // starts.
      input = panel->AddComponent<PlayerInput>();
    });
    player->GetComponent<Player>()->Awake();  // the attack component was added after Player
  }
  void TearDown() override {
    engine::Input::Reset();
    gametest::ResetRunStatics();
  }
  std::unique_ptr<enginetest::HeadlessWorld> world;
  engine::GameObject* player = nullptr;
  FakeAttack* attack = nullptr;
  PlayerInput* input = nullptr;
  engine::Button* pauseButton = nullptr;
  engine::Button* reloadButton = nullptr;
};

TEST(PlayerInputReadings, TheThreeSchemes) {
  EXPECT_EQ(PlayerInput::ButtonsReading(true, true), -1);
  EXPECT_EQ(PlayerInput::ButtonsReading(false, true), 1);
  EXPECT_EQ(PlayerInput::ButtonsReading(false, false), 0);
  // The threshold is strict: 50 still reads 0 and 50.5 reads a full 1, with no values in between.
  struct Swipe {
    float dx, v;
  } swipes[] = {{50, 0}, {50.5f, 1}, {-50, 0}, {-51, -1}, {0, 0}};
  for (auto s : swipes) EXPECT_EQ(PlayerInput::SwipeReading(s.dx), s.v) << s.dx;
  // Tilt below 0.05 reads 0. From there it is multiplied by 4 and limited to 1 either way: 0.2
  // gives 0.8, while 0.3 would give 1.2 and is cut to 1.
  struct Tilt {
    float a, v;
  } tilts[] = {{0.04f, 0}, {-0.049f, 0}, {0.05f, 0.2f}, {0.2f, 0.8f}, {0.3f, 1}, {-0.6f, -1}};
  for (auto t : tilts) EXPECT_FLOAT_EQ(PlayerInput::AccelerometerReading(t.a), t.v) << t.a;
}

// The scale falls from 1 to 0.55 during the first second and holds there.
TEST(PlayerInputReadings, StimulantsSlowTimeToTheFloorAndStayThere) {
  EXPECT_FLOAT_EQ(PlayerInput::StimulantsScale(0.05f), 1);
  EXPECT_NEAR(PlayerInput::StimulantsScale(0.7f), 0.5997f, 1e-3f);
  EXPECT_FLOAT_EQ(PlayerInput::StimulantsScale(1.0f), 0.55f);
  EXPECT_FLOAT_EQ(PlayerInput::StimulantsScale(10.1f), 0.55f) << "no speeding back up after 9 s";
  EXPECT_FLOAT_EQ(PlayerInput::StimulantsScale(30.0f), 0.55f);
}

TEST_F(PlayerInputTest, KeysSteerWithSmoothingAndLeftWins) {
  engine::Input::FeedKey("a", true);
  engine::Input::FeedKey("d", true);
  world->Frames(1);
  const float before = input->LastMoveSpeed();
  EXPECT_LT(before, 0) << "A wins over D";
  input->FixedUpdate();  // each physics step moves a quarter of the way to the target
  EXPECT_NEAR(input->LastMoveSpeed(), before + (-1 - before) * 0.25f, 1e-5f);
  // Each step leaves three quarters of the gap to the target, so the speed nears -1 without
  // jumping. A gap of 1 is 0.75 after one step, 0.5625 after two and under 0.001 after 25.
  for (int i = 0; i < 60; ++i) world->Frames(1);
  EXPECT_NEAR(input->LastMoveSpeed(), -1, 1e-3f);
  engine::Input::FeedKey("a", false);
  engine::Input::FeedKey("d", false);
  for (int i = 0; i < 60; ++i) world->Frames(1);
  EXPECT_NEAR(input->LastMoveSpeed(), 0, 1e-3f);
}

// A held key sends its action again on every frame, so three frames give three calls; limiting the
// rate is not the input's work.
TEST_F(PlayerInputTest, HeldActionsGoToTheAttackComponent) {
  engine::Input::FeedKey("w", true);
  engine::Input::FeedKey("q", true);
  engine::Input::FeedKey("s", true);
  engine::Input::FeedKey("e", true);
  world->Frames(3);
  EXPECT_EQ(attack->attacks, 3);
  EXPECT_EQ(attack->grenades, 3);
  EXPECT_EQ(attack->switches, 3);
  EXPECT_EQ(attack->reloads, 3);
}

TEST_F(PlayerInputTest, ThePauseButtonPausesFirstSoItsReloadIsRefused) {
  reloadButton->Press();
  EXPECT_EQ(attack->reloads, 1) << "the reload button reloads";
  pauseButton->Press();
  EXPECT_TRUE(Global::Pause) << "the scene's pause action runs first";
  EXPECT_EQ(attack->reloads, 1) << "then the reload request, refused while paused";
  reloadButton->Press();
  EXPECT_EQ(attack->reloads, 1);
  // The same order now works the other way: the pause action clears the pause first, so the reload
  // request sent by this same press is accepted and the count goes from 1 to 2.
  pauseButton->Press();
  EXPECT_FALSE(Global::Pause);
  EXPECT_EQ(attack->reloads, 2) << "resumed, so the reload goes through";
}

}  // namespace
