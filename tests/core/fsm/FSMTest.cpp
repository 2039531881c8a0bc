/*
 * Checks the finite state machine: building it, starting it, guarded and back transitions, the
 * history, and its answers to misuse. States and transitions are added while the machine is
 * stopped, StartRestart then runs the init hooks and enters the first state, and CallTransition
 * moves on by name or by target state. The fixture's hooks write to one journal, so the order of
 * the calls can be compared as text. Refused calls are checked through their results and the
 * captured log, since most of them report an error and leave the machine as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fsm/FSM.h"
#include "engine/base/Log.h"

namespace {

enum class EState { Idle, Move, Hit, Attack, Dead };
DL_ENUM_NAMES(EState, Idle, Move, Hit, Attack, Dead)

using core::FSM;
using core::FStateSimple;

// A machine over EState whose hooks write "<hook>:<state>" into a shared journal.
class FSMFixture : public ::testing::Test {
 protected:
  void AddJournalled(FSM<>& fsm, EState s) {
    // The hooks capture this name by value, because they run long after the function has returned.
    std::string n = core::FSMStateName(s);
    FStateSimple* st = fsm.AddState(s);
    ASSERT_NE(st, nullptr);
    // The hooks are set on the state that the machine handed back, and before the start, since the
    // first start runs OnInit.
    st->OnInit = [this, n] { journal.push_back("init:" + n); };
    st->OnEnter = [this, n] { journal.push_back("enter:" + n); };
    st->OnTick = [this, n] { journal.push_back("tick:" + n); };
    st->OnExit = [this, n] { journal.push_back("exit:" + n); };
  }
  void AddAll(FSM<>& fsm) {
    for (EState s : {EState::Idle, EState::Move, EState::Hit, EState::Attack, EState::Dead})
      AddJournalled(fsm, s);
  }
  // Tests clear it after the start, so that the init and enter lines of the set-up do not mix with
  // the step under test.
  std::vector<std::string> journal;
};

TEST(FSMTransitionText, TextForms) {
  struct Case {
    core::FSMTransition t;
    const char* text;
  };
  core::FSMTransition toDead(std::string("Dead"));
  core::FSMTransition attack(std::string("Attack"));
  attack.OnlyFrom({EState::Move, EState::Hit});
  // A transition with no target is a back transition, printed as BACK.
  core::FSMTransition back(std::nullopt);
  back.ExcludeFrom({EState::Dead});
  core::FSMTransition emptyOnly(std::string("Move"));
  // An empty source list sets no limit, so the text says ALL and not an empty pair of brackets.
  emptyOnly.OnlyFrom({});
  Case cases[] = {{toDead, "ALL > Dead"},
                  {attack, "[Move,Hit] > Attack"},
                  {back, "ALL except [Dead] > BACK"},
                  {emptyOnly, "ALL > Move"},
                  {core::FSMTransition(), "ALL > BACK"}};
  for (auto& c : cases) EXPECT_EQ(c.t.ToString(), c.text);
}

TEST(FSMTransitionText, CheckTransiteFrom) {
  core::FSMTransition only(std::string("Attack"));
  only.OnlyFrom({EState::Move, EState::Hit});
  core::FSMTransition except(std::string("Back"));
  except.ExcludeFrom({EState::Dead});
  core::FSMTransition empty(std::string("X"));
  empty.OnlyFrom(std::vector<EState>{});
  struct Case {
    EState from;
    bool only, except, empty;
  };
  // Read as: only allows Move and Hit, except refuses nothing but Dead, and empty refuses nothing.
  for (auto c : {Case{EState::Move, true, true, true}, Case{EState::Hit, true, true, true},
                 Case{EState::Idle, false, true, true}, Case{EState::Dead, false, false, true}}) {
    SCOPED_TRACE(core::FSMStateName(c.from));
    EXPECT_EQ(only.CheckTransiteFrom(c.from), c.only);
    EXPECT_EQ(except.CheckTransiteFrom(c.from), c.except);
    EXPECT_EQ(empty.CheckTransiteFrom(c.from), c.empty);
    EXPECT_TRUE(empty.AllowFromAll());
  }
}

TEST_F(FSMFixture, StartRunsEveryInitThenEntersTheInitialState) {
  FSM<> fsm;
  AddJournalled(fsm, EState::Idle);
  AddJournalled(fsm, EState::Move);
  // Both states are initialised, in the order they were added, although only Move is entered.
  fsm.StartRestart(EState::Move);
  fsm.Tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"init:Idle", "init:Move", "enter:Move", "tick:Move"}));
  EXPECT_EQ(fsm.CurrentStateIdentifier(), "Move");
  // The string name and the enum value lead to the same state object.
  EXPECT_EQ(fsm.CurrentState(), fsm[EState::Move]);
}

TEST_F(FSMFixture, GuardedTransitions) {
  FSM<> fsm;
  AddAll(fsm);
  fsm.AddTransition(EState::Dead);  // from all
  fsm.AddTransition(EState::Attack)->OnlyFrom({EState::Move, EState::Hit});
  fsm.AddTransition("Go", EState::Hit)->OnlyFrom({EState::Idle});  // two transitions named Go:
  fsm.AddTransition("Go", EState::Attack)->OnlyFrom({EState::Idle, EState::Move});  // first matching wins
  // Dead is not on the excluded list, so Revive is open from there.
  fsm.AddTransition("Revive", EState::Idle)->ExcludeFrom({EState::Idle, EState::Move});
  fsm.AddTransition(EState::Move)->OnlyFrom({});  // empty list: from all

  fsm.StartRestart(EState::Idle);
  // The path through the calls below is Idle, Hit, Attack, Move, Attack, Dead, Idle; refused calls
  // do not move it.
  EXPECT_FALSE(fsm.CallTransition(EState::Attack));  // not from Idle
  EXPECT_FALSE(fsm.CallTransition("Nothing"));
  EXPECT_TRUE(fsm.CallTransition("Go"));  // Idle matches both: the first added wins
  EXPECT_EQ(fsm.CurrentStateIdentifier(), "Hit");
  EXPECT_EQ(fsm.PreviousStateIdentifier(), "Idle");
  EXPECT_FALSE(fsm.CallTransition("Go"));  // neither allows Hit
  EXPECT_TRUE(fsm.CallTransition(EState::Attack));
  EXPECT_TRUE(fsm.CallTransition(EState::Move));
  EXPECT_TRUE(fsm.CallTransition("Go"));  // from Move only the second one matches
  EXPECT_EQ(fsm.CurrentStateIdentifier(), "Attack");
  EXPECT_TRUE(fsm.CallTransition(EState::Dead));
  EXPECT_TRUE(fsm.CallTransition("Revive"));
  EXPECT_EQ(fsm.CurrentStateIdentifier(), "Idle");
  core::FSMTransition probe;
  probe.ExcludeFrom({EState::Dead, EState::Hit});
  // The probe is not part of this machine; its guard is only applied to the five states. Without
  // Dead and Hit, three are left, in the order they were added.
  EXPECT_EQ(fsm.AllowedStatesFrom(probe), (std::vector<std::string>{"Idle", "Move", "Attack"}));
}

TEST_F(FSMFixture, SelfTransitionIsRefusedUnlessAllowed) {
  for (bool allow : {false, true}) {
    SCOPED_TRACE(allow);
    journal.clear();
    FSM<> fsm(allow);
    AddAll(fsm);
    fsm.AddTransition(EState::Move);
    fsm.StartRestart(EState::Move);
    // Drops the init and enter lines of the start, so the journal shows the self transition alone.
    journal.clear();
    EXPECT_EQ(fsm.CallTransition(EState::Move), allow);
    if (allow) {
      EXPECT_EQ(journal, (std::vector<std::string>{"exit:Move", "enter:Move"}));
      // A permitted self transition counts as leaving the state, so Move itself goes into the
      // history.
      EXPECT_EQ(fsm.TransitionHistory(), (std::vector<std::string>{"Move"}));
    } else {
      EXPECT_TRUE(journal.empty());
      EXPECT_TRUE(fsm.TransitionHistory().empty());
    }
  }
}

TEST_F(FSMFixture, BackTransitionsWalkTheHistory) {
  FSM<> fsm;
  AddAll(fsm);
  fsm.AddTransition(EState::Move);
  fsm.AddTransition(EState::Hit);
  fsm.AddTransitionBack("Back")->ExcludeFrom({EState::Dead});
  fsm.AddTransition(EState::Dead);
  fsm.StartRestart(EState::Idle);
  ASSERT_TRUE(fsm.CallTransition(EState::Move));
  ASSERT_TRUE(fsm.CallTransition(EState::Hit));
  // The history holds the states that were left, the latest at the end. The current state, Hit, is
  // not in it.
  EXPECT_EQ(fsm.TransitionHistory(), (std::vector<std::string>{"Idle", "Move"}));
  journal.clear();
  // Takes Move from the end of the history. Hit is not put in its place, otherwise the next Back
  // would return to Hit instead of Idle.
  EXPECT_TRUE(fsm.CallTransition("Back"));
  EXPECT_EQ(journal, (std::vector<std::string>{"exit:Hit", "enter:Move"}));
  EXPECT_EQ(fsm.CurrentStateIdentifier(), "Move");
  // Previous means the state just left, even when it was left by going back.
  EXPECT_EQ(fsm.PreviousStateIdentifier(), "Hit");
  EXPECT_TRUE(fsm.CallTransition("Back"));
  EXPECT_EQ(fsm.CurrentStateIdentifier(), "Idle");
  // With an empty history the call is refused and the state stays.
  EXPECT_FALSE(fsm.CallTransition("Back"));  // nothing left
  EXPECT_EQ(fsm.CurrentStateIdentifier(), "Idle");

  // Excluded source: the back transition is not taken from Dead.
  ASSERT_TRUE(fsm.CallTransition(EState::Move));
  ASSERT_TRUE(fsm.CallTransition(EState::Dead));
  // The history is not empty here, with Idle and Move left on the way; it is the guard that
  // refuses.
  EXPECT_FALSE(fsm.CallTransition("Back"));
  EXPECT_EQ(fsm.CurrentStateIdentifier(), "Dead");
}

TEST_F(FSMFixture, HistoryHoldsEachStateOnceWithTheLastLeftOnTop) {
  FSM<> fsm;
  AddAll(fsm);
  fsm.AddTransition("A", EState::Idle);
  fsm.AddTransition("B", EState::Move);
  fsm.AddTransitionBack("Back");
  fsm.StartRestart(EState::Idle);
  // B leaves Idle, giving Idle; A leaves Move, giving Idle, Move; B leaves Idle again, which moves
  // to the end instead of appearing twice: Move, Idle.
  for (const char* t : {"B", "A", "B"}) ASSERT_TRUE(fsm.CallTransition(t));
  EXPECT_EQ(fsm.TransitionHistory(), (std::vector<std::string>{"Move", "Idle"}));  // Idle on top
  EXPECT_TRUE(fsm.CallTransition("Back"));
  EXPECT_EQ(fsm.CurrentStateIdentifier(), "Idle");
  // Back returned to Idle, and Move, the state just left, does not stay in the list either, so no
  // further step back remains.
  EXPECT_TRUE(fsm.TransitionHistory().empty());
}

TEST_F(FSMFixture, RestartKeepsHistoryAndRunsNoInitOrExit) {
  FSM<> fsm;
  AddAll(fsm);
  fsm.AddTransition(EState::Move);
  fsm.AddTransitionBack("Back");
  fsm.StartRestart(EState::Idle);
  ASSERT_TRUE(fsm.CallTransition(EState::Move));
  journal.clear();
  // Restarting a running machine enters the new state without exit:Move and without another init.
  // Move is not added to the history, which still holds Idle alone.
  fsm.StartRestart(EState::Hit);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter:Hit"}));
  EXPECT_EQ(fsm.TransitionHistory(), (std::vector<std::string>{"Idle"}));
  // The back step goes from Hit to Idle, a state that was left before the restart.
  EXPECT_TRUE(fsm.CallTransition("Back"));
  EXPECT_EQ(fsm.CurrentStateIdentifier(), "Idle");

  // After Stop the machine can be built again; the next start is a first start again.
  fsm.Stop();
  EXPECT_NE(fsm.AddTransition(EState::Dead), nullptr);
  journal.clear();
  fsm.StartRestart(EState::Idle);
  // Init running again shows that Stop undid the first start and not only the current state.
  EXPECT_EQ(journal.front(), "init:Idle");
  EXPECT_TRUE(fsm.CallTransition(EState::Dead));
}

TEST_F(FSMFixture, MisuseIsLoggedAndHasNoEffect) {
  engine::LogCapture log;
  FSM<> fsm;
  AddAll(fsm);
  fsm.AddTransition(EState::Move);
  EXPECT_FALSE(fsm.CallTransition(EState::Move));
  EXPECT_TRUE(log.Contains("FSM not runned!", engine::LogLevel::Error));

  fsm.StartRestart(EState::Idle);
  // Cleared so that the count below covers just the four refused additions, one error each.
  log.Clear();
  EXPECT_EQ(fsm.AddState(EState::Dead), nullptr);
  EXPECT_EQ(fsm.AddTransition(EState::Dead), nullptr);
  EXPECT_EQ(fsm.AddTransition("X", EState::Dead), nullptr);
  EXPECT_EQ(fsm.AddTransitionBack("Back"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
  EXPECT_TRUE(log.Contains("FSM runned!", engine::LogLevel::Error));
  // The addition of Back was refused above, so there is no such transition to call.
  EXPECT_FALSE(fsm.CallTransition("Back"));
}

TEST_F(FSMFixture, ConsistencyCheckReportsDuplicates) {
  engine::LogCapture log;
  FSM<> fsm;
  for (EState s : {EState::Idle, EState::Move, EState::Dead}) fsm.AddState(s);
  fsm.AddTransition("Go", EState::Move)->OnlyFrom({EState::Idle});
  // From Idle, Go could lead to Move or to Dead, so the pair is ambiguous for that source state.
  fsm.AddTransition("Go", EState::Dead)->OnlyFrom({EState::Idle, EState::Move});  // Idle twice
  fsm.AddTransitionBack("Go")->OnlyFrom({EState::Move});      // Move: the back one is reported
  // Its name is Dead and not Go, so sharing the source Move does no harm.
  fsm.AddTransition(EState::Dead)->OnlyFrom({EState::Move});  // no clash
  // The check runs at the start, once for the finished set of transitions; adding them reports
  // nothing.
  fsm.StartRestart(EState::Idle);
  std::vector<std::string> errors;
  for (auto& e : log.Entries())
    if (e.level == engine::LogLevel::Error) errors.push_back(e.text);
  EXPECT_EQ(errors, (std::vector<std::string>{"Dublicate transition: Go from Idle",
                                              "Dublicate transition: Go from Move"}));
}

TEST_F(FSMFixture, DuplicateStateIsRefused) {
  engine::LogCapture log;
  FSM<> fsm;
  FStateSimple* first = fsm.AddState(EState::Idle);
  // The text "Idle" and EState::Idle are the same key, so this is the same state again. The first
  // object stays in place.
  EXPECT_EQ(fsm.AddState("Idle"), nullptr);
  EXPECT_TRUE(log.Contains("'Idle' was already added", engine::LogLevel::Error));
  EXPECT_EQ(fsm[EState::Idle], first);
  EXPECT_EQ(fsm.StatesListForDebug(), (std::vector<std::string>{"Idle"}));
}

// Cases that would crash the game are logged and ignored.
class CustomState final : public core::IFState {
 public:
  void ExecuteOnInit() override { ++inits; }
  void ExecuteOnEnter() override { ++enters; }
  void ExecuteOnTick() override { ++ticks; }
  void ExecuteOnExit() override {}
  // Plain counters show whether a hook ran exactly once, not merely that it ran.
  int inits = 0, enters = 0, ticks = 0;
};

TEST(FSMMisuse, StateWithoutObjectIsSkipped) {
  engine::LogCapture log;
  FSM<CustomState> fsm;
  // This machine holds CustomState objects, so it cannot make a simple state itself and returns
  // null. The name is registered all the same, which is why the start in Idle below works.
  EXPECT_EQ(fsm.AddState(EState::Idle), nullptr);
  EXPECT_TRUE(
      log.Contains("Call AddState() with specialized state instead FStateSimple", engine::LogLevel::Error));
  // The machine takes over the object; the returned pointer is for looking at it while the machine
  // lives.
  CustomState* move = fsm.AddState(EState::Move, std::make_unique<CustomState>());
  fsm.AddTransition(EState::Move);
  fsm.AddTransition(EState::Idle);
  log.Clear();
  fsm.StartRestart(EState::Idle);  // no init, enter or tick of the missing object
  fsm.Tick();
  EXPECT_TRUE(log.Contains("state 'Idle' has no state object", engine::LogLevel::Error));
  // The machine is running in Idle, but there is no object to return.
  EXPECT_EQ(fsm.CurrentState(), nullptr);
  EXPECT_EQ(fsm[EState::Idle], nullptr);
  EXPECT_TRUE(fsm.CallTransition(EState::Move));
  fsm.Tick();
  // One init from the start, one enter from the transition and one tick: the first Tick ran while
  // the empty Idle was current.
  EXPECT_EQ(move->inits, 1);
  EXPECT_EQ(move->enters, 1);
  EXPECT_EQ(move->ticks, 1);
  EXPECT_EQ(fsm.TryGetCurrentState<CustomState>(), move);
  EXPECT_TRUE(fsm.CallTransition(EState::Idle));  // leaving to the empty state is fine too
}

TEST(FSMMisuse, TickBeforeStartIsLoggedOnce) {
  engine::LogCapture log;
  FSM<> fsm;
  fsm.AddState(EState::Idle);
  fsm.Tick();
  fsm.Tick();
  // Tick is meant to be called over and over, so the error is logged for the first call and not
  // repeated for the second.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("FSM not runned! Tick()", engine::LogLevel::Error));
}

TEST(FSMMisuse, UnknownStatesAreRefused) {
  engine::LogCapture log;
  FSM<> fsm;
  fsm.AddState(EState::Idle);
  // Accepted here, because the target is only looked up when the transition is called.
  fsm.AddTransition(EState::Move);  // Move was never added
  fsm.StartRestart(EState::Dead);
  // A start in an unknown state leaves the machine stopped, so the later start in Idle still
  // works.
  EXPECT_FALSE(fsm.IsRunning());
  EXPECT_TRUE(log.Contains("never added: 'Dead'", engine::LogLevel::Error));
  fsm.StartRestart(EState::Idle);
  EXPECT_FALSE(fsm.CallTransition(EState::Move));
  EXPECT_EQ(fsm.CurrentStateIdentifier(), "Idle");
  EXPECT_TRUE(log.Contains("never added: 'Move'", engine::LogLevel::Error));
  // An unknown state throws, unlike a known state without an object, which gives null.
  EXPECT_THROW(fsm[EState::Hit], std::out_of_range);
}

TEST(FSMMisuse, TypedStatesAndTryGet) {
  FSM<core::IFState> fsm;
  fsm.AddState(EState::Idle);  // IFState accepts a simple state
  fsm.AddState(EState::Move, std::make_unique<CustomState>());
  fsm.StartRestart(EState::Idle);
  EXPECT_NE(fsm.TryGetCurrentState<FStateSimple>(), nullptr);
  // The current state is an FStateSimple, so asking for another type gives null instead of a wrong
  // cast.
  EXPECT_EQ(fsm.TryGetCurrentState<CustomState>(), nullptr);
  auto simple = core::FSMBase::CreateSimpleFSM();
  // The simple machine refuses self transitions and has no debug text unless asked for.
  EXPECT_FALSE(simple->AllowSelfTransitions());
  EXPECT_FALSE(simple->FSMIsDebug());
}

TEST(FStateSimpleTest, CombineRunsBothInOrder) {
  std::string out;
  FStateSimple s;
  s.OnEnter = FStateSimple::Combine([&] { out += "a"; }, [&] { out += "b"; });
  // An empty function as the first part is skipped and the second still runs, so callers need not
  // check before combining.
  s.OnTick = FStateSimple::Combine({}, [&] { out += "t"; });
  s.ExecuteOnEnter();
  s.ExecuteOnTick();
  s.ExecuteOnExit();  // unset: nothing
  // The letters come from two enter parts in order and one tick; the exit hook, left unset, adds
  // nothing.
  EXPECT_EQ(out, "abt");
}

}  // namespace
