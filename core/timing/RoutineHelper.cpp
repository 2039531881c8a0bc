/*
 * Runs coroutines on two lazily created holder components, remembered in file-level handles. The
 * FromTo, FromCurve and RunActionDelay calls build a sequence and start it through RunIenumerator
 * on the scene holder. A sequence must be stopped through the same holder it was started on.
 */
#include "core/timing/RoutineHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace core {
namespace {
engine::Handle<RoutineHolderComponent> g_sceneHolder;
engine::Handle<RoutineHolderComponent> g_gameHolder;

// Callbacks are optional, and calling an empty std::function would throw.
void Call(const RoutineHelper::Callback& f) {
  if (f) f();
}
}  // namespace

engine::Component& RoutineHelper::RoutineHolder(ERoutineHolder holder) {
  if (holder == ERoutineHolder::Game) {
    if (!g_gameHolder) {
      auto* go = engine::GameObject::Create("RoutineGameHolder", &engine::SceneManager::PersistentScene());
      g_gameHolder = go->AddComponent<RoutineHolderComponent>();
    }
    return *g_gameHolder;
  }
  auto* scene = engine::SceneManager::ActiveScene();
  // A holder left in another scene is replaced by one in the active scene. Without an active scene
  // an existing holder is kept.
  if (!g_sceneHolder || (scene && g_sceneHolder->gameObject().scene() != scene)) {
    auto* go = engine::GameObject::Create("RoutineSceneHolder", scene);
    g_sceneHolder = go->AddComponent<RoutineHolderComponent>();
  }
  return *g_sceneHolder;
}

engine::RoutineId RoutineHelper::RunIenumerator(engine::Routine sequence, ERoutineHolder holder) {
  return RoutineHolder(holder).StartRoutine(std::move(sequence));
}

void RoutineHelper::StopIenumerator(engine::RoutineId sequence, ERoutineHolder holder) {
  RoutineHolder(holder).StopRoutine(sequence);
}

void RoutineHelper::Clean() { g_sceneHolder.Reset(); }

// Callbacks are taken by value so that the coroutine frame owns them after the caller has
// returned.
engine::Routine RoutineHelper::FromToSequence(float duration, float from, float to, SetNum set,
                                              Callback onStart, Callback onEnd) {
  Call(onStart);
  if (set) set(from);
  if (duration > 0) {
    // std::clamp needs its bounds in order, also when counting down: from 1 to 0 gives lo 0, hi 1
    // and a negative rate.
    const float lo = std::min(from, to), hi = std::max(from, to);
    const double start = engine::Time::realtimeSinceStartup;
    const float rate = (to - from) / duration;
    float last = from;
    while (std::fabs(last - to) > 0.01f) {
      float elapsed = static_cast<float>(engine::Time::realtimeSinceStartup - start);
      // From 0 to 10 in 2 s the rate is 5: 0.5 s gives 2.5, and 2.1 s gives 10.5, clamped to 10.
      // The loop then ends after one more frame.
      last = std::clamp(from + elapsed * rate, lo, hi);
      if (set) set(last);
      co_await engine::WaitFrame{};
    }
  }
  if (set) set(to);
  Call(onEnd);
}

engine::Routine RoutineHelper::FromCurveSequence(float duration, std::function<float(float)> curve,
                                                 SetNum set, Callback onStart, Callback onEnd) {
  Call(onStart);
  const double start = engine::Time::realtimeSinceStartup;
  // The curve receives elapsed seconds, not a 0 to 1 fraction. With a duration of 0 the loop ends
  // before sending anything, and onEnd still runs.
  for (;;) {
    float elapsed = static_cast<float>(engine::Time::realtimeSinceStartup - start);
    if (elapsed >= duration) break;
    if (set && curve) set(curve(elapsed));
    co_await engine::WaitFrame{};
  }
  Call(onEnd);
}

engine::Routine RoutineHelper::DelaySequence(float delay, Callback action) {
  if (delay < 0.001f) {
    co_await engine::WaitFrame{};
    co_await engine::WaitFrame{};
  }
  co_await engine::WaitSeconds{delay};
  Call(action);
}

engine::RoutineId RoutineHelper::FromTo(float duration, float from, float to, SetNum set, Callback onStart,
                                        Callback onEnd) {
  return RunIenumerator(
      FromToSequence(duration, from, to, std::move(set), std::move(onStart), std::move(onEnd)));
}

engine::RoutineId RoutineHelper::FromCurve(float duration, std::function<float(float)> curve, SetNum set,
                                           Callback onStart, Callback onEnd) {
  return RunIenumerator(
      FromCurveSequence(duration, std::move(curve), std::move(set), std::move(onStart), std::move(onEnd)));
}

engine::RoutineId RoutineHelper::FromCurve(float duration, const engine::AnimationCurve& curve, SetNum set,
                                           Callback onStart, Callback onEnd) {
  return FromCurve(
      duration, [curve](float t) { return curve.Evaluate(t); }, std::move(set), std::move(onStart),
      std::move(onEnd));
}

engine::RoutineId RoutineHelper::RunActionDelay(float delay, Callback action) {
  return RunIenumerator(DelaySequence(delay, std::move(action)));
}

}  // namespace core
