/*
 * Checks curve evaluation, wrapping outside the key range, and reading and writing JSON. Keys are
 * given as time, value, incoming tangent and outgoing tangent, both in code and in the short array
 * form.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

TEST(AnimationCurveTest, HermiteSegmentsAndClampedEnds) {
  AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
  struct Case {
    float t, expected;
  } cases[] = {{-1, 0}, {0, 0}, {0.5f, 1}, {1, 2}, {1.5f, 3}, {2, 4}, {3, 4}};
  for (auto c : cases) EXPECT_NEAR(linear.Evaluate(c.t), c.expected, 1e-5f) << c.t;

  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
  // The ease curve is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-5f);  // smoothstep
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);                // slow start

  // An infinite outgoing tangent holds the key's value until the next key is reached, so 0.99
  // still gives 1.
  AnimationCurve step({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}});
  EXPECT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_EQ(step.Evaluate(1), 5);

  EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
  EXPECT_EQ(AnimationCurve({{2, 7, 0, 0}}).Evaluate(-5), 7);
}

TEST(AnimationCurveTest, WrapModes) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  c.postWrapMode = WrapMode::Loop;
  EXPECT_NEAR(c.Evaluate(1.25f), 0.25f, 1e-5f);
  c.postWrapMode = WrapMode::PingPong;
  // PingPong runs backwards on the second pass: 1.25 maps to 2 - 1.25 = 0.75.
  EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5f);
  c.preWrapMode = WrapMode::Loop;
  // Looping before the start counts back from the end: -0.25 maps to 0.75.
  EXPECT_NEAR(c.Evaluate(-0.25f), 0.75f, 1e-5f);
}

TEST(AnimationCurveTest, JsonFormsAndErrors) {
  auto obj = nlohmann::json::parse(
      R"({"keys":[{"time":1,"value":2},{"time":0,"value":0,"outTangent":2,"inTangent":0}],"postWrapMode":"Loop"})");
  AnimationCurve c = AnimationCurve::FromJson(obj);
  ASSERT_EQ(c.length(), 2);
  EXPECT_EQ(c.keys()[0].time, 0);  // sorted
  EXPECT_EQ(c.postWrapMode, WrapMode::Loop);
  EXPECT_FLOAT_EQ(c.Duration(), 1);

  AnimationCurve arr = AnimationCurve::FromJson(nlohmann::json::parse("[[0,0,0,1],[1,1,1,0]]"));
  EXPECT_NEAR(arr.Evaluate(0.5f), 0.5f, 1e-5f);

  nlohmann::json round;
  c.ToJson(round);
  AnimationCurve back = AnimationCurve::FromJson(round);
  // Comparing between the keys makes the tangents count in the round trip, not just the key
  // values.
  EXPECT_FLOAT_EQ(back.Evaluate(0.3f), c.Evaluate(0.3f));

  // A missing key list, a key that is too short, a value of the wrong type and an unknown wrap
  // mode are each rejected.
  for (const char* bad :
       {R"({"nokeys":1})", R"([[0]])", R"([{"time":"a","value":1}])", R"({"keys":[],"postWrapMode":"X"})"})
    EXPECT_THROW(AnimationCurve::FromJson(nlohmann::json::parse(bad)), std::invalid_argument) << bad;
  EXPECT_THROW(AnimationCurve::Load("Curves/DoesNotExist"), std::runtime_error);
}

}  // namespace
}  // namespace engine
