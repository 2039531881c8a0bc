#pragma once
// The engine's animator seen through the triggers interface of the state machine's animator-linked
// states. Holds the animator weakly: once it is destroyed, triggers are dropped.
#include "core/fsm/IAnimatorTriggers.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Handle.h"

namespace core {

class AnimatorTriggers final : public IAnimatorTriggers {
 public:
  explicit AnimatorTriggers(engine::Animator* animator) : _animator(animator) {}
  int StringToHash(std::string_view name) const override { return engine::Animator::StringToHash(name); }
  void SetTrigger(int id) override {
    if (auto* a = _animator.Get()) a->SetTrigger(id);
  }

 private:
  engine::Handle<engine::Animator> _animator;
};

}  // namespace core
