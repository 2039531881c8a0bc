/*
 * Checks the helpers that act over time by stepping a headless engine and counting frames, so
 * expected values follow from frames divided by 60. Value runs, delays and routine holders are
 * driven by the engine's frames, while the screen log and the sine animator are called directly.
 * Time scales and screen lines are static state shared between tests, so the tests that change
 * them reset them before they end.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "core/timing/RoutineHelper.h"
#include "core/timing/ScreenDebug.h"
#include "core/timing/SinCosAnimator.h"
#include "core/timing/TimeScaleManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

using namespace core;

namespace {

// A headless engine with an empty scene, advanced one 1/60 s frame at a time.
struct World {
  engine::Engine eng;
  // The first frame is run here so that the tests start with the scene already in place.
  World() : eng(Config()) { eng.Frame(); }
  // Static because it supplies the argument for constructing eng, before the World itself is
  // complete. The builder has to be registered before the engine is asked for that scene.
  static engine::EngineConfig Config() {
    engine::SceneManager::RegisterBuilder("Empty", [](engine::Scene&) {});
    engine::EngineConfig c;
    c.firstScene = "Empty";
    return c;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame();
  }
};

TEST(FromTo, SendsFromAtOnceRisingValuesAndExactlyToBeforeOnEnd) {
  World w;
  std::vector<float> sent;
  bool ended = false;
  float atEnd = -1;
  RoutineHelper::FromTo(
      1.0f, 0, 10, [&](float v) { sent.push_back(v); }, nullptr,
      [&] {
        ended = true;
        // Captures the last value sent at the moment the end callback runs, which proves that the
        // target was delivered before it and not after.
        atEnd = sent.back();
      });
  // No frame has run since the call, so the first value must have been sent from within FromTo
  // itself.
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), 0);
  // 30 frames are 0.5 s of a 1 s run, so the value should be near 5, halfway from 0 to 10. The
  // bounds of 4 and 6 allow for a few frames of offset.
  w.Frames(30);
  EXPECT_FALSE(ended);
  for (size_t i = 1; i < sent.size(); ++i) EXPECT_GE(sent[i], sent[i - 1]);
  EXPECT_GT(sent.back(), 4);
  EXPECT_LT(sent.back(), 6);
  // Brings the total to 70 frames, about 1.17 s, which is past the end of the run.
  w.Frames(40);
  EXPECT_TRUE(ended);
  EXPECT_EQ(atEnd, 10);
}

TEST(FromTo, RunsOnRealTimeWhileTheGameIsPausedAndEqualEndsAtOnce) {
  World w;
  TimeScaleManager::SetGameScale(0);
  bool ended = false;
  RoutineHelper::FromTo(
      0.5f, 1, 0, [](float) {}, nullptr, [&] { ended = true; });
  // 40 frames are about 0.67 s of real time, enough for the 0.5 s run even though game time stands
  // still.
  w.Frames(40);
  EXPECT_TRUE(ended);
  TimeScaleManager::ResetAll();

  std::vector<float> sent;
  std::vector<std::string> order;
  // No frame is run before the check, so the entire sequence must happen inside the call. The
  // value 3 is sent twice, once as the start and once as the target.
  RoutineHelper::FromTo(
      1, 3, 3, [&](float v) { order.push_back("set " + std::to_string(int(v))); },
      [&] { order.push_back("start"); }, [&] { order.push_back("end"); });
  EXPECT_EQ(order, (std::vector<std::string>{"start", "set 3", "set 3", "end"})) << "all in the same frame";
  order.clear();
  RoutineHelper::FromTo(
      0, 0, 5, [&](float v) { order.push_back("set " + std::to_string(int(v))); }, nullptr,
      [&] { order.push_back("end"); });
  EXPECT_EQ(order, (std::vector<std::string>{"set 0", "set 5", "end"})) << "a zero duration sends no NaN";
}

TEST(FromCurve, SendsCurveValuesUntilTheDurationThenEnds) {
  World w;
  std::vector<float> sent;
  bool ended = false;
  // The curve receives elapsed seconds, not a fraction of the duration: at 0.5 s it would give
  // 1.0, which is the bound checked below.
  RoutineHelper::FromCurve(
      0.5f, [](float t) { return t * 2; }, [&](float v) { sent.push_back(v); }, nullptr,
      [&] { ended = true; });
  w.Frames(40);
  EXPECT_TRUE(ended);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), 0);
  EXPECT_LT(sent.back(), 1.0f) << "the value at the duration itself is not sent";
}

TEST(FromCurve, FollowsAnAuthoredCurve) {
  World w;
  // Both keys have tangents of 1 along a rise of 1 over one second, so the curve is a straight
  // line where value equals time.
  auto curve = engine::AnimationCurve::FromJson(nlohmann::json::parse(
      R"({"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}]})"));
  std::vector<float> sent;
  RoutineHelper::FromCurve(0.5f, curve, [&](float v) { sent.push_back(v); });
  w.Frames(40);
  ASSERT_GE(sent.size(), 20u);
  // Index 15 is 15 frames in, or 0.25 s, and the line gives 0.25 there. A curve read by fraction
  // of the 0.5 s duration would give 0.5.
  EXPECT_NEAR(sent[15], 0.25f, 0.02f);
}

TEST(RunActionDelay, ZeroDelayRunsNoEarlierThanTheThirdFrameAndGameTimeStopsAtScaleZero) {
  World w;
  int64_t called = -1;
  int64_t start = engine::Time::frameCount;
  RoutineHelper::RunActionDelay(0, [&] { called = engine::Time::frameCount; });
  w.Frames(5);
  // Even without a delay the action is put off, and the exact frame is fixed here because callers
  // may depend on that order.
  EXPECT_EQ(called, start + 3);

  called = -1;
  TimeScaleManager::SetGameScale(0);
  RoutineHelper::RunActionDelay(0.1f, [&] { called = engine::Time::frameCount; });
  w.Frames(30);
  EXPECT_EQ(called, -1);
  TimeScaleManager::SetGameScale(1);
  // The delay counts game time, so nothing has elapsed during the pause. Eight frames at scale 1
  // are about 0.13 s, just over the 0.1 s asked for.
  w.Frames(8);
  EXPECT_NE(called, -1);
  TimeScaleManager::ResetAll();
}

TEST(RoutineHolders, TheSceneHolderEndsWithTheSceneTheGameHolderSurvives) {
  World w;
  int sceneTicks = 0, gameTicks = 0;
  // The counter is a parameter instead of a capture, so the coroutine frame keeps the reference
  // itself and does not depend on the lambda object.
  auto ticker = [](int& n) -> engine::Routine {
    for (;;) {
      ++n;
      co_await engine::WaitFrame{};
    }
  };
  RoutineHelper::RunIenumerator(ticker(sceneTicks), ERoutineHolder::Scene);
  RoutineHelper::RunIenumerator(ticker(gameTicks), ERoutineHolder::Game);
  w.Frames(2);
  engine::SceneManager::LoadScene("Empty");
  w.Frames(3);
  // Sampled three frames after the load was requested, when the scene change is over. From here
  // the scene's count must stand still while the game's grows by exactly one per frame.
  int s = sceneTicks, g = gameTicks;
  w.Frames(3);
  EXPECT_EQ(sceneTicks, s);
  EXPECT_EQ(gameTicks, g + 3);
  // A new scene holder is made on next use.
  RoutineHelper::RunActionDelay(0.01f, [] {});
  EXPECT_EQ(RoutineHelper::RoutineHolder(ERoutineHolder::Scene).gameObject().scene(),
            engine::SceneManager::ActiveScene());
}

TEST(TimeScale, TheEngineScaleIsTheProductAndResetKeepsShootAndDev) {
  World w;
  TimeScaleManager::SetGameScale(0.05f);
  TimeScaleManager::SetShootScale(0.55f);
  // 0.05 * 0.55 = 0.0275, and the physics step shrinks by the same factor from its base of 0.02 s.
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.0275f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.02f * 0.0275f);
  bool pauseCleared = false;
  TimeScaleManager::OnReset = [&] { pauseCleared = true; };
  TimeScaleManager::Reset();
  EXPECT_TRUE(pauseCleared);
  // Reset puts the game scale back to 1 but leaves the shoot scale, so the product is 0.55.
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.55f);
  TimeScaleManager::SetGameScale(0);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.00001f) << "the physics step is clamped below";
  // With the shoot scale set to 1 next, the product is 2 and the step would be 0.04 s, which is
  // cut to the upper limit of 0.025.
  TimeScaleManager::SetGameScale(2);
  TimeScaleManager::SetShootScale(1);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.025f) << "and above";
  // The callback refers to a local variable of this test, so it must be removed before that
  // variable goes out of scope.
  TimeScaleManager::OnReset = nullptr;
  TimeScaleManager::ResetAll();
}

TEST(TimeScale, PhysicsStepsKeepTheirRealRateInSlowMotionAndCoverTheScaledTime) {
  struct Stepper : engine::Component {
    int steps = 0;
    double covered = 0;
    void FixedUpdate() override {
      ++steps;
      // Inside a fixed step deltaTime is the length of that step, so the sum is the game time that
      // physics has covered.
      covered += engine::Time::deltaTime;
    }
  };
  World w;
  auto* s = engine::GameObject::Create("Stepper")->AddComponent<Stepper>();
  struct Case {
    float game, shoot;
  };
  for (auto [game, shoot] : {Case{1, 1}, Case{0.05f, 1}, Case{0.05f, 0.55f}, Case{1, 0.55f}}) {
    TimeScaleManager::SetGameScale(game);
    TimeScaleManager::SetShootScale(shoot);
    w.Frames(1);  // let the accumulator settle on the new step
    s->steps = 0;
    s->covered = 0;
    double t0 = engine::Time::time;
    w.Frames(120);  // two real seconds
    // The step shrinks along with game time, so the scale cancels out: 2 s / 0.02 s = 100 steps in
    // every case.
    EXPECT_NEAR(s->steps, 100, 2) << game << " x " << shoot << ": 50 steps per real second";
    // Physics may lag or lead the clock by up to one scaled step, which is what the tolerance
    // allows.
    EXPECT_NEAR(s->covered, engine::Time::time - t0, 0.02 * game * shoot + 1e-6) << game << " x " << shoot;
  }
  TimeScaleManager::ResetAll();
}

TEST(ScreenDebug, NumbersMessagesSplitsLinesAndKeepsTheNewestThousand) {
  ScreenDebug::Clear();
  engine::LogCapture log;
  // Numbers are checked relative to the current counter, so messages logged by other tests do not
  // matter.
  int n0 = ScreenDebug::Counter();
  ScreenDebug::Log("first\nsecond");
  ASSERT_EQ(ScreenDebug::Lines().size(), 2u);
  // A message gets one number however many lines it has; only its first line carries it.
  EXPECT_EQ(ScreenDebug::Lines()[0], std::to_string(n0 + 1) + ":first\n");
  EXPECT_EQ(ScreenDebug::Lines()[1], "second\n");
  EXPECT_TRUE(log.Contains("ScreenDebug: first\nsecond"));
  ScreenDebug::LogEnumerable({"a", "b"});
  // The elements are logged as separate messages with their index in front. "a" took number n0 + 2
  // at position 2, so "b" is n0 + 3 at position 3.
  EXPECT_EQ(ScreenDebug::Lines()[3], std::to_string(n0 + 3) + ":i1.b\n");
  for (int i = 0; i < 1200; ++i) ScreenDebug::Log("x");
  EXPECT_EQ(ScreenDebug::Lines().size(), ScreenDebug::kMaxLines);
  // Dropping old lines does not restart the numbering: the last line still carries the latest
  // count.
  EXPECT_EQ(ScreenDebug::Lines().back(), std::to_string(ScreenDebug::Counter()) + ":x\n");
  ScreenDebug::Clear();
}

TEST(SinCosAnimator, StartsAtCosineOneSineZeroAndAdvancesByScaledTime) {
  SinCosAnimator a;
  a.xRadius = 2;
  a.yRadius = 3;
  glm::vec2 v = a.Update(0);
  EXPECT_NEAR(v.x, 0, 1e-5);  // cos(pi/2) * 2
  EXPECT_NEAR(v.y, 0, 1e-5);
  a.yTimeScale = 2;
  // 0.7853982 * 2 is about pi/2, where the sine is 1, so y reaches its full radius of 3.
  v = a.Update(0.7853982f);  // y time becomes pi/2
  EXPECT_NEAR(v.y, 3, 1e-4);
}

}  // namespace

#include <nlohmann/json.hpp>

#include "core/timing/Rotator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace {

TEST(Rotator, ReadsItsDescribedFieldFromATemplateAndTurnsByDegreesPerSecond) {
  World w;
  // The template names its component by the text "Rotator", so the type has to be registered
  // before the template is instantiated.
  core::Rotator::Register();
  auto desc = nlohmann::json::parse(
      R"({"name": "Fan", "components": [{"type": "Rotator", "Rotation": [0, 90, 0]}]})");
  engine::GameObject* go = engine::Templates::InstantiateJson(desc, nullptr, "Test/Fan");
  ASSERT_NE(go, nullptr);
  ASSERT_NE(go->GetComponent<core::Rotator>(), nullptr);
  EXPECT_EQ(go->GetComponent<core::Rotator>()->Rotation, glm::vec3(0, 90, 0));
  // 0.5 s at 90 degrees per second is a turn of 45 degrees, so the forward vector has x and z of
  // about 0.7071. One frame is 1.5 degrees, and the tolerance covers about that much.
  w.Frames(30);  // half a second at 1/60 s
  glm::vec3 f = go->transform().forward();
  EXPECT_NEAR(f.x, 0.7071f, 0.03f);
  EXPECT_NEAR(f.z, 0.7071f, 0.03f);
}

}  // namespace
