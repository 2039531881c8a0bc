/*
 * Runs a machine whose states and transitions are looked up by name. CallTransitionNamed picks a
 * transition that admits the current state, and SwitchState then runs the exit and enter hooks and
 * keeps the stack of states to go back to; back transitions take their target from that stack and
 * use the same switch. The running flag separates building from running. Debug mode only records
 * what happened, for GetDebugInfo and the attached visualisers.
 */
#include "core/fsm/FSMBase.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "core/fsm/FSM.h"
#include "core/fsm/FSMVsualizer.h"
#include "engine/base/Log.h"
#include "engine/meta/Calendar.h"
#include "engine/scene/GameObject.h"

namespace core {
namespace {

constexpr const char* kIndent = "       ";  // seven spaces before lines that are not the current one

FSMBase::ClockReading WallClockReading() {
  auto local = engine::Calendar::Now().LocalTime();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(local.time_since_epoch()).count();
  // Remainders of a negative time would be negative, so times before the epoch read as zero. As an
  // example, 3725042 ms gives minute 2, second 5, millisecond 42.
  if (ms < 0) ms = 0;
  FSMBase::ClockReading r;
  r.minute = static_cast<int>((ms / 60000) % 60);
  r.second = static_cast<int>((ms / 1000) % 60);
  r.millisecond = static_cast<int>(ms % 1000);
  return r;
}

// One slot shared by all machines; as a function-local static it is constructed on first use,
// whatever the start-up order.
FSMBase::DebugClock& DebugClockSlot() {
  static FSMBase::DebugClock clock;
  return clock;
}

}  // namespace

std::unique_ptr<FSM<FStateSimple>> FSMBase::CreateSimpleFSM() {
  return std::make_unique<FSM<FStateSimple>>();
}

FSMBase::FSMBase(bool allowSelfTransitions, engine::GameObject* pinDebugVizualize)
    : _allowSelfTransitions(allowSelfTransitions) {
  if (pinDebugVizualize) TurnDebugMode(pinDebugVizualize);
}

FSMBase::~FSMBase() {
  // Visualisers belong to their scene objects and may outlive the machine, so each one still alive
  // is told to drop its pointer. Those already destroyed give a null handle.
  for (auto& v : _visualizers)
    if (auto* vis = v.Get()) vis->SetFsm(nullptr);
}

void FSMBase::SetDebugClock(DebugClock clock) { DebugClockSlot() = std::move(clock); }

void FSMBase::TurnDebugMode(engine::GameObject* attachDebuggerTo) {
  _fsmIsDebug = true;
  // Starts the record afresh, also when debug mode was already on. Each call with a live object
  // adds one more visualiser.
  _historyOfStates.clear();
  _lastTransition = FSMTransition();
  _anyTransitionTaken = false;
  if (attachDebuggerTo && !attachDebuggerTo->IsDestroyed()) {
    auto* vis = attachDebuggerTo->AddComponent<FSMVsualizer>();
    vis->SetFsm(this);
    _visualizers.emplace_back(vis);
  }
}

bool FSMBase::AddStateObject(const std::string& name, std::unique_ptr<IFState> state) {
  if (_fsmRunned) {
    engine::Log::Error("FSM runned!");
    return false;
  }
  if (_stateIndex.count(name)) {
    engine::Log::Error("FSM: state '" + name + "' was already added; the second AddState() is ignored");
    return false;
  }
  // The size before the push is the new entry's index. An index is stored, not a pointer, because
  // _states may move its entries as it grows. The map, _states and _statesOrder must be extended
  // together.
  _stateIndex.emplace(name, _states.size());
  _states.push_back(StateEntry{name, std::move(state)});
  _statesOrder.push_back(name);
  return true;
}

IFState* FSMBase::StateObject(std::string_view name) const {
  auto it = _stateIndex.find(std::string(name));
  // A missing name throws here, while FindEntry returns null for callers that log and carry on.
  if (it == _stateIndex.end()) throw std::out_of_range("FSM: no state '" + std::string(name) + "'");
  return _states[it->second].state.get();
}

FSMBase::StateEntry* FSMBase::FindEntry(std::string_view name) {
  auto it = _stateIndex.find(std::string(name));
  return it == _stateIndex.end() ? nullptr : &_states[it->second];
}

FSMTransition* FSMBase::AddTransitionNamed(const std::string& tr, const std::string& toState) {
  if (_fsmRunned) {
    engine::Log::Error("FSM runned!");
    return nullptr;
  }
  auto it = std::find_if(_transitions.begin(), _transitions.end(), [&](auto& p) { return p.first == tr; });
  if (it == _transitions.end()) {
    _transitions.emplace_back(tr, std::vector<std::unique_ptr<FSMTransition>>{});
    it = std::prev(_transitions.end());
  }
  // Each transition is allocated on its own, so the returned pointer and the one in
  // _transitionOrder stay valid when the vectors grow. Order within a name matters: the first one
  // that admits the current state is used.
  it->second.push_back(std::make_unique<FSMTransition>(toState));
  FSMTransition* t = it->second.back().get();
  _transitionOrder.push_back(t);
  return t;
}

FSMTransition* FSMBase::AddTransitionBackNamed(const std::string& tr) {
  if (_fsmRunned) {
    engine::Log::Error("FSM runned!");
    return nullptr;
  }
  auto t = std::make_unique<FSMTransition>(std::nullopt);
  FSMTransition* raw = t.get();
  auto it = std::find_if(_backToHistoryTransitions.begin(), _backToHistoryTransitions.end(),
                         [&](auto& p) { return p.first == tr; });
  if (it != _backToHistoryTransitions.end()) {
    engine::Log::Warning("FSM: back transition '" + tr + "' added again; it replaces the first one");
    // Must come before the move below, which frees the old transition; done later, the old address
    // would stay in _transitionOrder. A pointer returned earlier for this name is invalid from
    // then on.
    std::replace(_transitionOrder.begin(), _transitionOrder.end(),
                 static_cast<const FSMTransition*>(it->second.get()), static_cast<const FSMTransition*>(raw));
    it->second = std::move(t);
  } else {
    _backToHistoryTransitions.emplace_back(tr, std::move(t));
    _transitionOrder.push_back(raw);
  }
  return raw;
}

std::vector<std::string> FSMBase::AllowedStatesFrom(const FSMTransition& transition) const {
  std::vector<std::string> out;
  for (const auto& s : _states)
    if (transition.CheckTransiteFromName(s.name)) out.push_back(s.name);
  return out;
}

// Reports names that are ambiguous from some state. With two "Hit" transitions, one from Move and
// one from Move and Idle, Move is reported and Idle is not. Back transitions share the record
// because they are called by the same names. It only logs; the start goes on.
void FSMBase::CheckConsistency() const {
  std::unordered_map<std::string, std::vector<std::string>> recorded;  // state -> transition names from it
  auto record = [&](const std::string& name, const FSMTransition& t) {
    for (const auto& state : AllowedStatesFrom(t)) {
      auto& names = recorded[state];
      if (std::find(names.begin(), names.end(), name) != names.end()) {
        engine::Log::Error("Dublicate transition: " + name + " from " + state);
      } else {
        names.push_back(name);
      }
    }
  };
  for (const auto& [name, list] : _transitions)
    for (const auto& t : list) record(name, *t);
  for (const auto& [name, t] : _backToHistoryTransitions) record(name, *t);
}

void FSMBase::EnterState(StateEntry& entry) {
  // Set before the enter hook, so a hook that asks for the current state gets the new one. Null
  // sends Tick to TickWithoutState.
  _current = entry.state.get();
  if (_current)
    _current->ExecuteOnEnter();
  else
    engine::Log::Error("FSM: state '" + entry.name + "' has no state object; its hooks are skipped");
}

void FSMBase::StartRestartNamed(const std::string& initState) {
  StateEntry* entry = FindEntry(initState);
  if (!entry) {
    engine::Log::Error("FSM: StartRestart() with a state that was never added: '" + initState + "'");
    return;
  }
  if (!_fsmRunned) {
    CheckConsistency();
    // Set before the init hooks run, so a hook that tries to add a state is refused and cannot
    // grow _states during the loop. A start after Stop passes here again and repeats the init
    // hooks.
    _fsmRunned = true;
    for (auto& s : _states)
      if (s.state) s.state->ExecuteOnInit();
  } else if (_fsmIsDebug) {
    _historyOfStates.clear();
  }
  _everStarted = true;
  _tickErrorLogged = false;
  _currentStateIdentifier = initState;
  EnterState(*entry);
  if (_fsmIsDebug) {
    _lastState = initState;
    AddHistoryLine(initState);
  }
}

bool FSMBase::CallTransitionNamed(std::string_view transitionName) {
  if (!_fsmRunned) {
    engine::Log::Error("FSM not runned!");
    return false;
  }
  // Back transitions are tried before ordinary ones of the same name. The first that admits the
  // current state decides the result: with an empty stack the call returns false and no ordinary
  // transition is tried.
  for (auto& [name, t] : _backToHistoryTransitions) {
    if (name != transitionName || !t->CheckTransiteFromName(_currentStateIdentifier)) continue;
    if (_fsmIsDebug) {
      _lastTransition = *t;
      _anyTransitionTaken = true;
    }
    return TransiteBackHistory();
  }
  auto it = std::find_if(_transitions.begin(), _transitions.end(),
                         [&](auto& p) { return p.first == transitionName; });
  if (it == _transitions.end()) return false;
  for (auto& t : it->second) {
    if (!t->CheckTransiteFromName(_currentStateIdentifier)) continue;
    if (_fsmIsDebug) {
      _lastTransition = *t;
      _anyTransitionTaken = true;
    }
    // ToState is set for everything in _transitions, as AddTransitionNamed builds them with a
    // target. If the switch is refused, later candidates are not tried.
    return SwitchState(*t->ToState, true);
  }
  return false;
}

bool FSMBase::SwitchState(const std::string& newState, bool writeToHistory) {
  if (!_allowSelfTransitions && newState == _currentStateIdentifier) return false;
  // Looked up before anything is changed, so an unknown target leaves the current state and its
  // hooks untouched.
  StateEntry* next = FindEntry(newState);
  if (!next) {
    engine::Log::Error("FSM: transition to a state that was never added: '" + newState + "'");
    return false;
  }
  auto& h = _transitionHistory;
  // Removing the state being left before pushing it keeps each name in the stack at most once. In
  // A with the stack [A, B], going to C gives [B, A]. Going back does not push, so repeated back
  // calls walk down the stack instead of bouncing between two states.
  h.erase(std::remove(h.begin(), h.end(), _currentStateIdentifier), h.end());
  if (writeToHistory) h.push_back(_currentStateIdentifier);
  // The exit hook runs while the identifiers still name the old state; the enter hook runs after
  // both are updated.
  if (_current) _current->ExecuteOnExit();
  _previousStateIdentifier = _currentStateIdentifier;
  _currentStateIdentifier = newState;
  EnterState(*next);
  if (_fsmIsDebug) {
    _lastState = newState;
    AddHistoryLine(newState);
  }
  return true;
}

bool FSMBase::TransiteBackHistory() {
  if (_transitionHistory.empty()) return false;
  // Moved into a local because SwitchState takes a reference and edits this same stack.
  std::string target = std::move(_transitionHistory.back());
  _transitionHistory.pop_back();
  return SwitchState(target, false);
}

void FSMBase::TickWithoutState() {
  if (_everStarted) return;  // the current state has no object: nothing to tick (reported on entry)
  if (_tickErrorLogged) return;
  // Tick is called every step, so the flag keeps the error to one log line; a start clears it.
  _tickErrorLogged = true;
  engine::Log::Error("FSM not runned! Tick() before the first StartRestart() is ignored");
}

void FSMBase::AddHistoryLine(const std::string& state) {
  auto& clock = DebugClockSlot();
  ClockReading r = clock ? clock() : WallClockReading();
  // Numbers are not padded, so minute 2, second 5, millisecond 42 is written as 2:5:42.
  _historyOfStates.push_back(state + "\t" + std::to_string(r.minute) + ":" + std::to_string(r.second) + ":" +
                             std::to_string(r.millisecond));
}

std::string FSMBase::GetDebugInfo() const {
  if (!_fsmIsDebug) return "Not enabled debug mode! Attach GO for vizualize in constructor";
  std::string out = "States:\n\n";
  for (const auto& name : _statesOrder) {
    out += name == _lastState ? ">>> " : kIndent;
    out += name;
    out += "\n";
  }
  out += "\n\nTransitions:\n\n";
  const std::string last = _anyTransitionTaken ? _lastTransition.ToString() : std::string();
  for (const FSMTransition* t : _transitionOrder) {
    std::string text = t->ToString();
    // _lastTransition is a copy, so it is matched by text and not by address; transitions with
    // equal text are all marked.
    out += _anyTransitionTaken && text == last ? ">>> " : kIndent;
    out += text;
    out += "\n";
  }
  out += "\n\nHistory:\n\n";
  // Printed newest first, the reverse of how the lines are stored.
  for (auto it = _historyOfStates.rbegin(); it != _historyOfStates.rend(); ++it) {
    out += kIndent;
    out += *it;
    out += "\n";
  }
  return out;
}

}  // namespace core
