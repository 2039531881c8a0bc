#pragma once
// A state that drives an animation controller: on enter it fires one of its random triggers, chosen
// uniformly with a generator shared by every such state. Init, tick and exit do nothing.
// The controller is not owned; it must outlive the state (both belong to the same enemy).
#include <string>
#include <utility>
#include <vector>

#include "core/fsm/IAnimatorTriggers.h"
#include "core/fsm/IFState.h"
#include "core/fsm/StateName.h"

namespace engine {
class RandomGenerator;
}

namespace core {

// Shared by the FStateLinkAnimator states of every type: the generator behind the trigger choice
// (seeded once from engine::Random::ClockSeed, so a run with a fixed seed replays) and the enter hook.
class FStateLinkAnimatorBase : public IFState {
 public:
  explicit FStateLinkAnimatorBase(std::vector<std::string> randomTriggers)
      : _randomTriggers(std::move(randomTriggers)) {}

  // Stores the controller and hashes every trigger name.
  void Init(IAnimatorTriggers* animator);

  void ExecuteOnInit() override {}
  // Fires one random trigger. Without triggers or without a controller it logs an error and does nothing.
  void ExecuteOnEnter() override;
  void ExecuteOnTick() override {}
  void ExecuteOnExit() override {}

  const std::vector<std::string>& RandomTriggers() const { return _randomTriggers; }
  const std::vector<int>& RandomTriggersInt() const { return _randomTriggersInt; }

  static engine::RandomGenerator& SharedRandom();

 protected:
  virtual std::string StateText() const = 0;

 private:
  IAnimatorTriggers* _animator = nullptr;
  std::vector<std::string> _randomTriggers;
  std::vector<int> _randomTriggersInt;
};

template <class T>
class FStateLinkAnimator final : public FStateLinkAnimatorBase {
 public:
  FStateLinkAnimator(T state, std::vector<std::string> randomTriggers)
      : FStateLinkAnimatorBase(std::move(randomTriggers)), State(state) {}

  T State;  // the state it stands for

 protected:
  std::string StateText() const override { return FSMStateName(State); }
};

}  // namespace core
