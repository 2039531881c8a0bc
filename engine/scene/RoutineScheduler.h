#pragma once
// Engine internals: the running sequences of every component, stepped once a frame by the frame loop
// (after the Updates, before the LateUpdates). Components reach it through their StartRoutine family.
#include <cstddef>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {

class RoutineScheduler {
 public:
  // Runs `routine` at once up to its first wait; keeps it when it still has work and `owner` is live.
  static RoutineId StartRoutine(Component& owner, Routine routine);
  static void StopRoutine(RoutineId id);
  static void StopRoutinesOf(Component& owner);
  static bool IsRoutineRunning(RoutineId id);
  // One step of every sequence running when the pass begins; ones started meanwhile wait a frame.
  static void RunRoutines();
  // Ends every sequence without running it (engine teardown).
  static void ClearRoutines();
  static std::size_t RoutineCount();
};

}  // namespace engine
