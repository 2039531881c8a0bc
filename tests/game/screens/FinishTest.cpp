// The finish screen: stars and rewards of story and daily runs, the rating prompt, the staggered
// reveal, the unlock widget's bar, and the analytics calls of a run's end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/gist/GistTree.h"
#include "core/lang/LangConverter.h"
#include "core/utils/Extensions.h"
#include "engine/scene/Templates.h"
#include "engine/services/FakeServices.h"
#include "engine/services/Services.h"
#include "game/app/Global.h"
#include "game/books/MissionParamsHolder.h"
#include "game/data/DayMissionPrefs_v1.h"
#include "game/data/MissionPrefs_v1.h"
#include "game/data/UserFlagsPrefs_v1.h"
#include "game/missions/TransactionManager.h"
#include "game/screens/FinishGist.h"
#include "game/screens/MissionStarsSubgist.h"
#include "game/screens/MsgGist.h"
#include "game/screens/StrobberGist.h"
#include "game/screens/UnlockWidgetSubgist.h"
#include "game/services/AnalyticsService.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/data/PrefsFixture.h"

namespace {

using game::EMissionState;
using game::FinishGist;
using game::MsgGist;

// Bare state gist that serves as the root of the "Run" scope, so the finish screen can be tested
// without a real scene's root. The screens declared under it in SetUp are reached through Gist and
// made active with SwitchSubState.
class FinishRoot : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<FinishRoot>&) {}
};

// Builds one node of a template in JSON, so that the nested screen below can be written as nested
// calls. Children are themselves results of this function.
nlohmann::json Rect(const char* name, nlohmann::json components = nlohmann::json::array(),
                    nlohmann::json children = nlohmann::json::array()) {
  // An argument written as {} arrives as a JSON null rather than an empty array, so anything that
  // is not an array is replaced before it is used as a list.
  if (!components.is_array()) components = nlohmann::json::array();
  if (!children.is_array()) children = nlohmann::json::array();
  components.insert(components.begin(), {{"type", "RectTransform"}});
  // Each entry is a pair that starts with a string, which makes nlohmann build an object here and
  // not an array of arrays.
  return {{"name", name}, {"components", components}, {"children", children}};
}

// Gives each test fresh preferences, a gist tree with one "Run" scope and a headless scene holding
// the root. A test sets the run type and mission index in Global, activates the screen with
// Finish(), then calls the gist's own Finish with the run's numbers and results. Analytics calls
// land in `events`.
struct FinishTest : game::PrefsFixture {
  std::unique_ptr<enginetest::HeadlessWorld> world;
  // Set by the scene callback and owned by that scene, so it changes with each NewScene, and
  // pointers taken from the earlier scene must not be used after it.
  FinishRoot* root = nullptr;
  // The localizer is process-wide; the one found in SetUp is kept here and put back in TearDown.
  core::LangConverter::Func savedLang;
  // Event names with their parameters, in the order they were sent. NewScene does not clear the
  // list.
  std::vector<std::pair<std::string, game::AnalyticsService::Params>> events;

