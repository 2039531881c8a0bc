#pragma once
// The state machine of typed states: FSM<T> holds state objects of type T (an IFState). It owns them.
// Enemies use FSM<FStateSimple>, whose tick hooks are their per-state behaviour:
//
//   core::FSM<> fsm;
//   fsm.AddState(EEnemyState::Move)->OnTick = [this] { Move(); };
//   fsm.AddTransition(EEnemyState::Attack)->OnlyFrom({EEnemyState::Move});
//   fsm.AddTransitionBack("Back")->ExcludeFrom({EEnemyState::Dead});
//   fsm.StartRestart(EEnemyState::Move);
//   fsm.Tick();  // every physics step
#include <memory>
#include <type_traits>

#include "core/fsm/FSMBase.h"
#include "core/fsm/FStateSimple.h"
#include "engine/base/Log.h"

namespace core {

template <class T = FStateSimple>
class FSM final : public FSMBase {
  static_assert(std::is_base_of_v<IFState, T>, "FSM<T>: T must be an IFState");

 public:
  using FSMBase::FSMBase;

  // Adds `state` (named by its text form). Without an object a new FStateSimple is used when T accepts
  // one; otherwise "Call AddState() with specialized state instead FStateSimple" is logged and the state
  // is added without an object (its hooks are skipped). Returns the state object, null when none or refused
  // (building a running machine logs "FSM runned!"; adding a name twice is refused with an error).
  template <class K>
  T* AddState(const K& state, std::unique_ptr<T> specializedState = nullptr) {
    if (IsRunning()) {
      engine::Log::Error("FSM runned!");
      return nullptr;
    }
    std::string name = FSMStateName(state);
    if (!specializedState) {
      if constexpr (std::is_convertible_v<FStateSimple*, T*>) {
        specializedState = std::make_unique<FStateSimple>();
      } else {
        engine::Log::Error("Call AddState() with specialized state instead FStateSimple");
      }
    }
    T* raw = specializedState.get();
    return AddStateObject(name, std::move(specializedState)) ? raw : nullptr;
  }

  // The object of an added state (null when it was added without one). Throws std::out_of_range for a
  // name that was never added.
  template <class K>
  T* operator[](const K& state) const {
    return static_cast<T*>(StateObject(FSMStateName(state)));
  }
  // The current state's object; null before the first start.
  T* CurrentState() const { return static_cast<T*>(CurrentStateObject()); }
  // The current state's object when it is an S, else null.
  template <class S>
  S* TryGetCurrentState() const {
    return dynamic_cast<S*>(CurrentState());
  }
};

}  // namespace core
