#include "engine/scene/RoutineScheduler.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HookCall.h"

namespace engine {

namespace {
struct RunningRoutine {
  RoutineId id;
  Component* owner;
  Routine routine;
  bool dead = false;
};
struct RoutineTable {
  std::vector<RunningRoutine> list;
  RoutineId nextId = 1;
  bool running = false;
};
RoutineTable& Routines() {
  static RoutineTable t;
  return t;
}

void EndRoutine(RunningRoutine& r) {
  if (r.dead) return;
  r.dead = true;
  if (r.owner) r.owner->AdjustRoutineCount(-1);
  r.owner = nullptr;
}
}  // namespace

RoutineId RoutineScheduler::StartRoutine(Component& owner, Routine routine) {
  if (!routine.Valid()) return 0;
  if (owner.IsDestroyed() || !owner.gameObject().activeInHierarchy()) {
    Log::Error("Sequence couldn't be started because the object '" + owner.gameObject().name() +
               "' is inactive");
    return 0;
  }
  auto& t = Routines();
  RoutineId id = t.nextId++;
  bool alive = false;
  CallHook(&owner, "sequence", [&] { alive = routine.Step(); });
  if (!alive) return id;  // finished (or failed) in its first step
  // Its first step destroyed or deactivated the owner: it ends as if it had been running then.
  if (owner.IsDestroyed() || !owner.gameObject().activeInHierarchy()) return id;
  owner.AdjustRoutineCount(1);
  t.list.push_back(RunningRoutine{id, &owner, std::move(routine)});
  return id;
}

void RoutineScheduler::StopRoutine(RoutineId id) {
  for (auto& r : Routines().list)
    if (r.id == id) EndRoutine(r);
}

void RoutineScheduler::StopRoutinesOf(Component& owner) {
  for (auto& r : Routines().list)
    if (r.owner == &owner) EndRoutine(r);
}

bool RoutineScheduler::IsRoutineRunning(RoutineId id) {
  for (auto& r : Routines().list)
    if (r.id == id) return !r.dead;
  return false;
}

void RoutineScheduler::RunRoutines() {
  auto& t = Routines();
  t.running = true;
  const size_t n = t.list.size();
  for (size_t i = 0; i < n; ++i) {
    // Index access: routines started meanwhile are appended and wait for the next frame. A routine
    // whose wait has not ended just answers "still running" (its condition is asked once, in here).
    if (t.list[i].dead) continue;
    Component* owner = t.list[i].owner;
    bool alive = false;
    Routine stepping = std::move(t.list[i].routine);  // the list may grow while it runs
    CallHook(owner, "sequence", [&] { alive = stepping.Step(); });
    RunningRoutine& r = t.list[i];
    if (!alive) EndRoutine(r);
    if (!r.dead) r.routine = std::move(stepping);
  }
  t.running = false;
  t.list.erase(std::remove_if(t.list.begin(), t.list.end(), [](const RunningRoutine& r) { return r.dead; }),
               t.list.end());
}

void RoutineScheduler::ClearRoutines() {
  auto& t = Routines();
  for (auto& r : t.list) EndRoutine(r);
  t.list.clear();
}

std::size_t RoutineScheduler::RoutineCount() {
  size_t n = 0;
  for (auto& r : Routines().list) n += !r.dead;
  return n;
}

}  // namespace engine