  void SetUp() override {
    PrefsFixture::SetUp();
    game::TransactionManager::ReInit();
    savedLang = core::LangConverter::LocalizeFunc();
    // Texts come out equal to their keys, which lets the rating test recognise its message by
    // "FeedbackUs" whatever language data exists.
    core::LangConverter::LocalizeFunc() = [](const std::string& key) { return key; };
    // SetUp runs for each test, while the registered gists and templates outlive it, so they are
    // registered only the first time.
    static bool registered = false;
    if (!registered) {
      registered = true;
      core::RegisterGist<FinishRoot>("FinishRoot");
      core::RegisterGist<MsgGist>("MsgGist");
      core::RegisterGist<FinishGist>("FinishGist");
      core::RegisterGist<game::StrobberGist>("StrobberGist");
      core::RegisterGist<game::MissionStarsSubgist>("MissionStarsSubgist");
      core::RegisterGist<game::UnlockWidgetSubgist>("UnlockWidgetSubgist");
      for (const char* t : {"MsgGist", "StrobberGist"})
        engine::Templates::RegisterTemplate(
            std::string("Test/Finish/") + t,
            nlohmann::json{{"name", t}, {"components", {{{"type", t}}}}, {"children", {{{"name", "Root"}}}}});
      // The finish screen with its stars, its unlock widget and two elements revealed in turn.
      auto container = [](const char* name) { return Rect(name, {}, {Rect("Star")}); };
      // The three container fields hold names of child objects. Each container has one "Star"
      // child, whose scale the tests read to follow the pop.
      nlohmann::json stars = Rect("Stars",
                                  {{{"type", "MissionStarsSubgist"},
                                    {"_mainStarContainer", "Main"},
                                    {"_perfectRunStarContainer", "Perfect"},
                                    {"_sideMissionStarContainer", "Side"}}},
                                  {container("Main"), container("Perfect"), container("Side")});
      nlohmann::json unlock = Rect("Unlock", {{{"type", "UnlockWidgetSubgist"}}});
      nlohmann::json finishRoot = Rect("Root", {}, {stars, unlock, Rect("Panel"), Rect("Buttons")});
      engine::Templates::RegisterTemplate(
          "Test/Finish/FinishGist",
          nlohmann::json{
              {"name", "FinishGist"},
              {"components",
               {{{"type", "RectTransform"}},
                {{"type", "FinishGist"},
                 {"_enabledObjects",
                  {{{"Object", "Panel"}, {"Time", 0.2}}, {{"Object", "Buttons"}, {"Time", 1.0}}}}}}},
              {"children", {finishRoot}}});
    }
    // The finish screen and the strobber are states under the root; the message box is an addon,
    // so it can be up together with the finish screen.
    std::map<std::string, core::GistBranch> scopes;
    scopes.emplace("Run", core::State("FinishRoot", {core::State("FinishGist"), core::State("StrobberGist"),
                                                     core::Addon("MsgGist")}));
    // Links each gist type to the path its template was registered under above; the two strings
    // have to match.
    core::GistTree::SetCurrent(std::make_shared<core::GistTree>(
        std::map<std::string, std::string>{{"MsgGist", "Test/Finish/MsgGist"},
                                           {"FinishGist", "Test/Finish/FinishGist"},
                                           {"StrobberGist", "Test/Finish/StrobberGist"}},
        scopes));
    // The sink captures this fixture, so TearDown has to remove it before the fixture is gone.
    game::AnalyticsService::SetSink([this](const std::string& name, const game::AnalyticsService::Params& p) {
      events.emplace_back(name, p);
    });
    NewScene();
  }
  // Replaces the scene but keeps preferences, coins, Global values and recorded events. Tests with
  // several cases use it to get an unused screen for each one while the stored progress carries
  // over.
  void NewScene() {
    // Without this the new world would be built while the old one still exists, because
    // make_unique runs before the assignment releases the old pointer.
    world.reset();
    world = std::make_unique<enginetest::HeadlessWorld>([this](engine::Scene& scene) {
      root = engine::GameObject::Create("SceneGist", &scene)->AddComponent<FinishRoot>();
    });
    core::GistTree::Current()->SetGameState("Run");
  }
  // Makes the finish screen the active sub-state and returns it. It does not end a run: the caller
  // still has to call Finish on the result.
  FinishGist* Finish() {
    auto* f = root->Gist<FinishGist>();
    root->SwitchSubState(f);
    return f;
  }
  void TearDown() override {
    // The scene goes first, while the tree, the sink and the localizer its objects may use are
    // still in place.
    world.reset();
    game::AnalyticsService::SetSink(nullptr);
    core::GistTree::SetCurrent(nullptr);
    core::LangConverter::LocalizeFunc() = savedLang;
    // Global outlives the fixture, so the values the tests change are set to fixed ones here, not
    // to what they were before.
    game::Global::SetRunType(game::ERunType::Repeat);
    game::Global::SetCurrentMission(nullptr);
    game::Global::MissionIndex = 6;
    PrefsFixture::TearDown();
  }
};

