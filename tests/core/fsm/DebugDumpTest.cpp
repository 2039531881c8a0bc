/*
 * Pins the debug text of the state machine, the component that displays it, and the random
 * triggers of animator-linked states. The fixture replaces the machine's static debug clock with a
 * counter, so whole dumps can be compared as exact text, and a separate test reads the real clock.
 * The visualiser test needs an engine and a scene, because the text is refreshed each frame. The
 * animator tests use a fake that records the trigger ids it is given.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "core/fsm/FSM.h"
#include "core/fsm/FSMVsualizer.h"
#include "core/fsm/FStateLinkAnimator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

enum class EState { Idle, Move, Hit, Dead };
DL_ENUM_NAMES(EState, Idle, Move, Hit, Dead)

// History lines carry a fake clock reading that advances 1 ms per line.
class DebugDump : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first line reads 7:5:42, the next 7:5:43, and so on. The lambda captures the fixture, so
    // TearDown has to remove it from the static clock.
    core::FSMBase::SetDebugClock([this] { return core::FSMBase::ClockReading{7, 5, 42 + ms++}; });
  }
  void TearDown() override { core::FSMBase::SetDebugClock(nullptr); }
  int ms = 0;
};

TEST_F(DebugDump, NotEnabled) {
  core::FSM<> fsm;
  EXPECT_EQ(fsm.GetDebugInfo(), "Not enabled debug mode! Attach GO for vizualize in constructor");
}

TEST_F(DebugDump, ShowsStatesTransitionsAndNewestHistoryFirst) {
  core::FSM<> fsm;
  // A null object still turns the debug mode on, only without a visualiser to show the text.
  fsm.TurnDebugMode(nullptr);
  for (EState s : {EState::Idle, EState::Move, EState::Hit, EState::Dead}) fsm.AddState(s);
  fsm.AddTransition(EState::Dead);
  // The dump keeps the order given here, so the guard prints as [Move,Idle] and not in enum order.
  fsm.AddTransition(EState::Hit)->OnlyFrom({EState::Move, EState::Idle});
  fsm.AddTransitionBack("Back")->ExcludeFrom({EState::Dead});
  fsm.AddTransition(EState::Move);

  fsm.StartRestart(EState::Idle);
  // No transition taken yet: none is marked (the empty last transition does not mark "ALL > BACK").
  EXPECT_EQ(
      fsm.GetDebugInfo(),
      "States:\n\n>>> Idle\n       Move\n       Hit\n       Dead\n"
      "\n\nTransitions:\n\n       ALL > Dead\n       [Move,Idle] > Hit\n       ALL except [Dead] > BACK\n"
      "       ALL > Move\n"
      "\n\nHistory:\n\n       Idle\t7:5:42\n");

  ASSERT_TRUE(fsm.CallTransition(EState::Hit));
  ASSERT_TRUE(fsm.CallTransition("Back"));
  // After Idle, Hit and back to Idle, this names the state entered last, not the one left, which
  // was Hit.
  EXPECT_EQ(fsm.LastState(), "Idle");
  EXPECT_EQ(fsm.LastTransition().ToString(), "ALL except [Dead] > BACK");
  EXPECT_EQ(fsm.GetDebugInfo(),
            "States:\n\n>>> Idle\n       Move\n       Hit\n       Dead\n"
            "\n\nTransitions:\n\n       ALL > Dead\n       [Move,Idle] > Hit\n>>> ALL except [Dead] > BACK\n"
            "       ALL > Move\n"
            "\n\nHistory:\n\n       Idle\t7:5:44\n       Hit\t7:5:43\n       Idle\t7:5:42\n");

  // A restart starts a new history.
  fsm.StartRestart(EState::Move);
  // The history was emptied but the clock ran on: three lines used 42 to 44, so this one has 45.
  EXPECT_EQ(fsm.HistoryOfStates(), (std::vector<std::string>{"Move\t7:5:45"}));
}

TEST(DebugDumpWallClock, HistoryLineIsMinuteSecondMillisecond) {
  core::FSM<> fsm;
  fsm.TurnDebugMode(nullptr);
  fsm.AddState(EState::Idle);
  fsm.StartRestart(EState::Idle);
  ASSERT_EQ(fsm.HistoryOfStates().size(), 1u);
  const std::string& line = fsm.HistoryOfStates()[0];
  // Searching at position 0 only makes this a test for the prefix.
  ASSERT_EQ(line.rfind("Idle\t", 0), 0u) << line;
  int m = -1, sec = -1, ms = -1;
  char c1 = 0, c2 = 0;
  // Skips "Idle" and the tab, five characters, and leaves the three numbers with their colons.
  std::istringstream in(line.substr(5));
  in >> m >> c1 >> sec >> c2 >> ms;
  EXPECT_TRUE(in && c1 == ':' && c2 == ':' && m >= 0 && m < 60 && sec >= 0 && sec < 60 && ms >= 0 &&
              ms < 1000)
      << line;
  // Plain numbers, without leading zeros.
  EXPECT_EQ(line.substr(5), std::to_string(m) + ":" + std::to_string(sec) + ":" + std::to_string(ms));
}

TEST_F(DebugDump, VisualiserShowsTheDumpEveryFrame) {
  engine::Engine eng(engine::EngineConfig{});
  engine::GameObject* pin = nullptr;
  // The builder fills pin when the scene is built, so it is read only after a frame has run.
  engine::SceneManager::RegisterBuilder(
      "FsmDebug", [&](engine::Scene& s) { pin = engine::GameObject::Create("Enemy", &s); });
  engine::SceneManager::LoadScene("FsmDebug");
  eng.Frame();
  ASSERT_NE(pin, nullptr);
  // Passing a game object attaches the visualiser to it and turns the debug mode on.
  auto fsm = std::make_unique<core::FSM<>>(false, pin);
  EXPECT_TRUE(fsm->FSMIsDebug());
  fsm->AddState(EState::Idle);
  fsm->StartRestart(EState::Idle);
  auto* vis = pin->GetComponent<core::FSMVsualizer>();
  ASSERT_NE(vis, nullptr);
  eng.Frame();
  EXPECT_EQ(vis->Log, fsm->GetDebugInfo());
  EXPECT_NE(vis->Log.find(">>> Idle"), std::string::npos);
  fsm.reset();  // the machine goes first: the visualiser shows nothing and does not follow it
  EXPECT_EQ(vis->Fsm(), nullptr);
  eng.Frame();
  EXPECT_EQ(vis->Log, "");
}

// Random triggers of animator-linked states.
class FakeAnimator final : public core::IAnimatorTriggers {
 public:
  int StringToHash(std::string_view name) const override {
    // Length times 100 plus the first character keeps the ids in this test apart: "HitA" gives 400
    // + 'H', "HitBB" 500 + 'H'. The name must not be empty.
    return static_cast<int>(name.size()) * 100 + name[0];
  }
  void SetTrigger(int id) override { fired.push_back(id); }
  std::vector<int> fired;
};

TEST(FStateLinkAnimatorTest, EnterFiresOneOfTheRandomTriggers) {
  // The random source is shared and static; a fixed seed makes the choices below repeatable.
  core::FStateLinkAnimatorBase::SharedRandom().Seed(1234);
  FakeAnimator animator;
  core::FStateLinkAnimator<EState> state(EState::Hit, {"HitA", "HitBB", "HitCCC"});
  state.Init(&animator);
  EXPECT_EQ(state.RandomTriggersInt(), (std::vector<int>{400 + 'H', 500 + 'H', 600 + 'H'}));
  std::map<int, int> seen;
  for (int i = 0; i < 300; ++i) state.ExecuteOnEnter();
  for (int id : animator.fired) ++seen[id];
  EXPECT_EQ(animator.fired.size(), 300u);
  ASSERT_EQ(seen.size(), 3u);  // every trigger gets chosen
  // 300 entries over three triggers average 100 each, so more than 60 is a loose bound that still
  // exposes a lopsided choice.
  for (auto& [id, n] : seen) EXPECT_GT(n, 60) << id;
  // Only entering fires a trigger; tick and exit leave the count at 300.
  state.ExecuteOnTick();
  state.ExecuteOnExit();
  EXPECT_EQ(animator.fired.size(), 300u);
}

TEST(FStateLinkAnimatorTest, EmptyTriggerListOrNoAnimatorIsLogged) {
  engine::LogCapture log;
  FakeAnimator animator;
  // Here the animator is set but the list is empty; the second state has a trigger but no Init.
  // Each logs its own error, and neither fires.
  core::FStateLinkAnimator<EState> empty(EState::Dead, {});
  empty.Init(&animator);
  empty.ExecuteOnEnter();
  EXPECT_TRUE(log.Contains("FStateLinkAnimator Dead: no random triggers", engine::LogLevel::Error));
  core::FStateLinkAnimator<EState> noInit(EState::Move, {"Run"});
  noInit.ExecuteOnEnter();
  EXPECT_TRUE(log.Contains("FStateLinkAnimator Move: Init() with an animator was not called",
                           engine::LogLevel::Error));
  EXPECT_TRUE(animator.fired.empty());
}

}  // namespace
