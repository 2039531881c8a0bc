/*
 * Runs routines on a component in a headless world and checks in which frame each part of a
 * routine's body executes. Progress is written through references into locals of the test, which
 * steps the engine with Frames and then reads those locals back. A suspended coroutine keeps the
 * references, so the locals must live for as long as the routine can still be resumed.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Routine.h"
#include "tests/engine/scene/SceneTestSupport.h"

using namespace engine;
using enginetest::HeadlessWorld;

namespace {

struct Holder : Component {};

Routine Steps(std::vector<int64_t>& frames) {
  frames.push_back(Time::frameCount);
  co_await WaitFrame{};
  frames.push_back(Time::frameCount);
  co_await WaitFrame{};
  frames.push_back(Time::frameCount);
}

TEST(Routines, RunAtOnceToTheFirstWaitThenOnceAFrame) {
  Holder* h = nullptr;
  HeadlessWorld w([&](Scene& s) { h = GameObject::Create("H", &s)->AddComponent<Holder>(); });
  std::vector<int64_t> frames;
  int64_t start = Time::frameCount;
  h->StartRoutine(Steps(frames));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], start);
  // Two frames finish the routine; the third shows that nothing more is appended after its end.
  w.Frames(3);
  EXPECT_EQ(frames, (std::vector<int64_t>{start, start + 1, start + 2}));
}

Routine Timed(float seconds, bool real, int64_t& doneFrame) {
  if (real)
    co_await WaitRealSeconds{seconds};
  else
    co_await WaitSeconds{seconds};
  doneFrame = Time::frameCount;
}

TEST(Routines, GameTimeWaitsStandStillAtTimeScaleZeroRealTimeWaitsDoNot) {
  Holder* h = nullptr;
  HeadlessWorld w([&](Scene& s) { h = GameObject::Create("H", &s)->AddComponent<Holder>(); }, 0.1);
  int64_t game = -1, real = -1;
  Time::SetTimeScale(0);
  h->StartRoutine(Timed(0.5f, false, game));
  h->StartRoutine(Timed(0.5f, true, real));
  // Ten frames of 0.1 s give the real-time wait 1 s, twice the 0.5 s it needs, while game time
  // gains nothing.
  w.Frames(10);
  EXPECT_EQ(game, -1);
  EXPECT_NE(real, -1);
  Time::SetTimeScale(1);
  // 0.6 s of game time, one frame more than the wait needs.
  w.Frames(6);
  EXPECT_NE(game, -1);
}

Routine Child(int& value) {
  co_await WaitFrame{};
  value = 1;
}
Routine Parent(int& value, bool& after) {
  co_await Child(value);
  after = value == 1;
}

TEST(Routines, AwaitingANestedRoutineRunsItToItsEnd) {
  Holder* h = nullptr;
  HeadlessWorld w([&](Scene& s) { h = GameObject::Create("H", &s)->AddComponent<Holder>(); });
  int value = 0;
  bool after = false;
  h->StartRoutine(Parent(value, after));
  EXPECT_FALSE(after);
  // Child sets value and Parent goes on within this one frame, so the end of a nested routine
  // costs the awaiting one no extra frame.
  w.Frames(1);
  EXPECT_TRUE(after);
}

Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await WaitFrame{};
  }
}

TEST(Routines, EndWithTheirOwnerAndOnDeactivationAndCanBeStopped) {
  Holder *a = nullptr, *b = nullptr, *c = nullptr;
  HeadlessWorld w([&](Scene& s) {
    a = GameObject::Create("A", &s)->AddComponent<Holder>();
    b = GameObject::Create("B", &s)->AddComponent<Holder>();
    c = GameObject::Create("C", &s)->AddComponent<Holder>();
  });
  int ta = 0, tb = 0, tc = 0;
  a->StartRoutine(Forever(ta));
  b->StartRoutine(Forever(tb));
  RoutineId idc = c->StartRoutine(Forever(tc));
  w.Frames(2);
  Destroy(&a->gameObject());
  b->gameObject().SetActive(false);
  c->StopRoutine(idc);
  EXPECT_FALSE(c->IsRoutineRunning(idc));
  // Taken before the next frame, so that even a single late tick after Destroy, SetActive(false)
  // or StopRoutine would show.
  int ta0 = ta, tb0 = tb, tc0 = tc;
  w.Frames(3);
  EXPECT_EQ(ta, ta0);
  EXPECT_EQ(tb, tb0);
  EXPECT_EQ(tc, tc0);
  LogCapture log;
  // An id of 0 means that no routine was started.
  EXPECT_EQ(b->StartRoutine(Forever(tb)), 0u);
  EXPECT_TRUE(log.Contains("is inactive", LogLevel::Error));
}

Routine Throws() {
  co_await WaitFrame{};
  throw std::runtime_error("sequence failed");
}

TEST(Routines, AnEscapingExceptionIsLoggedAndEndsOnlyThatRoutine) {
  Holder* h = nullptr;
  HeadlessWorld w([&](Scene& s) { h = GameObject::Create("H", &s)->AddComponent<Holder>(); });
  int ticks = 0;
  h->StartRoutine(Forever(ticks));
  RoutineId bad = h->StartRoutine(Throws());
  LogCapture log;
  w.Frames(2);
  EXPECT_TRUE(log.Contains("sequence failed", LogLevel::Error));
  EXPECT_FALSE(h->IsRoutineRunning(bad));
  // One tick at the start and one in each of two frames make 3. Throws fails in the first of those
  // frames, so the third tick comes after the failure.
  EXPECT_GE(ticks, 3);
}

}  // namespace