// The runs build on each other. The first wins main and side, so both are New. The second wins
// main again, now Old, and perfect for the first time, which is New although the run is a Repeat.
// Its side star is Empty despite the earlier win, since it was missed this time. The third misses
// all.
TEST_F(FinishTest, StoryStarsAreNewThenOldAndEmptyWhenMissedAndTheWidgetShowsThem) {
  game::Global::MissionIndex = 3;
  struct Run {
    game::ERunType type;
    game::FinishResults results;
    EMissionState main, perfect, side;
  };
  for (const Run& r : {Run{game::ERunType::TryNew,
                           {true, false, true},
                           EMissionState::New,
                           EMissionState::Empty,
                           EMissionState::New},
                       Run{game::ERunType::Repeat,
                           {true, true, false},
                           EMissionState::Old,
                           EMissionState::New,
                           EMissionState::Empty},
                       Run{game::ERunType::Repeat,
                           {false, false, false},
                           EMissionState::Empty,
                           EMissionState::Empty,
                           EMissionState::Empty}}) {
    NewScene();
    game::Global::SetRunType(r.type);
    FinishGist* f = Finish();
    // The balance carries over from the earlier cases, so only the difference counts.
    const auto coinsBefore = game::TransactionManager::GetCoins();
    f->Finish(5, 200, r.results);
    EXPECT_EQ(f->StarStates[0], r.main);
    EXPECT_EQ(f->StarStates[1], r.perfect);
    EXPECT_EQ(f->StarStates[2], r.side);
    const EMissionState states[3] = {r.main, r.perfect, r.side};
    auto* stars = f->Stars();
    ASSERT_NE(stars, nullptr);
    bool anyNew = false;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(stars->IsStarShown(i), states[i] != EMissionState::Empty) << i;
      anyNew = anyNew || states[i] == EMissionState::New;
    }
    // Expected even in the last case, where no star is won: this part of the reward does not
    // depend on the results.
    EXPECT_EQ(f->ZombieReward.Get(), 20);
    EXPECT_EQ(f->TotalReward.Get(),
              20 + f->MissionReward.Get() + f->PerfectReward.Get() + f->SideReward.Get());
    // The coins are paid inside Finish, before a single frame has run.
    EXPECT_EQ(game::TransactionManager::GetCoins() - coinsBefore, f->TotalReward.Get());
    // A repeated win pays too: in the second case the main star is Old and the reward is still
    // above zero.
    EXPECT_EQ(f->MissionReward.Get() > 0, r.results.main);
    // A New star pops and ends at full size.
    world->Frames(60);
    EXPECT_FALSE(stars->PopPending());
    if (anyNew) {
      // Main is won in both cases that have a New star, so this checks a popped star in the first
      // case and an Old one in the second.
      auto* main = core::FindChildWithName(*f->UIRoot(), "Main");
      EXPECT_FLOAT_EQ(main->transform().Find("Star")->localScale().x, 1.0f);
    }
  }
}

// The pop must not be lost or played unseen: it stays pending while the widget is inactive and
// starts on activation.
TEST_F(FinishTest, ANewStarSetWhileTheWidgetIsHiddenPopsWhenItAppears) {
  game::Global::SetRunType(game::ERunType::TryNew);
  game::Global::MissionIndex = 2;
  FinishGist* f = Finish();
  auto* stars = f->Stars();
  stars->gameObject().SetActive(false);
  f->Finish(1, 50, {true, false, false});
  EXPECT_TRUE(stars->PopPending());
  engine::Transform* star = core::FindChildWithName(*f->UIRoot(), "Main")->transform().Find("Star");
  // Scale zero while waiting, so the star does not show at full size before its pop.
  EXPECT_FLOAT_EQ(star->localScale().x, 0.0f);
  stars->gameObject().SetActive(true);
  // Already cleared with no frame in between, so activation itself starts the pop.
  EXPECT_FALSE(stars->PopPending());
  world->Frames(60);
  EXPECT_FLOAT_EQ(star->localScale().x, 1.0f);
}

