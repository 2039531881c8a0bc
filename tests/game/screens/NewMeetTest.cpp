// The meeting of new enemy kinds: queueing one at a time, the met record, the display's turn.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/bus/BusEventManager.h"
#include "core/gist/GistTree.h"
#include "core/lang/LangConverter.h"
#include "core/timing/TimeScaleManager.h"
#include "engine/scene/Templates.h"
#include "game/app/Global.h"
#include "game/data/DevPrefs_v1.h"
#include "game/data/ObjectsMeetPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/events/EventNewMeet.h"
#include "game/screens/BestiariumItemContext.h"
#include "game/screens/DevGameGist.h"
#include "game/screens/NewMeetGist.h"
#include "game/screens/PauseGist.h"
#include "game/screens/RunGist.h"
#include "game/screens/RunSceneGist.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/data/PrefsFixture.h"

namespace {

using game::EFieldObject;

struct NewMeetTest : game::PrefsFixture {
  std::unique_ptr<enginetest::HeadlessWorld> world;
  // The three gist pointers belong to the scene and are valid until TearDown resets the world.
  game::RunSceneGist* root = nullptr;
  game::RunGist* run = nullptr;
  game::NewMeetGist* meet = nullptr;
  core::LangConverter::Func savedLang;

  void SetUp() override {
    PrefsFixture::SetUp();
    // Registration outlives a single test, so it is done once.
    static bool registered = false;
    if (!registered) {
      registered = true;
      core::RegisterGist<game::RunSceneGist>("RunSceneGist");
      core::RegisterGist<game::RunGist>("RunGist");
      core::RegisterGist<game::PauseGist>("PauseGist");
      core::RegisterGist<game::NewMeetGist>("NewMeetGist");
      core::RegisterGist<game::DevGameGist>("DevGameGist");
      core::RegisterGist<game::BestiariumItemContext>("BestiariumItemContext");
      for (const char* t : {"RunGist", "PauseGist", "NewMeetGist", "DevGameGist"})
        engine::Templates::RegisterTemplate(
            std::string("Test/Meet/") + t,
            nlohmann::json{{"name", t}, {"components", {{{"type", t}}}}, {"children", {{{"name", "Root"}}}}});
    }
    std::map<std::string, core::GistBranch> scopes;
    scopes.emplace("Run",
                   core::State("RunSceneGist", {core::State("RunGist"), core::State("PauseGist"),
                                                core::Addon("NewMeetGist"), core::Addon("DevGameGist")}));
    core::GistTree::SetCurrent(std::make_shared<core::GistTree>(
        std::map<std::string, std::string>{{"RunGist", "Test/Meet/RunGist"},
                                           {"PauseGist", "Test/Meet/PauseGist"},
                                           {"NewMeetGist", "Test/Meet/NewMeetGist"},
                                           {"DevGameGist", "Test/Meet/DevGameGist"}},
        scopes));
    savedLang = core::LangConverter::LocalizeFunc();
    // The brackets make a localized text differ from its key, so a card that showed the raw key
    // would be noticed.
    core::LangConverter::LocalizeFunc() = [](const std::string& key) { return "<" + key + ">"; };
    // A story run: in another run type, such as Endless, kinds are not queued at all.
    game::Global::SetRunType(game::ERunType::TryNew);
    world = std::make_unique<enginetest::HeadlessWorld>([this](engine::Scene& s) {
      root = engine::GameObject::Create("Screens", &s)->AddComponent<game::RunSceneGist>();
    });
    // The scope has to be chosen before the gists are fetched from the root, and the run screen
    // made active before a card can take its place.
    core::GistTree::Current()->SetGameState("Run");
    run = root->Gist<game::RunGist>();
    meet = root->Gist<game::NewMeetGist>();
    root->SwitchSubState(run);
  }
  void TearDown() override {
    world.reset();
    // The bus is static, so a remaining subscriber would still be called by later tests.
    core::BusEventManager<game::EventNewMeet>::RemoveAllSubscribers();
    core::LangConverter::LocalizeFunc() = savedLang;
    core::GistTree::SetCurrent(nullptr);
    // A card or a pause slows or stops the game clock; a test that ends during one would pass that
    // on.
    core::TimeScaleManager::SetGameScale(1);
    game::Global::Pause = false;
    game::Global::SetRunType(game::ERunType::Repeat);
    PrefsFixture::TearDown();
  }
  void Spawned(EFieldObject kind) {
    core::BusEventManager<game::EventNewMeet>::Publish(this, game::EventNewMeet(kind));
  }
  // Frames until the card shows (at most `seconds` of frames).
  bool WaitShown(double seconds = 3) {
    // Three seconds are at most 180 frames. The loop ends on the frame that shows the card, so
    // checks after it see the card just opened.
    for (int i = 0; i < seconds * 60 && !meet->IsShow.Get(); ++i) world->Frames(1);
    return meet->IsShow.Get();
  }
  std::vector<EFieldObject> Met() const { return game::Prefs::ObjectsMeet->Objects; }
};

TEST_F(NewMeetTest, TwoKindsAreIntroducedOneAfterTheOtherAndRecordedOnce) {
  Spawned(EFieldObject::Hunter);
  Spawned(EFieldObject::Witch);
  Spawned(EFieldObject::Hunter);  // already waiting
  // The second Hunter is not added, because that kind is already in the queue.
  EXPECT_EQ(meet->Queue().size(), 2u);
  ASSERT_TRUE(WaitShown());
  EXPECT_EQ(meet->Card()->ObjectIdentifier.Get(), "Hunter");
  EXPECT_EQ(meet->Card()->Title.Get(), "<Hunter>");
  EXPECT_EQ(meet->Card()->Description.Get(), "<HunterDesc>");
  EXPECT_EQ(meet->Card()->Tip.Get(), "<HunterTip>");
  // The card takes the run screen's place, and the game almost stands still at a twentieth of its
  // speed instead of being fully paused.
  EXPECT_FALSE(run->IsActivated());
  EXPECT_FLOAT_EQ(core::TimeScaleManager::GameScale(), 0.05f);
  // Recorded when the card appears, not when it is closed; the Witch, still waiting, is not in the
  // record yet.
  EXPECT_EQ(Met(), (std::vector<EFieldObject>{EFieldObject::Hunter}));
  // The second waits for the first to be closed.
  world->Frames(30);
  EXPECT_EQ(meet->Card()->ObjectIdentifier.Get(), "Hunter");
  // Closing brings back the run screen and normal speed, and only then can the next kind have its
  // turn.
  meet->HandlerToGame();
  EXPECT_FALSE(meet->IsShow.Get());
  EXPECT_TRUE(run->IsActivated());
  EXPECT_FLOAT_EQ(core::TimeScaleManager::GameScale(), 1.0f);
  ASSERT_TRUE(WaitShown());
  EXPECT_EQ(meet->Card()->ObjectIdentifier.Get(), "Witch");
  meet->HandlerToGame();
  EXPECT_EQ(Met(), (std::vector<EFieldObject>{EFieldObject::Hunter, EFieldObject::Witch}));
  // A kind met already, or one never introduced, is ignored.
  for (EFieldObject k :
       {EFieldObject::Hunter, EFieldObject::Man, EFieldObject::Barrel, EFieldObject::BoxSpas})
    Spawned(k);
  EXPECT_TRUE(meet->Queue().empty());
  // Two further seconds without a card show that the ignored kinds were not merely delayed.
  EXPECT_FALSE(WaitShown(2));
  EXPECT_EQ(Met().size(), 2u);
}

// A kind whose turn comes while another screen is up is taken from the queue without a card. Since
// it is not recorded either, it can still be introduced at a later meeting.
TEST_F(NewMeetTest, AKindWhoseTurnComesOffTheDisplayIsDroppedUnrecorded) {
  Spawned(EFieldObject::Jockey);
  run->InvertPause(true);  // the pause screen is shown when the kind's turn comes
  // One and a half seconds with the game clock affected by the pause, then as long again with it
  // running.
  world->Frames(90);
  core::TimeScaleManager::SetGameScale(1);  // the game clock runs again, the pause screen stays
  world->Frames(90);
  EXPECT_FALSE(meet->IsShow.Get());
  EXPECT_TRUE(meet->Queue().empty());
  EXPECT_TRUE(Met().empty());
  // Outside story missions nothing is introduced.
  game::Global::SetRunType(game::ERunType::Endless);
  Spawned(EFieldObject::Dog);
  EXPECT_TRUE(meet->Queue().empty());
}

TEST_F(NewMeetTest, TheBackKeyClosesTheCard) {
  Spawned(EFieldObject::Soldier);
  ASSERT_TRUE(WaitShown());
  // With a card open the back key goes to the card: it returns to the run and must not also open
  // the pause.
  root->HandleBack();
  EXPECT_FALSE(meet->IsShow.Get());
  EXPECT_TRUE(run->IsActivated());
  EXPECT_FALSE(run->Pause.Get());
}

// The overlay steps through its modes in order, from Fps to SpecButtons (number 2) and then round
// to None, and writes the mode to the preferences.
TEST_F(NewMeetTest, TheDeveloperOverlayCyclesItsModesIntoTheRecord) {
  auto* dev = root->Gist<game::DevGameGist>();
  ASSERT_NE(dev, nullptr);
  dev->SetDevContextState(game::EDevContextState::Fps);
  dev->ChangeDevContextState();
  EXPECT_EQ(dev->State(), game::EDevContextState::SpecButtons);
  EXPECT_EQ(dev->DevContextState.Get(), 2);
  dev->ChangeDevContextState();  // wraps to the first
  EXPECT_EQ(dev->State(), game::EDevContextState::None);
  EXPECT_EQ(game::Prefs::Dev->DevContextState, game::EDevContextState::None);
}

}  // namespace
