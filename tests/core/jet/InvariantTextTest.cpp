/*
 * Checks number and bool texts that must not depend on the locale, comparing each value with its
 * exact expected string.
 */
#include "core/jet/InvariantText.h"

#include <gtest/gtest.h>

#include <limits>

namespace core {
namespace {

// Size alone does not choose the form: 1e7 is written as 1E+07, while the larger 16777216 keeps
// its plain digits. On the small side 0.0001 stays plain and 1e-5 switches. Negative zero loses
// its sign.
TEST(InvariantTextTest, Floats) {
  struct Case {
    float in;
    const char* text;
  } cases[] = {
      {2.5f, "2.5"},
      {0.1f, "0.1"},
      {-3.0f, "-3"},
      {1.0f / 3.0f, "0.33333334"},
      {1e7f, "1E+07"},
      {16777216.0f, "16777216"},
      {1234567.0f, "1234567"},
      {0.0001f, "0.0001"},
      {1e-5f, "1E-05"},
      {-1.5e-7f, "-1.5E-07"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
      {3.4028235e38f, "3.4028235E+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(InvariantFloat(c.in), c.text) << c.text;
}

// One third needs sixteen digits here against eight as a float, and 1e15 takes the exponent form
// while a fifteen-digit integer stays plain.
TEST(InvariantTextTest, Doubles) {
  struct Case {
    double in;
    const char* text;
  } cases[] = {
      {2.5, "2.5"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {1e15, "1E+15"},
      {123456789012345.0, "123456789012345"},
      {1e-5, "1E-05"},
      {12.5, "12.5"},
      {1e300, "1E+300"},
  };
  for (const auto& c : cases) EXPECT_EQ(InvariantDouble(c.in), c.text) << c.text;
}

TEST(InvariantTextTest, OtherTypes) {
  EXPECT_EQ(ToInvariantText(true), "True");
  EXPECT_EQ(ToInvariantText(false), "False");
  EXPECT_EQ(ToInvariantText(-42), "-42");
  // The extremes of both 64-bit types show that neither signed nor unsigned values pass through a
  // narrower type.
  EXPECT_EQ(ToInvariantText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(ToInvariantText(18446744073709551615ULL), "18446744073709551615");
  EXPECT_EQ(ToInvariantText(2.5f), "2.5");
}

}  // namespace
}  // namespace core