TEST_F(FinishTest, ACompletedDailyPaysItsTaskCountsTheDayAndOffersNoRetry) {
  game::Global::SetRunType(game::ERunType::Daily);
  auto holder = std::make_shared<game::MissionParamsHolder>();
  // The last argument, 250, is the task's reward, expected below as MissionReward.
  holder->Mission.Tasks.push_back(game::MissionTask(game::EMissionType::WalkNMeters, 300, "", 250));
  game::Global::SetCurrentMission(holder);
  // Starts from one, so that the expected two proves a count upwards and not a fixed value.
  game::Prefs::DayMission->CountOfDone = 1;
  FinishGist* f = Finish();
  f->Finish(10, 400, {true, false, false});
  EXPECT_EQ(f->MissionReward.Get(), 250);
  // With neither perfect nor side won, the total is the task's 250 plus 40 for the run itself.
  EXPECT_EQ(f->TotalReward.Get(), 250 + 40);
  EXPECT_EQ(game::Prefs::DayMission->CountOfDone, 2);
  EXPECT_FALSE(f->RetryAvailable.Get());
  // A daily run shows no stars even though its main result is true.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(f->Stars()->IsStarShown(i));
  EXPECT_EQ(game::Global::ToScreen, game::EToScreen::DailyMission);
}

// Each of the first three cases breaks one condition: mission 9 is too early, the second run is
// lost, the third has the prompt already recorded. Only the win on mission 12 without a record
// brings it up.
TEST_F(FinishTest, TheRatingPromptComesOnceAfterAWinFromMissionTen) {
  struct Case {
    int index;
    bool won, shownBefore, prompt;
  };
  for (const Case& c : {Case{9, true, false, false}, Case{10, false, false, false},
                        Case{10, true, true, false}, Case{12, true, false, true}}) {
    NewScene();
    game::Global::SetRunType(game::ERunType::Repeat);
    game::Global::MissionIndex = c.index;
    // Preferences survive NewScene, so the record left by one case is overwritten for the next.
    game::Prefs::UserFlags->FeedbackShowed = c.shownBefore;
    Finish()->Finish(1, 10, {c.won, false, false});
    MsgGist* box = MsgGist::I();
    // The box may not exist or may be inactive when there is no prompt, so both are checked before
    // its text is read.
    const bool shown = box && box->IsActivated() && box->Msg.Get() == "FeedbackUs";
    EXPECT_EQ(shown, c.prompt) << c.index << " " << c.won;
    // Showing the prompt sets the record at once, without waiting for an answer, and a record
    // already set stays set.
    EXPECT_EQ(game::Prefs::UserFlags->FeedbackShowed, c.shownBefore || c.prompt);
  }
}

TEST_F(FinishTest, TheRatingPromptsOkOpensTheStorePage) {
  // Installed before the scene is rebuilt, so that the screen under test lives entirely with the
  // fakes and the opened address is only recorded.
  engine::FakeServices& fakes = engine::Services::UseFakes();
  NewScene();
  game::Global::SetRunType(game::ERunType::Repeat);
  game::Global::MissionIndex = 12;
  game::Prefs::UserFlags->FeedbackShowed = false;
  Finish()->Finish(1, 10, {true, false, false});
  MsgGist* box = MsgGist::I();
  ASSERT_TRUE(box && box->IsActivated());
  box->ButtonRight();
  ASSERT_EQ(fakes.urls.opened.size(), 1u);
  EXPECT_EQ(fakes.urls.opened[0], FinishGist::kStoreDefault);
}

TEST_F(FinishTest, ElementsAppearInTurnHalfASecondLaterAfterAFailure) {
  for (bool won : {true, false}) {
    NewScene();
    FinishGist* f = Finish();
    engine::GameObject* panel = core::FindChildWithName(*f->UIRoot(), "Panel");
    engine::GameObject* buttons = core::FindChildWithName(*f->UIRoot(), "Buttons");
    f->Finish(0, 0, {won, false, false});
    // Finish hides the listed elements itself, before the first frame.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(buttons->activeSelf());
    world->Frames(18);  // 0.3 s
    EXPECT_EQ(panel->activeSelf(), won);
    world->Frames(30);  // 0.8 s
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(buttons->activeSelf());
    world->Frames(60);  // 1.8 s
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_EQ(f->PendingReveals(), 0u);
    EXPECT_FLOAT_EQ(f->Alpha.Get(), 0.8f);
  }
}

