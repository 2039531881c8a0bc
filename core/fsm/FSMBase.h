#pragma once
// The state machine without its state type: named states, named transitions guarded by source states,
// back transitions through the history of visited states, and the debug dump. FSM<T> (FSM.h) adds the
// typed state objects; game code uses FSM<T>.
//
// Life: build (AddState, then AddTransition / AddTransitionBack), start with StartRestart, Tick every
// step, drive with CallTransition; StartRestart again at any time. Building while running is refused.
// Misuse is logged as an error and the call has no effect. Not thread-safe: main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/fsm/FSMTransition.h"
#include "core/fsm/IFState.h"
#include "core/fsm/StateName.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
}

namespace core {

class FSMVsualizer;
class FStateSimple;
template <class T>
class FSM;

class FSMBase {
 public:
  // With a scene object, debug mode is turned on and a visualiser of this machine is added to it.
  explicit FSMBase(bool allowSelfTransitions = false, engine::GameObject* pinDebugVizualize = nullptr);
  virtual ~FSMBase();
  FSMBase(const FSMBase&) = delete;
  FSMBase& operator=(const FSMBase&) = delete;

  // A new machine of simple states with default settings.
  static std::unique_ptr<FSM<FStateSimple>> CreateSimpleFSM();

  // Turns debug mode on (the dump, the last state and transition, the history of entered states) and
  // adds a visualiser component to `attachDebuggerTo` (none when null).
  void TurnDebugMode(engine::GameObject* attachDebuggerTo);

  // --- Building (before the first start, or after Stop) ---
  // A transition named after its target.
  template <class K>
  FSMTransition* AddTransition(const K& toState) {
    std::string name = FSMStateName(toState);
    return AddTransitionNamed(name, name);
  }
  // A transition named `tr` to `toState`; one name may hold several transitions with different sources.
  // Returns it for OnlyFrom / ExcludeFrom; null (and logs "FSM runned!") while running.
  template <class K1, class K2>
  FSMTransition* AddTransition(const K1& tr, const K2& toState) {
    return AddTransitionNamed(FSMStateName(tr), FSMStateName(toState));
  }
  // A back transition named `tr` (at most one per name; a second one replaces the first).
  template <class K>
  FSMTransition* AddTransitionBack(const K& tr) {
    return AddTransitionBackNamed(FSMStateName(tr));
  }
  FSMTransition* AddTransitionNamed(const std::string& tr, const std::string& toState);
  FSMTransition* AddTransitionBackNamed(const std::string& tr);

  // --- Running ---
  // Starts the machine in `initState` (first start: consistency check and every init hook), or
  // restarts a running one there (no init or exit hooks; the back history is kept).
  template <class K>
  void StartRestart(const K& initState) {
    StartRestartNamed(FSMStateName(initState));
  }
  void StartRestartNamed(const std::string& initState);
  // Clears the running flag: building is possible again; states keep their objects.
  void Stop() { _fsmRunned = false; }
  // Tries the named transition; true when the state changed.
  template <class K>
  bool CallTransition(const K& transitionName) {
    return CallTransitionNamed(FSMStateName(transitionName));
  }
  bool CallTransitionNamed(std::string_view transitionName);
  // Calls the current state's tick hook.
  void Tick() {
    if (_current)
      _current->ExecuteOnTick();
    else
      TickWithoutState();
  }

  bool IsRunning() const { return _fsmRunned; }
  bool AllowSelfTransitions() const { return _allowSelfTransitions; }
  const std::string& CurrentStateIdentifier() const { return _currentStateIdentifier; }
  const std::string& PreviousStateIdentifier() const { return _previousStateIdentifier; }
  // Names of every added state (in the order added) from which `transition` may be taken.
  std::vector<std::string> AllowedStatesFrom(const FSMTransition& transition) const;
  // The stack of states to go back to, bottom first (the top is the last element).
  const std::vector<std::string>& TransitionHistory() const { return _transitionHistory; }
  // Whether a state of that name was added.
  bool HasState(std::string_view name) const { return _stateIndex.count(std::string(name)) > 0; }

  // --- Debug part ---
  bool FSMIsDebug() const { return _fsmIsDebug; }
  const std::vector<std::string>& StatesListForDebug() const { return _statesOrder; }
  const std::string& LastState() const { return _lastState; }
  // Every transition in the order added, back transitions included.
  const std::vector<const FSMTransition*>& TransitionListForDebug() const { return _transitionOrder; }
  const FSMTransition& LastTransition() const { return _lastTransition; }
  // One line per entered state, oldest first: the name, a tab, minute:second:millisecond.
  const std::vector<std::string>& HistoryOfStates() const { return _historyOfStates; }
  std::string GetDebugInfo() const;

  // The wall-clock reading stamped on history lines. Tests set a fake one; null restores the local clock.
  struct ClockReading {
    int minute = 0;
    int second = 0;
    int millisecond = 0;
  };
  using DebugClock = std::function<ClockReading()>;
  static void SetDebugClock(DebugClock clock);

 protected:
  // Adds a state under `name` (`state` may be null: the state then has no hooks). False when refused.
  bool AddStateObject(const std::string& name, std::unique_ptr<IFState> state);
  // The state object under `name`; throws std::out_of_range when no such state was added.
  IFState* StateObject(std::string_view name) const;
  IFState* CurrentStateObject() const { return _current; }

 private:
  struct StateEntry {
    std::string name;
    std::unique_ptr<IFState> state;
  };
  bool SwitchState(const std::string& newState, bool writeToHistory);
  bool TransiteBackHistory();
  void CheckConsistency() const;
  void AddHistoryLine(const std::string& state);
  void TickWithoutState();
  void EnterState(StateEntry& entry);
  StateEntry* FindEntry(std::string_view name);

  std::vector<StateEntry> _states;                      // in the order added
  std::unordered_map<std::string, size_t> _stateIndex;  // name -> index in _states
  std::vector<std::string> _statesOrder;
  std::vector<std::pair<std::string, std::vector<std::unique_ptr<FSMTransition>>>> _transitions;
  std::vector<std::pair<std::string, std::unique_ptr<FSMTransition>>> _backToHistoryTransitions;
  std::vector<const FSMTransition*> _transitionOrder;
  std::vector<std::string> _transitionHistory;
  bool _fsmRunned = false;
  bool _allowSelfTransitions = false;
  bool _everStarted = false;
  bool _tickErrorLogged = false;
  std::string _previousStateIdentifier;
  std::string _currentStateIdentifier;
  IFState* _current = nullptr;  // the current state's object (null before the start, or a state without one)

  bool _fsmIsDebug = false;
  bool _anyTransitionTaken = false;
  std::string _lastState;
  FSMTransition _lastTransition;
  std::vector<std::string> _historyOfStates;
  std::vector<engine::Handle<FSMVsualizer>> _visualizers;
};

}  // namespace core
