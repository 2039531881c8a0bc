#pragma once
// A state made of four optional callbacks; each hook calls its callback when one is set.
// Several handlers are combined into one callback with Combine.
#include <functional>

#include "core/fsm/IFState.h"

namespace core {

class FStateSimple : public IFState {
 public:
  using Callback = std::function<void()>;

  FStateSimple() = default;
  FStateSimple(Callback onInit, Callback onEnter, Callback onTick, Callback onExit)
      : OnInit(std::move(onInit)),
        OnEnter(std::move(onEnter)),
        OnTick(std::move(onTick)),
        OnExit(std::move(onExit)) {}

  Callback OnInit;
  Callback OnEnter;
  Callback OnTick;
  Callback OnExit;

  void ExecuteOnInit() override {
    if (OnInit) OnInit();
  }
  void ExecuteOnEnter() override {
    if (OnEnter) OnEnter();
  }
  void ExecuteOnTick() override {
    if (OnTick) OnTick();
  }
  void ExecuteOnExit() override {
    if (OnExit) OnExit();
  }

  // One callback that runs `first`, then `second` (either may be empty).
  static Callback Combine(Callback first, Callback second);
};

}  // namespace core
