#pragma once
// Shows a state machine's debug dump on a scene object: every frame `Log` is set to the dump, so it can
// be watched in the scene. Added by FSMBase::TurnDebugMode; the machine tells it when it goes away.
#include <string>

#include "engine/scene/Component.h"

namespace core {

class FSMBase;

class FSMVsualizer final : public engine::Component {
 public:
  std::string Log;

  void Update() override;
  std::string TypeName() const override { return "FSMVsualizer"; }

  // The machine shown (not owned); null when it was destroyed.
  const FSMBase* Fsm() const { return _fsm; }
  void SetFsm(const FSMBase* fsm) { _fsm = fsm; }

 private:
  const FSMBase* _fsm = nullptr;
};

}  // namespace core
