#pragma once
// A state whose hooks do nothing (a machine state that only marks where the owner is).
#include "core/fsm/IFState.h"

namespace core {

class FStateEmpty final : public IFState {
 public:
  void ExecuteOnInit() override {}
  void ExecuteOnEnter() override {}
  void ExecuteOnTick() override {}
  void ExecuteOnExit() override {}
};

}  // namespace core
