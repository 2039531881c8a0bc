/*
 * Steps coroutines whose waits are kept in their promises. A co_await on a wait type records its
 * kind, the frame and a deadline, and Step resumes the body only once WaitOver agrees. Nested
 * routines form a chain of child handles, walked down to the innermost on each step. Exceptions
 * travel the other way, from the child's promise to the parent's co_await.
 */
#include "engine/scene/Routine.h"

#include "engine/base/Time.h"

namespace engine {
namespace {
using Kind = Routine::WaitKind;

bool WaitOver(Routine::promise_type& p) {
  if (p.wait == Kind::None) return true;
  if (Time::frameCount <= p.waitFrame) return false;  // every wait lasts at least until the next frame
  switch (p.wait) {
    case Kind::Frame:
      return true;
    case Kind::GameTime:
      return Time::time + 1e-7 >= p.waitUntilTime;
    case Kind::RealTime:
      return Time::realtimeSinceStartup + 1e-7 >= p.waitUntilTime;
    case Kind::Until:
      // An empty predicate counts as met.
      return !p.predicate || p.predicate();
    default:
      return false;
  }
}

// Runs `h` (its innermost child first). Returns true while it still has work left.
bool StepHandle(Routine::handle_type h) {
  auto& p = h.promise();
  // A child that finishes or fails here lets the parent resume within the same step.
  if (p.wait == Kind::Child) {
    if (p.child) {
      try {
        if (StepHandle(p.child)) return true;
      } catch (...) {
        // Kept on the child, whose frame the awaiter still owns: it surfaces at the parent's co_await.
        p.child.promise().error = std::current_exception();
      }
    }
    p.child = {};
  } else if (!WaitOver(p)) {
    return true;
  }
  // Cleared before resuming, because the body's next co_await fills these in again.
  p.wait = Kind::None;
  p.predicate = nullptr;
  h.resume();
  if (p.error) {
    auto e = p.error;
    p.error = nullptr;
    std::rethrow_exception(e);
  }
  return !h.done();
}

// Resumes nothing, but does call the predicate of a WaitUntil.
bool ReadyHandle(Routine::handle_type h) {
  auto& p = h.promise();
  if (p.wait == Kind::Child) return p.child && ReadyHandle(p.child);
  return WaitOver(p);
}
}  // namespace

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitFrame) {
  wait = Kind::Frame;
  waitFrame = Time::frameCount;
  return {false};
}

// WaitSeconds{0.5} in frame 100 at time 2.0 ends in the first frame after 100 whose time reaches
// 2.5.
Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
  wait = Kind::GameTime;
  waitFrame = Time::frameCount;
  waitUntilTime = Time::time + w.seconds;
  return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
  wait = Kind::RealTime;
  waitFrame = Time::frameCount;
  waitUntilTime = Time::realtimeSinceStartup + w.seconds;
  return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  wait = Kind::Until;
  waitFrame = Time::frameCount;
  predicate = std::move(w.predicate);
  return {false};
}

bool Routine::promise_type::ChildAwaiter::await_ready() noexcept {
  try {
    // The child starts at once; if it ends in this first step, the parent does not suspend.
    return !child.Step();
  } catch (...) {
    error = std::current_exception();  // surfaces in await_resume, inside the parent
    return true;
  }
}

void Routine::promise_type::ChildAwaiter::await_suspend(handle_type parent) noexcept {
  parent.promise().wait = Kind::Child;
  // A borrowed handle: the awaiter in the parent's frame owns the child.
  parent.promise().child = child._h;
}

void Routine::promise_type::ChildAwaiter::await_resume() {
  if (error) std::rethrow_exception(std::exchange(error, nullptr));
  if (child._h && child._h.promise().error)
    std::rethrow_exception(std::exchange(child._h.promise().error, nullptr));
}

bool Routine::Step() {
  if (!_h || _h.done()) return false;
  return StepHandle(_h);
}

bool Routine::Ready() const { return _h && !_h.done() && ReadyHandle(_h); }

}  // namespace engine
