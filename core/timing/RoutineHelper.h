#pragma once
// Sequences across frames on hidden holder objects: one that lives with the current scene
// ("RoutineSceneHolder") and one that lives for the whole process ("RoutineGameHolder"), and the
// interpolations and delayed actions built on them.
#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace core {

enum class ERoutineHolder { Scene = 0, Game = 1 };

// The component that owns the sequences of a holder object.
class RoutineHolderComponent final : public engine::Component {};

class RoutineHelper {
 public:
  // The holder for Scene or Game, created when missing (the scene one in the active scene).
  static engine::Component& RoutineHolder(ERoutineHolder holder);
  static engine::RoutineId RunIenumerator(engine::Routine sequence,
                                          ERoutineHolder holder = ERoutineHolder::Scene);
  static void StopIenumerator(engine::RoutineId sequence, ERoutineHolder holder = ERoutineHolder::Scene);
  // Forgets the scene holder; a new one is created on next use.
  static void Clean();

  using SetNum = std::function<void(float)>;
  using Callback = std::function<void()>;
  // Linear interpolation on real (unscaled) time, so it runs while the game is paused. Sends
  // `from` at once, a value each frame, and exactly `to` before onEnd. A duration of 0 or less
  // sends from, then to, then calls onEnd in the same frame.
  static engine::RoutineId FromTo(float duration, float from, float to, SetNum setNumAction,
                                  Callback onStart = {}, Callback onEnd = {});
  // Sends the curve's value at the elapsed real time each frame while it is below `duration`,
  // then calls onEnd (the value at `duration` itself is not sent).
  static engine::RoutineId FromCurve(float duration, std::function<float(float)> curve, SetNum setNumAction,
                                     Callback onStart = {}, Callback onEnd = {});
  // The same along an authored curve (copied, so the caller's curve may go away).
  static engine::RoutineId FromCurve(float duration, const engine::AnimationCurve& curve, SetNum setNumAction,
                                     Callback onStart = {}, Callback onEnd = {});
  // Runs `action` after `delay` seconds of game time (standing still while the time scale is 0);
  // a delay below 0.001 s waits two frames first, so the action runs no earlier than the third
  // frame after the call.
  static engine::RoutineId RunActionDelay(float delay, Callback action);

  // The sequences themselves, for code that composes them.
  static engine::Routine FromToSequence(float duration, float from, float to, SetNum set, Callback onStart,
                                        Callback onEnd);
  static engine::Routine FromCurveSequence(float duration, std::function<float(float)> curve, SetNum set,
                                           Callback onStart, Callback onEnd);
  static engine::Routine DelaySequence(float delay, Callback action);
};

}  // namespace core
