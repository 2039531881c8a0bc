// The end of a story run hands the mission judge's results to the finish screen, which stores the
// stars and pays the mission's reward.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/bus/BusEventManager.h"
#include "core/gist/GistTree.h"
#include "core/lang/LangConverter.h"
#include "core/root/BaseA.h"
#include "core/timing/TimeScaleManager.h"
#include "engine/scene/Templates.h"
#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/data/MissionPrefs_v1.h"
#include "game/events/EventPlayerMetersChange.h"
#include "game/missions/MissionJudgeLogic.h"
#include "game/missions/TransactionManager.h"
#include "game/player/PlayerPosition.h"
#include "game/screens/FinishGist.h"
#include "game/screens/MsgGist.h"
#include "game/screens/RunGist.h"
#include "game/screens/RunSceneGist.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/data/PrefsFixture.h"

namespace {

using namespace game;

// Joins the real mission judge, run screen and finish screen, with no results made up by the test.
// The judge follows the metres through the event bus, EndGame passes its verdict on, and the
// finish screen stores and pays.
struct RunFinishTest : PrefsFixture {
  std::unique_ptr<enginetest::HeadlessWorld> world;
  RunSceneGist* root = nullptr;
  core::LangConverter::Func savedLang;
  void SetUp() override {
    PrefsFixture::SetUp();
    TransactionManager::ReInit();
    // Another suite in the same program may have registered these gists already, so each is
    // registered only if its name is still free.
    for (const char* t : {"RunSceneGist", "RunGist", "FinishGist", "MsgGist"})
      if (!engine::Templates::HasComponent(t)) {
        if (std::string(t) == "RunSceneGist") core::RegisterGist<RunSceneGist>(t);
        if (std::string(t) == "RunGist") core::RegisterGist<RunGist>(t);
        if (std::string(t) == "FinishGist") core::RegisterGist<FinishGist>(t);
        if (std::string(t) == "MsgGist") core::RegisterGist<MsgGist>(t);
      }
    std::map<std::string, std::string> paths;
    for (const char* t : {"RunGist", "FinishGist", "MsgGist"}) {
      // Paths with a prefix of their own keep these bare templates apart from those other suites
      // register for the same gists.
      paths[t] = std::string("Test/RunFinish/") + t;
      engine::Templates::RegisterTemplate(
          paths[t],
          nlohmann::json{{"name", t}, {"components", {{{"type", t}}}}, {"children", {{{"name", "Root"}}}}});
    }
    std::map<std::string, core::GistBranch> scopes;
    scopes.emplace("Run", core::State("RunSceneGist", {core::State("RunGist"), core::State("FinishGist"),
                                                       core::Addon("MsgGist")}));
    core::GistTree::SetCurrent(std::make_shared<core::GistTree>(paths, scopes));
    world = std::make_unique<enginetest::HeadlessWorld>([this](engine::Scene& s) {
      root = engine::GameObject::Create("Screens", &s)->AddComponent<RunSceneGist>();
    });
    core::GistTree::Current()->SetGameState("Run");
    savedLang = core::LangConverter::LocalizeFunc();
    core::LangConverter::LocalizeFunc() = [](const std::string& key) { return key; };
    // A shared pointer in A, outside the scene, so each test begins with a new one.
    A::PlayerPosition = std::make_shared<PlayerPosition>();
  }
  void TearDown() override {
    // A failed ASSERT leaves the test before its own unregistering, and the judge would then
    // remain for the next test.
    if (core::BaseA::HasLogic<MissionJudgeLogic>()) core::BaseA::UnregisterLogic<MissionJudgeLogic>();
    // The scene is destroyed before the run links and the tree are reset, so its objects do not
    // outlive them.
    world.reset();
    A::ResetRunLinks();
    core::LangConverter::LocalizeFunc() = savedLang;
    core::GistTree::SetCurrent(nullptr);
    core::TimeScaleManager::SetGameScale(1);
    Global::ResetForTests();
    PrefsFixture::TearDown();
  }
};

// The task asks for 25 metres: 30 wins and 12 loses. The same mission is played twice, each time
// with a new judge and a new scene.
TEST_F(RunFinishTest, AWonStoryRunIsShownWonAndItsStarIsStored) {
  struct Case {
    float metres;
    bool won;
  };
  for (const Case& c : {Case{30, true}, Case{12, false}}) {
    SCOPED_TRACE(c.metres);
    auto holder = std::make_shared<MissionParamsHolder>();
    // A goal of 25 metres worth 60 coins.
    holder->Mission.Tasks = {MissionTask(EMissionType::WalkNMeters, 25, "", 60)};
    Global::SetCurrentMission(holder);
    Global::MissionIndex = 1;
    Global::SetRunType(ERunType::TryNew);
    // Registered once the mission and run type are set and before the metres are published, since
    // an event sent earlier would not reach it.
    core::BaseA::RegisterLogic(std::make_unique<MissionJudgeLogic>());
    auto* run = root->Gist<RunGist>();
    ASSERT_NE(run, nullptr);
    root->SwitchSubState(run);
    // Taken after the previous case, whose reward is still in the balance.
    const auto coins = TransactionManager::GetCoins();
    core::Publish<EventPlayerMetersChange>(nullptr, EventPlayerMetersChange(static_cast<int>(c.metres)));
    run->EndGame();
    auto* finish = root->Gist<FinishGist>();
    // Ending the run must itself switch to the finish screen; the test never activates it.
    ASSERT_EQ(root->ActiveSubState(), finish);
    EXPECT_EQ(finish->MissionCompleted.Get(), c.won);
    EXPECT_EQ(Prefs::Mission->GetMissionStars(1).IsMainComplete, c.won);
    // The main task's 60 coins and, with no damage taken, the perfect run's reward.
    if (c.won)
      EXPECT_GE(TransactionManager::GetCoins() - coins, 60);
    else
      EXPECT_EQ(TransactionManager::GetCoins(), coins);
    // Removes this case's judge, so that the next case can register one for its own mission.
    core::BaseA::UnregisterLogic<MissionJudgeLogic>();
    world.reset();
    world = std::make_unique<enginetest::HeadlessWorld>([this](engine::Scene& s) {
      root = engine::GameObject::Create("Screens", &s)->AddComponent<RunSceneGist>();
    });
    core::GistTree::Current()->SetGameState("Run");
    // Takes the story progress back to before the win, as the next case plays mission 1 as a new
    // mission again.
    Prefs::Mission->LastMissionIndexDone = 0;
    Prefs::Save(*Prefs::Mission);
  }
}

}  // namespace
