/*
 * Init turns the trigger names into ids, and each enter draws one id and fires it on the stored
 * controller, so Init must run before the first enter.
 */
#include "core/fsm/FStateLinkAnimator.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace core {

engine::RandomGenerator& FStateLinkAnimatorBase::SharedRandom() {
  static engine::RandomGenerator generator(engine::Random::ClockSeed());
  return generator;
}

void FStateLinkAnimatorBase::Init(IAnimatorTriggers* animator) {
  _animator = animator;
  // Cleared before the null check, so Init(nullptr) leaves no ids and the next enter logs instead
  // of calling a null controller.
  _randomTriggersInt.clear();
  if (!animator) return;
  for (const auto& name : _randomTriggers) _randomTriggersInt.push_back(animator->StringToHash(name));
}

void FStateLinkAnimatorBase::ExecuteOnEnter() {
  if (_randomTriggersInt.empty()) {
    engine::Log::Error(
        "FStateLinkAnimator " + StateText() +
        (_animator ? ": no random triggers, none fired" : ": Init() with an animator was not called"));
    return;
  }
  int index = SharedRandom().Range(0, static_cast<int>(_randomTriggersInt.size()));
  _animator->SetTrigger(_randomTriggersInt[index]);
}

}  // namespace core
