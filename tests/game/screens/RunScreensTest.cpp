// The heads-up display's values and blood zones.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/bus/BusEventManager.h"
#include "core/gist/GistTree.h"
#include "core/lang/LangConverter.h"
#include "core/timing/TimeScaleManager.h"
#include "engine/scene/Templates.h"
#include "game/app/Global.h"
#include "game/events/EventSideMissionCompleted.h"
#include "game/screens/MsgGist.h"
#include "game/screens/PauseGist.h"
#include "game/screens/RunGist.h"
#include "game/screens/RunSceneGist.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/data/PrefsFixture.h"

namespace {

using game::EBloodZone;
using game::RunGist;

// Zones are compared as ordered lists, so order and repeats both count. The sign of the offset
// picks the side. The pairs -0.34 and -0.35 bracket one switch point: the first still yields all
// three zones, the second doubles the center and drops the right. By 0.7 the center appears once
// again, beside the right zone only.
TEST(RunScreens, BloodZonesFollowTheSourceOffset) {
  using Z = std::vector<EBloodZone>;
  const EBloodZone C = EBloodZone::Center, L = EBloodZone::Left, R = EBloodZone::Right;
  struct Case {
    float offset;
    Z zones;
  };
  for (const Case& c : {Case{0.0f, Z{C, R, L}}, Case{-0.34f, Z{C, R, L}}, Case{0.5f, Z{C, C, R}},
                        Case{-0.35f, Z{C, C, L}}, Case{-0.8f, Z{C, L}}, Case{0.7f, Z{C, R}}})
    EXPECT_EQ(RunGist::BloodZones(c.offset), c.zones) << c.offset;
}

struct HudTest : ::testing::Test {
  std::unique_ptr<enginetest::HeadlessWorld> world;
  RunGist* hud = nullptr;
  void SetUp() override {
    world = std::make_unique<enginetest::HeadlessWorld>([this](engine::Scene& s) {
      hud = engine::GameObject::Create("RunGist", &s)->AddComponent<RunGist>();
    });
  }
  // The world goes first, then the run type, game scale and pause flag are put back. Those three
  // are static, so a value left by one test, such as the 0.05 scale after a completed mission,
  // would otherwise reach the next.
  void TearDown() override {
    world.reset();
    game::Global::SetRunType(game::ERunType::Repeat);
    core::TimeScaleManager::SetGameScale(1);
    game::Global::Pause = false;
  }
};

TEST_F(HudTest, HealthStartsFullAndClamps) {
  EXPECT_FLOAT_EQ(hud->Health.Get(), 100);
  // The two arguments are clamped separately: 140 becomes 100 and -5 becomes 0. The second call
  // swaps the roles, with -1 raised to 0 while 55.5 lies in range and keeps its fraction.
  hud->SetHealth(140, -5);
  EXPECT_FLOAT_EQ(hud->Health.Get(), 100);
  EXPECT_FLOAT_EQ(hud->Armor.Get(), 0);
  hud->SetHealth(-1, 55.5f);
  EXPECT_FLOAT_EQ(hud->Health.Get(), 0);
  EXPECT_FLOAT_EQ(hud->Armor.Get(), 55.5f);
}

TEST_F(HudTest, ProgressIsLeftAloneWhileNothingIsNeeded) {
  // With a need of 0 there is no ratio to form, so progress must keep the 0.25 set by hand. The
  // count still moves, and 3.6 gives 4, so it is not truncated.
  hud->NeededNCount.Set(0);
  hud->MainMissionProgress.Set(0.25f);
  hud->UpdatedNMission(3.6f);
  EXPECT_EQ(hud->CurrentNCount.Get(), 4);
  EXPECT_FLOAT_EQ(hud->MainMissionProgress.Get(), 0.25f);
  hud->NeededNCount.Set(10);
  hud->UpdatedNMission(5);
  EXPECT_FLOAT_EQ(hud->MainMissionProgress.Get(), 0.5f);
  // 30 of 10 would be a ratio of 3, and the bar is capped at 1.
  hud->UpdatedNMission(30);
  EXPECT_FLOAT_EQ(hud->MainMissionProgress.Get(), 1.0f);
}

TEST_F(HudTest, EndlessRunsShowDistanceInsteadOfProgress) {
  game::Global::SetRunType(game::ERunType::Endless);
  hud->FillMission();
  EXPECT_FALSE(hud->ShowMissionProgress.Get());
  EXPECT_TRUE(hud->ShowDistance.Get());
  // Switching back on the same display proves that FillMission writes both flags each time, rather
  // than only turning one on.
  game::Global::SetRunType(game::ERunType::TryNew);
  hud->FillMission();
  EXPECT_TRUE(hud->ShowMissionProgress.Get());
  EXPECT_FALSE(hud->ShowDistance.Get());
}

TEST_F(HudTest, MissionCompletedSlowsTheGameAndHidesProgress) {
  // Set to true first, so that the false below can only come from the action.
  hud->ShowMissionProgress.Set(true);
  hud->MissionCompletedAction();
  EXPECT_TRUE(hud->MissionCompleted.Get());
  EXPECT_FALSE(hud->ShowMissionProgress.Get());
  EXPECT_FLOAT_EQ(core::TimeScaleManager::GameScale(), 0.05f);
}

TEST_F(HudTest, ACompletedSideTaskShowsItsBannerThenThePanelGoes) {
  hud->IsSideMissionShowInfo.Set(true);
  // The event goes straight onto the bus. At 60 frames a second the panel must outlast 150 frames
  // and be gone by 190, so it closes between 2.5 and about 3.2 seconds.
  core::BusEventManager<game::EventSideMissionCompleted>::Publish(this, game::EventSideMissionCompleted());
  EXPECT_TRUE(hud->SideMissionCompleted.Get());
  world->Frames(150);  // 2.5 s
  EXPECT_TRUE(hud->IsSideMissionShowInfo.Get());
  world->Frames(40);
  EXPECT_FALSE(hud->IsSideMissionShowInfo.Get());
  // Subscribers belong to the event type and not to this world, so they are dropped before later
  // tests publish the same event.
  core::BusEventManager<game::EventSideMissionCompleted>::RemoveAllSubscribers();
}

TEST_F(HudTest, EndGameRunsOnce) {
  int finished = 0;
  hud->Finish = [&](int, int) { ++finished; };
  hud->EndGame();
  hud->EndGame();
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(hud->PlayerDead.Get());
  EXPECT_TRUE(hud->Pause.Get());
}

}  // namespace

