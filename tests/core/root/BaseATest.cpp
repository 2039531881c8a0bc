// The scene root's hand-over and logic driving when something in them fails.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/root/BaseA.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

using namespace core;

namespace {

// Shared by the whole file and written by both kinds of root, so the test that compares its full
// content clears it first; lines left by an earlier PlainRoot would break the comparison.
std::vector<std::string> g_lines;

// Throws from both driving calls, with a different text in each, so the log shows which of the two
// was caught.
struct Failing : BaseLogic {
  void HandleUpdate() override { throw std::runtime_error("logic update failed"); }
  void HandleFixedUpdate() override { throw std::runtime_error("logic step failed"); }
};
// Does double duty: it counts how often it is driven, and it is the type BrokenReleaseRoot tries
// to unregister although that test never registered one.
struct Counting : BaseLogic {
  int updates = 0, steps = 0;
  void HandleUpdate() override { ++updates; }
  void HandleFixedUpdate() override { ++steps; }
};

// A root whose release fails (as when its scene's wiring stopped half-way and a logic it would
// unregister was never registered).
struct BrokenReleaseRoot : BaseA {
  void HandlePreInitGame() override { NotifyGameInited(); }
  void HandleUninitGame() override {}
  void HandleInitGameState() override { g_lines.push_back("wire broken"); }
  std::function<void()> ClearLinksAction() const override {
    // No Counting exists when this runs, so the call ends in the "Logic not registered" error that
    // the test looks for in the log.
    return [] { UnregisterLogic<Counting>(); };
  }
};
struct PlainRoot : BaseA {
  void HandlePreInitGame() override { NotifyGameInited(); }
  void HandleUninitGame() override {}
  void HandleInitGameState() override { g_lines.push_back("wire plain"); }
  std::function<void()> ClearLinksAction() const override {
    return [] { g_lines.push_back("release plain"); };
  }
};

template <class Root>
void RootScene(const std::string& name) {
  // The builder runs when the scene is loaded, not here. Loading "Plain" twice therefore builds
  // two separate roots, which is how a root gets to release one of its own kind.
  engine::SceneManager::RegisterBuilder(
      name, [](engine::Scene& s) { engine::GameObject::Create("Root", &s)->AddComponent<Root>(); });
}

// A first root whose sequence after the one-time initialisation runs over several frames.
int g_initSteps = 0;
struct SlowInitRoot : PlainRoot {
  engine::Routine HandleInitGame() override {
    for (int i = 0; i < 5; ++i) {
      ++g_initSteps;
      // Suspends until a later frame after every increment, so the five steps cannot finish inside
      // the single frame the first scene is given.
      co_await engine::WaitFrame{};
    }
  }
};

TEST(BaseA, TheSequenceAfterTheOneTimeInitialisationOutlivesTheFirstScene) {
  BaseA::ResetForTests();
  g_initSteps = 0;
  RootScene<SlowInitRoot>("SlowInit");
  RootScene<PlainRoot>("Plain");
  engine::EngineConfig cfg;
  cfg.firstScene = "SlowInit";
  engine::Engine eng(cfg);
  eng.Frame();
  engine::SceneManager::LoadScene("Plain");  // the first scene is left before the sequence ends
  // Eight frames leave room for the steps still due. Had the sequence stopped with its scene, the
  // count would stay below five.
  for (int i = 0; i < 8; ++i) eng.Frame();
  EXPECT_EQ(g_initSteps, 5);
  BaseA::ResetForTests();
}

TEST(BaseA, AFailingReleaseOfThePreviousRootIsLoggedAndTheNewRootStillWires) {
  BaseA::ResetForTests();
  g_lines.clear();
  RootScene<BrokenReleaseRoot>("Broken");
  RootScene<PlainRoot>("Plain");
  engine::EngineConfig cfg;
  cfg.firstScene = "Broken";
  engine::Engine eng(cfg);
  eng.Frame();
  // Opened only after the broken root has wired, so the captured messages come from the scene
  // change onwards.
  engine::LogCapture log;
  engine::SceneManager::LoadScene("Plain");
  eng.Frame();
  eng.Frame();
  EXPECT_EQ(g_lines, (std::vector<std::string>{"wire broken", "wire plain"}));
  EXPECT_TRUE(log.Contains("Logic not registered", engine::LogLevel::Error));
  // Now the previous root is a PlainRoot with a working release, so the last two lines must be its
  // release followed by the next root's wiring.
  engine::SceneManager::LoadScene("Plain");
  eng.Frame();
  eng.Frame();
  EXPECT_EQ(g_lines.back(), "wire plain");
  EXPECT_EQ(g_lines[g_lines.size() - 2], "release plain") << "the new root's release is in place";
  BaseA::ResetForTests();
}

TEST(BaseA, AFailingLogicIsLoggedAndTheLogicsAfterItAreStillDriven) {
  BaseA::ResetForTests();
  RootScene<PlainRoot>("Plain");
  engine::EngineConfig cfg;
  cfg.firstScene = "Plain";
  // As long as the physics step at scale 1, so a frame brings about one fixed step and four frames
  // are enough for the three expected below.
  cfg.frameTime = 0.02;
  engine::Engine eng(cfg);
  // Registered before Counting on purpose: the counts can only grow if the walk goes on past the
  // exception thrown here.
  BaseA::RegisterLogic(std::make_unique<Failing>());
  // Ownership moves into the registry and the returned reference points at the stored logic, so it
  // may be used only until the reset at the end.
  auto& counting = BaseA::RegisterLogic(std::make_unique<Counting>());
  engine::LogCapture log;
  for (int i = 0; i < 4; ++i) eng.Frame();
  EXPECT_GE(counting.updates, 3);
  EXPECT_GE(counting.steps, 3);
  EXPECT_TRUE(log.Contains("logic update failed", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("logic step failed", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("Failing", engine::LogLevel::Error)) << "the message names the logic";
  BaseA::ResetForTests();
}

}  // namespace

namespace {
// A logic that looks itself up in the registry while it shuts down.
struct SelfLookup : BaseLogic {
  // Static because the test sets the flags before the logic exists and reads them after it has
  // been unregistered.
  static inline bool seenInside = false;
  static inline bool shouldThrow = false;
  void HandleUninit() override {
    // HasLogic comes first, so the lookup by type is made only when an entry exists. Comparing
    // addresses proves that the entry is this very object.
    seenInside = BaseA::HasLogic<SelfLookup>() && &BaseA::Logic<SelfLookup>() == this;
    if (shouldThrow) throw std::runtime_error("uninit failed");
  }
};
}  // namespace

TEST(BaseA, UnregisteringKeepsTheLogicFindableDuringItsUninitAndRemovesItAfterwards) {
  for (bool throws : {false, true}) {
    SCOPED_TRACE(throws ? "HandleUninit throws" : "HandleUninit returns");
    BaseA::ResetForTests();
    engine::LogCapture log;
    SelfLookup::seenInside = false;
    SelfLookup::shouldThrow = throws;
    BaseA::RegisterLogic<SelfLookup>(std::make_unique<SelfLookup>());
    BaseA::UnregisterLogic<SelfLookup>();
    EXPECT_TRUE(SelfLookup::seenInside);
    EXPECT_FALSE(BaseA::HasLogic<SelfLookup>());
    bool logged = false;
    for (auto& e : log.Entries()) logged |= e.text.find("uninit failed") != std::string::npos;
    // Works in both directions: the text must be logged when HandleUninit throws and must be
    // absent when it returns.
    EXPECT_EQ(logged, throws);
  }
  BaseA::ResetForTests();
}
