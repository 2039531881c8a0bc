/*
 * Runs whole launches of the game frame by frame and checks which states and scenes they pass
 * through and what stays behind afterwards. Records, logics and time scales are static and outlive
 * an engine, so a launch starts by resetting them, and tests can still read them after its engine
 * is gone. Tests that go on from the menu use a game that has made its first launch and been
 * started again on the same data. The registry tests replace the game's scenes with tiny ones that
 * write their steps to a shared journal, and the quality test needs no engine.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/BusEventManager.h"
#include "core/prefs/PrefsCore.h"
#include "core/root/BaseA.h"
#include "core/timing/TimeScaleManager.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/meta/Calendar.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PrefStore.h"
#include "game/app/A.h"
#include "game/app/GlobalState.h"
#include "game/app/Registration.h"
#include "game/app/SceneRoots.h"
#include "game/app/StatesManager.h"
#include "game/data/Prefs.h"
#include "game/services/CloudSync.h"

using namespace game;

namespace {

// Keeps the entries that begin with the prefix and cuts off its 12 characters, so "Game state:
// Menu" becomes "Menu". Searching backwards from position 0 can match only at the start of the
// text.
std::vector<std::string> StateLog(const engine::LogCapture& log) {
  std::vector<std::string> out;
  for (auto& e : log.Entries())
    if (e.text.rfind("Game state: ", 0) == 0) out.push_back(e.text.substr(12));
  return out;
}

// One launch of the game as a process would do it: fresh statics, the start scene, ten frames.
std::string Launch(const std::filesystem::path& dataDir, std::vector<std::string>* states) {
  // The reset comes first so that nothing held from an earlier launch is used with the new data
  // folder.
  game::GlobalState::Reset();
  engine::Paths::SetDataDir(dataDir);  // the store of this data folder opens at first use
  RegisterAll();
  // Opened before the engine exists, so the very first state change is recorded too.
  engine::LogCapture log;
  engine::EngineConfig cfg;
  cfg.firstScene = "Start";
  engine::Engine eng(cfg);
  eng.Frame();  // builds Start: the root's loading sequence begins
  EXPECT_EQ(StatesManager::CurrentState(), EGameState::Start);
  eng.Frame();
  eng.Frame();
  EXPECT_EQ(StatesManager::CurrentState(), EGameState::Start) << "the start scene waits three frames";
  eng.Frame();
  EXPECT_EQ(StatesManager::CurrentState(), EGameState::Loading);
  // Four frames have run; these six take the game through the loading scene to its target.
  for (int i = 0; i < 6; ++i) eng.Frame();
  EXPECT_TRUE(core::BaseA::GameInited());
  // The reset restarts this count, so it is 1 after every launch made here, not just the first in
  // the process.
  EXPECT_EQ(AStart::LoadingNumber(), 1);
  if (states) *states = StateLog(log);
  // The name is copied before the local engine is destroyed on return; without an active scene the
  // result is empty.
  return engine::SceneManager::ActiveScene() ? engine::SceneManager::ActiveScene()->name() : "";
}

TEST(AppFlow, FirstLaunchGoesToFirstLaunchThenEveryLaterLaunchToTheMenu) {
  // The process id in the folder name keeps test processes that run at the same time apart.
  auto dir = std::filesystem::temp_directory_path() / ("dl-appflow-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::vector<std::string> states;
  EXPECT_EQ(Launch(dir, &states), "FirstLaunch");
  EXPECT_EQ(states, (std::vector<std::string>{"Start", "Loading", "FirstLaunch"}))
      << "Start, then Loading, then the target, logged once though the loader and the scene both mark it";
  EXPECT_FALSE(Prefs::UserFlags->FirstLaunch);
  EXPECT_EQ(Prefs::AnalyticsPrefs->GameCreateWithAnalyticsKey, "b25");
  // The same folder as before: the flag that the first launch stored as cleared now sends the game
  // to the menu.
  EXPECT_EQ(Launch(dir, &states), "Menu");
  EXPECT_EQ(states, (std::vector<std::string>{"Start", "Loading", "Menu"}));
  core::PrefsCore::Clear();
  std::filesystem::remove_all(dir);
}

// These types belong to the test alone, so the game neither publishes the event nor registers the
// logic, and any trace of them in the second game must come from the first.
struct LeakProbe : core::IGlobalEvent {};
struct LeakLogic : core::BaseLogic {};
struct LeakCloud : ICloudSave {
  void SendToCloud() override {}
};

// Two fresh games in one process: whatever the first one changed (records, time scales, bus
// subscribers, calendar, quality, seed, logics, scenes) is gone when the second one starts, which
// runs the first launch again in its own data folder.
TEST(AppFlow, TwoFreshGamesInOneProcessShareNoState) {
  const auto base = std::filesystem::temp_directory_path() / ("dl-fresh-" + std::to_string(::getpid()));
  std::filesystem::remove_all(base);
  std::vector<std::string> states;
  ASSERT_EQ(Launch(base / "first", &states), "FirstLaunch");
  // The first game leaves marks everywhere.
  Prefs::Money->Coins = 12345;
  core::TimeScaleManager::SetGameScale(0.25f);
  int leaked = 0;
  core::BusEventManager<LeakProbe>::Subscribe(&leaked, [&leaked](const LeakProbe&) { ++leaked; });
  core::BusEventHistoryStorage::IsEnable = true;
  const auto someday = *engine::meta::LocalDateTime::ParseIso("2030-06-01T12:00:00+00:00");
  engine::Calendar::UseManual(someday);
  engine::QualitySettings::SetQualityLevel(0);
  engine::Random::SetSeeded(true);
  // Counted before the extra logic is added, so this is what one launch registers by itself; the
  // second launch has to end with the same number.
  const size_t logics = core::BaseA::Logics().size();
  core::BaseA::RegisterLogic(std::make_unique<LeakLogic>());
  LeakCloud cloud;
  CloudSync::Install(&cloud);

  // The test undoes nothing itself; the reset at the start of the launch has to remove all of the
  // marks.
  EXPECT_EQ(Launch(base / "second", &states), "FirstLaunch") << "the first game's records stayed behind";
  EXPECT_EQ(states, (std::vector<std::string>{"Start", "Loading", "FirstLaunch"}));
  EXPECT_EQ(Prefs::Money->Coins.Value(), 0);
  EXPECT_FLOAT_EQ(core::TimeScaleManager::GameScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
  // The counter would go up here if the first game's subscriber were still on the bus.
  core::BusEventManager<LeakProbe>::Publish(nullptr, LeakProbe{});
  EXPECT_EQ(leaked, 0);
  EXPECT_FALSE(core::BusEventHistoryStorage::IsEnable);
  EXPECT_NE(engine::Calendar::Now(), someday) << "the system calendar again";
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
  EXPECT_FALSE(engine::Random::IsSeeded());
  EXPECT_FALSE(core::BaseA::HasLogic<LeakLogic>());
  EXPECT_EQ(core::BaseA::Logics().size(), logics);
  EXPECT_EQ(AStart::LoadingNumber(), 1);
  // The object is a local of this test, so a pointer to it left installed would dangle once the
  // test ends.
  EXPECT_NE(CloudSync::Installed(), &cloud);
  game::GlobalState::Reset();
  std::filesystem::remove_all(base);
}

TEST(AppFlow, TheFirstLaunchTakesRussianFromTheSystemAndEnglishOtherwise) {
  struct Case {
    const char* locale;
    core::ELanguage expected;
  };
  // Spanish stands for a real language that still leads to English, and "C" for a system with no
  // language set.
  for (auto [locale, expected] :
       {Case{"ru_RU.UTF-8", core::ELanguage::Russian}, Case{"es_ES.UTF-8", core::ELanguage::English},
        Case{"C", core::ELanguage::English}}) {
    auto dir = std::filesystem::temp_directory_path() / ("dl-lang-" + std::to_string(::getpid()));
    // Emptied for each case, so that every launch is a first one; the language is chosen on the
    // first launch only.
    std::filesystem::remove_all(dir);
    // Has to be set before the launch, which reads it, and is removed right after so that later
    // tests do not inherit it.
    setenv("LC_ALL", locale, 1);
    Launch(dir, nullptr);
    unsetenv("LC_ALL");
    EXPECT_EQ(Prefs::Settings->Language, expected) << locale;
    core::PrefsCore::Clear();
    std::filesystem::remove_all(dir);
  }
}

// The game after its first launch, kept running for a test to go on from the menu.
struct RunningGame {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("dl-running-" + std::to_string(::getpid()));
  std::unique_ptr<engine::Engine> eng;
  RunningGame() {
    std::filesystem::remove_all(dir);
    Launch(dir, nullptr);  // first launch: FirstLaunch, the flag cleared and saved
    // Neither the data folder nor the registrations are set up again: the second start relies on
    // both staying in force after the reset, and finds the records that the first launch saved.
    game::GlobalState::Reset();
    engine::EngineConfig cfg;
    cfg.firstScene = "Start";
    eng = std::make_unique<engine::Engine>(cfg);
    FramesUntil("Menu");
  }
  ~RunningGame() {
    // The engine goes first, while the static state its scenes may use still exists; the folder
    // goes last, after the reset.
    eng.reset();
    game::GlobalState::Reset();
    std::filesystem::remove_all(dir);
  }
  // Runs at least one frame and gives up after 20. The name alone is not enough: a scene that is
  // active while another load waits is about to be replaced, so the pending name must be empty
  // too. A timeout marks the test as failed but does not stop it.
  void FramesUntil(const std::string& scene) {
    for (int i = 0; i < 20; ++i) {
      eng->Frame();
      auto* s = engine::SceneManager::ActiveScene();
      if (s && s->name() == scene && engine::SceneManager::PendingScene().empty()) return;
    }
    ADD_FAILURE() << "never reached " << scene;
  }
};

TEST(AppFlow, TheLoadingStepResetsTheTimeScaleBeforeItMarksAndLoadsTheTarget) {
  RunningGame game;
  // The three factors get different values, so the checks below can tell which were reset: the
  // first two return to 1, and 0.55 alone remains in the engine's time scale.
  core::TimeScaleManager::SetGameScale(0);
  core::TimeScaleManager::SetSideMissionScale(0.3f);
  core::TimeScaleManager::SetShootScale(0.55f);
  // A handle turns false when its object is destroyed, so it can be tested after the reload, where
  // a plain pointer would dangle.
  engine::Handle<AMenu> oldRoot(engine::SceneManager::FindObjectOfType<AMenu>());
  ASSERT_TRUE(oldRoot);
  engine::LogCapture log;
  StatesManager::ReloadCurrent();  // the menu again, through the loading scene
  // State and target change within the call itself; the scenes follow in the next frames.
  EXPECT_EQ(StatesManager::CurrentState(), EGameState::Loading);
  EXPECT_EQ(SceneLoader::StateToLoad(), EGameState::Menu);
  game.FramesUntil("Menu");
  EXPECT_EQ(StateLog(log), (std::vector<std::string>{"Loading", "Menu"}));
  EXPECT_FLOAT_EQ(core::TimeScaleManager::GameScale(), 1);
  EXPECT_FLOAT_EQ(core::TimeScaleManager::SideMissionScale(), 1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.55f) << "the aiming factor is kept";
  EXPECT_FALSE(oldRoot) << "the old menu root went with its scene";
  EXPECT_NE(engine::SceneManager::FindObjectOfType<AMenu>(), nullptr) << "a new menu root is wired";
}

TEST(AppFlow, AReloadAskedForWhileLoadingReloadsTheTargetInsteadOfLoadingForever) {
  RunningGame game;
  StatesManager::Load(EGameState::Menu);
  // No frame runs between the two calls, so the current state is already Loading. Reloading that
  // state literally would make the loading scene its own target; the stored target has to be kept
  // instead.
  StatesManager::ReloadCurrent();  // say a cloud restore lands in the same frame
  EXPECT_EQ(SceneLoader::StateToLoad(), EGameState::Menu);
  game.FramesUntil("Menu");
  EXPECT_EQ(StatesManager::CurrentState(), EGameState::Menu);
  engine::LogCapture log;
  // The request is refused as a whole: an error is logged, the state stays at Menu and no scene is
  // left pending.
  StatesManager::Load(EGameState::Loading);  // a state with no scene of its own to go on to
  EXPECT_TRUE(log.Contains("Loading", engine::LogLevel::Error));
  EXPECT_EQ(StatesManager::CurrentState(), EGameState::Menu) << "ignored";
  EXPECT_EQ(engine::SceneManager::PendingScene(), "");
}

TEST(AppFlow, EnteringTheStartSceneAgainReloadsTheRecordsAndSkipsTheOneTimeInit) {
  RunningGame game;
  ASSERT_EQ(AStart::LoadingNumber(), 1);
  size_t logics = core::BaseA::Logics().size();
  Prefs::UserFlags->FirstLaunch = true;  // changed in memory only: the stored record says false
  engine::LogCapture log;
  StatesManager::Load(EGameState::Start);
  // Waiting for Start first proves that the scene really changed, since a menu is already active
  // when the load is asked for.
  game.FramesUntil("Start");
  game.FramesUntil("Menu");
  // Counts entries into the start scene since the last reset: one from the start of the running
  // game and one from this load.
  EXPECT_EQ(AStart::LoadingNumber(), 2);
  EXPECT_TRUE(log.Contains("Reload prefs"));
  EXPECT_FALSE(Prefs::UserFlags->FirstLaunch) << "the stored flag came back, so the menu opened";
  EXPECT_EQ(core::BaseA::Logics().size(), logics) << "no logic registered a second time";
}

// Roots of a small test world, to pin the registry rules without the game's scenes.
struct Journal {
  // Shared by the roots and logics below, which append to it in the order they are called; a test
  // clears it before it begins.
  static inline std::vector<std::string> lines;
};

struct LongLogic : core::BaseLogic {
  void HandleInit() override { Journal::lines.push_back("long init"); }
};
// Registered anew each time a run is wired, so its counter starts at 0 with each run.
struct RunLogic : core::BaseLogic {
  int updates = 0;
  void HandleInit() override { Journal::lines.push_back("run init"); }
  void HandleUninit() override { Journal::lines.push_back("run uninit"); }
  void HandleUpdate() override { ++updates; }
};

// A root that acts as menu or as run depending on one flag. The pre-init step happens once per
// game, the wiring step for every root that arrives, and the release action of a root runs when
// the next one arrives.
struct TestRoot : core::BaseA {
  bool run = false;
  void HandlePreInitGame() override {
    Journal::lines.push_back("pre init");
    RegisterLogic(std::make_unique<LongLogic>());
    NotifyGameInited();
  }
  void HandleUninitGame() override {}
  void HandleInitGameState() override {
    Journal::lines.push_back(run ? "wire run" : "wire menu");
    if (run) RegisterLogic(std::make_unique<RunLogic>());
  }
  // The flag is read now, when the action is made, and the returned functions capture nothing.
  // They run when the next root arrives, possibly after a scene without a root, when this object
  // is already gone.
  std::function<void()> ClearLinksAction() const override {
    if (run)
      return [] {
        Journal::lines.push_back("release run");
        UnregisterLogic<RunLogic>();
      };
    return [] { Journal::lines.push_back("release menu"); };
  }
};

void RegisterTestScenes() {
  engine::SceneManager::RegisterBuilder(
      "TMenu", [](engine::Scene& s) { engine::GameObject::Create("Root", &s)->AddComponent<TestRoot>(); });
  engine::SceneManager::RegisterBuilder("TRun", [](engine::Scene& s) {
    auto* go = engine::GameObject::Create("Root", &s);
    // The object is inactive while the component is added, so that the flag is set before the root
    // starts. On an active object the root could start with the flag still false and wire itself
    // as a menu.
    go->SetActive(false);
    go->AddComponent<TestRoot>()->run = true;
    go->SetActive(true);
  });
  engine::SceneManager::RegisterBuilder("TLoading", [](engine::Scene&) {});
}

TEST(LogicRegistry, OneTimeInitOnceAndRunLogicsLeaveOnlyWhenTheNextRootArrives) {
  // The registry is static, so logics from an earlier test would otherwise still be there and
  // one-time init would count as done.
  core::BaseA::ResetForTests();
  Journal::lines.clear();
  RegisterTestScenes();
  engine::EngineConfig cfg;
  cfg.firstScene = "TMenu";
  engine::Engine eng(cfg);
  eng.Frame();
  // Runs two frames for every load, enough to change the scene and to let the new root drive its
  // logics once.
  auto load = [&](const char* scene) {
    engine::SceneManager::LoadScene(scene);
    eng.Frame();
    eng.Frame();
  };
  load("TRun");
  EXPECT_EQ(core::BaseA::Logic<RunLogic>().updates, 1) << "driven by the root every frame";
  load("TLoading");  // no root: still registered, not driven
  ASSERT_TRUE(core::BaseA::HasLogic<RunLogic>());
  // Compared after one more frame without a root: the logic is still registered, but nothing
  // updates it.
  int updates = core::BaseA::Logic<RunLogic>().updates;
  eng.Frame();
  EXPECT_EQ(core::BaseA::Logic<RunLogic>().updates, updates);
  load("TRun");  // retry: released before the new root registers again, no duplicate
  load("TMenu");
  EXPECT_FALSE(core::BaseA::HasLogic<RunLogic>());
  // The first three entries come from the start and the next three from the first run. The loading
  // scene adds none. The retry gives release, uninit, wire and init, and the return to the menu
  // gives release, uninit and wire. The long-lived logic appears once and is never released.
  EXPECT_EQ(Journal::lines,
            (std::vector<std::string>{"pre init", "long init", "wire menu", "release menu", "wire run",
                                      "run init", "release run", "run uninit", "wire run", "run init",
                                      "release run", "run uninit", "wire menu"}));
  EXPECT_EQ(core::BaseA::Logics().size(), 1u) << "the long-lived logic stays, registered once";
}

// Covers a second logic of a type already registered, and reading or removing one that is not
// there. Each throws, and the count stays at 1.
TEST(LogicRegistry, CallerErrorsThrowAndLeaveTheRegistryAsItWas) {
  core::BaseA::ResetForTests();
  core::BaseA::RegisterLogic(std::make_unique<LongLogic>());
  EXPECT_THROW(core::BaseA::RegisterLogic(std::make_unique<LongLogic>()), std::logic_error);
  EXPECT_THROW(core::BaseA::Logic<RunLogic>(), std::logic_error);
  EXPECT_THROW(core::BaseA::UnregisterLogic<RunLogic>(), std::logic_error);
  EXPECT_EQ(core::BaseA::Logics().size(), 1u);
  core::BaseA::ResetForTests();
}

TEST(Quality, ResolutionFollowsTheLevelWithHalvesToEven) {
  struct Case {
    EQualityLevel level;
    float scale;
    int w, h;
    QualityResolution expected;
  };
  // In the first case 1920 * 0.6666667 is slightly above 1280, so the product has to be rounded.
  // The last two cases belong together: rounding halves up would give 563 for the first, and
  // cutting them off would give 563 for the second, so only rounding to even passes both.
  const Case cases[] = {
      {EQualityLevel::Medium, 0.6666667f, 1920, 1080, {1280, 720, 0}},
      {EQualityLevel::Low, 0.5f, 1920, 1080, {960, 540, 0}},
      {EQualityLevel::Best, 1.0f, 2340, 1080, {2340, 1080, 1}},
      {EQualityLevel::Best, 0.75f, 1280, 720, {960, 540, 1}},
      {EQualityLevel::Low, 0.5f, 1125, 2437, {562, 1218, 0}},  // 562.5 -> 562, 1218.5 -> 1218
      {EQualityLevel::Low, 0.5f, 1127, 2439, {564, 1220, 0}},  // 563.5 -> 564, 1219.5 -> 1220
  };
  for (auto& c : cases) {
    auto r = ResolutionForQuality(c.level, c.w, c.h, c.scale);
    EXPECT_EQ(r.width, c.expected.width) << c.w;
    EXPECT_EQ(r.height, c.expected.height) << c.h;
    EXPECT_EQ(r.engineQualityLevel, c.expected.engineQualityLevel);
  }
  // Without a scale: the level's render scale from the graphic settings book.
  for (auto level : {EQualityLevel::Low, EQualityLevel::Medium, EQualityLevel::Best}) {
    auto fromBook = ResolutionForQuality(level, 1920, 1080);
    // Compares the two ways of calling rather than fixed sizes, so the scales in the settings book
    // can change without breaking this check.
    auto given = ResolutionForQuality(level, 1920, 1080, RenderScaleForQuality(level));
    EXPECT_EQ(fromBook.width, given.width);
    EXPECT_EQ(fromBook.height, given.height);
  }
}

}  // namespace