namespace {

// The run scope with its display and pause screen, under the run scene's screen root.
struct PauseTest : game::PrefsFixture {
  std::unique_ptr<enginetest::HeadlessWorld> world;
  game::RunSceneGist* root = nullptr;
  void SetUp() override {
    PrefsFixture::SetUp();
    // Gist types and templates go into static registries, so they are registered for the first
    // test only. The tree and the world are built anew each time.
    static bool registered = false;
    if (!registered) {
      registered = true;
      core::RegisterGist<game::RunSceneGist>("RunSceneGist");
      core::RegisterGist<RunGist>("RunGist");
      core::RegisterGist<game::PauseGist>("PauseGist");
      core::RegisterGist<game::MsgGist>("MsgGist");
      for (const char* t : {"RunGist", "PauseGist", "MsgGist"})
        engine::Templates::RegisterTemplate(
            std::string("Test/RunScope/") + t,
            nlohmann::json{{"name", t}, {"components", {{{"type", t}}}}, {"children", {{{"name", "Root"}}}}});
    }
    std::map<std::string, core::GistBranch> scopes;
    scopes.emplace("Run", core::State("RunSceneGist", {core::State("RunGist"), core::State("PauseGist"),
                                                       core::Addon("MsgGist")}));
    // The tree becomes current before the world is built, and the state is chosen only once the
    // root component exists in the scene.
    core::GistTree::SetCurrent(std::make_shared<core::GistTree>(
        std::map<std::string, std::string>{{"RunGist", "Test/RunScope/RunGist"},
                                           {"PauseGist", "Test/RunScope/PauseGist"},
                                           {"MsgGist", "Test/RunScope/MsgGist"}},
        scopes));
    world = std::make_unique<enginetest::HeadlessWorld>([this](engine::Scene& s) {
      root = engine::GameObject::Create("Screens", &s)->AddComponent<game::RunSceneGist>();
    });
    core::GistTree::Current()->SetGameState("Run");
    // The localizer is swapped for one that returns the key itself, so no language data is needed.
    // TearDown puts the saved function back.
    savedLang = core::LangConverter::LocalizeFunc();
    core::LangConverter::LocalizeFunc() = [](const std::string& key) { return key; };
  }
  core::LangConverter::Func savedLang;
  void TearDown() override {
    world.reset();
    core::LangConverter::LocalizeFunc() = savedLang;
    core::GistTree::SetCurrent(nullptr);
    core::TimeScaleManager::SetGameScale(1);
    game::Global::Pause = false;
    PrefsFixture::TearDown();
  }
};

TEST_F(PauseTest, TheBackKeyPausesResumesAndClosesDialogsFirst) {
  auto* run = root->Gist<RunGist>();
  ASSERT_NE(run, nullptr);
  root->SwitchSubState(run);
  root->HandleBack();  // pause
  EXPECT_TRUE(run->Pause.Get());
  EXPECT_TRUE(game::Global::Pause);
  EXPECT_EQ(root->ActiveSubState(), root->Gist<game::PauseGist>());
  // With a box open, the next back press must be used up by the box. The run stays paused, and
  // only the press after that resumes it.
  game::MsgGist::I()->ShowInfo("Hello");
  root->HandleBack();  // closes the box only
  EXPECT_FALSE(game::MsgGist::I()->IsActivated());
  EXPECT_TRUE(run->Pause.Get());
  root->HandleBack();  // resume
  EXPECT_FALSE(run->Pause.Get());
  EXPECT_FALSE(game::Global::Pause);
  EXPECT_EQ(root->ActiveSubState(), run);
}

TEST_F(PauseTest, QuittingFromThePauseScreenEndsTheRunOnce) {
  auto* run = root->Gist<RunGist>();
  int finished = 0;
  run->Finish = [&](int, int) { ++finished; };
  root->SwitchSubState(run);
  run->InvertPause(true);
  root->Gist<game::PauseGist>()->ToMenu();
  // ToMenu has already ended the run, so this second call must not reach Finish again: the count
  // stays at 1.
  run->EndGame();
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(run->Ended());
}

}  // namespace