TEST_F(FinishTest, ARunsEndGoesToAnalyticsWithTheNewLevelOfAFirstWin) {
  game::Global::SetRunType(game::ERunType::TryNew);
  game::Global::MissionIndex = 4;
  Finish()->Finish(3, 120, {true, false, false});
  std::vector<std::string> names;
  for (const auto& e : events) names.push_back(e.first);
  // Compares the whole list, so an additional event or another order fails as well. The 4 in the
  // last name is the mission index set above.
  EXPECT_EQ(names,
            (std::vector<std::string>{"finish_MAIN_All_b25", "level_complete_b25", "tryNewLevel_4_b25"}));
  // Parameters are checked by position, so their order is part of what is expected.
  EXPECT_EQ(events[0].second.at(2), (std::pair<std::string, std::string>{"runType", "TryNew"}));
  EXPECT_EQ(events[2].second.at(0), (std::pair<std::string, std::string>{"completed", "True"}));
}

// A value belongs to the highest start not above it, and the label runs to just before the next
// start: 5 lies between 4 and 6 and gives "4_5", 12 gives "10_19", and 3 stands alone as "3".
// Below the first start the label is "less 1"; from the last start on it is "20+".
TEST(AnalyticsTiers, LabelsFollowTheTierStarts) {
  const std::vector<int> missions = {1, 2, 3, 4, 6, 10, 20};
  struct Case {
    float value;
    const char* label;
  };
  for (const Case& c : {Case{0, "less 1"}, Case{3, "3"}, Case{5, "4_5"}, Case{12, "10_19"}, Case{25, "20+"},
                        Case{20, "20+"}, Case{1, "1"}})
    EXPECT_EQ(game::AnalyticsService::GetTier(c.value, missions), c.label) << c.value;
  // Each pair is followed by a space, the last one included, before the line break.
  EXPECT_EQ(game::AnalyticsService::LogText("x_b25", {{"a", "1"}, {"b", "two"}}),
            "Event: x_b25 params: a:1 b:two \n");
}

// The bar covers the span from the last unlocked item's mission to the next item's. With mission 6
// done the span is 4 to 8, so it moves from 25 (mission 5) to 50 (mission 6). Right after mission
// 4 it would start below zero and is held at 0.
TEST(UnlockBar, FromItsLowerBoundToTheNextItem) {
  using game::UnlockItem;
  using game::UnlockType;
  using game::UnlockWidgetSubgist;
  // The number is the mission that unlocks the item; -1000 marks one that is available from the
  // start.
  const std::vector<UnlockItem> items = {{"Thumper", UnlockType::Weapon, -1000},
                                         {"Bat", UnlockType::Weapon, -1000},
                                         {"Explo3", UnlockType::Grenade, 2},
                                         {"Revolver", UnlockType::Weapon, 4},
                                         {"Armor", UnlockType::Equip, 8}};
  struct Case {
    int lastDone;
    // Decides whether an item reached by exactly this mission is still the one shown: at mission 4
    // true gives the Revolver filling up, false moves on to the Armor.
    bool isNew;
    const char* next;
    float from, to;
    bool unlocked;
  };
  for (const Case& c : {
           // A new player: the always-available items are no lower bound, so the bar starts empty.
           Case{0, false, "Explo3", 0, 0, false},
           Case{1, false, "Explo3", 0, 50, false},
           // The run that won mission 4 animates the revolver's last step and unlocks it.
           Case{4, true, "Revolver", 50, 100, true},
           Case{4, false, "Armor", 0, 0, false},
           Case{6, false, "Armor", 25, 50, false},
           // Everything unlocked: the last item, a full bar (no division by zero).
           Case{8, false, "Armor", 100, 100, true},
           Case{30, false, "Armor", 100, 100, true},
       }) {
    const auto p = UnlockWidgetSubgist::Compute(items, c.lastDone, c.isNew);
    EXPECT_EQ(p.next.BookIdentifier, c.next) << c.lastDone;
    EXPECT_FLOAT_EQ(p.from, c.from) << c.lastDone;
    EXPECT_FLOAT_EQ(p.to, c.to) << c.lastDone;
    EXPECT_EQ(p.unlocked(), c.unlocked) << c.lastDone;
  }
  // Only always-available items: a full bar as well.
  const auto only = UnlockWidgetSubgist::Compute({{"Bat", UnlockType::Weapon, -1000}}, 0, false);
  EXPECT_FLOAT_EQ(only.to, 100);
  EXPECT_TRUE(only.unlocked());
}

}  // namespace
