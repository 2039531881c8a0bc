#pragma once
// One state of a state machine (FSM): four hooks the machine calls, in the life order below.
// The machine owns its state objects; all hooks run on the main thread.

namespace core {

class IFState {
 public:
  virtual ~IFState() = default;
  virtual void ExecuteOnInit() = 0;   // once, at the machine's first start
  virtual void ExecuteOnEnter() = 0;  // each time the machine enters this state
  virtual void ExecuteOnTick() = 0;   // each FSM::Tick while this state is current
  virtual void ExecuteOnExit() = 0;   // each time the machine leaves this state
};

}  // namespace core
