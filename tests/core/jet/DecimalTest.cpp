/*
 * Checks a decimal number with six fractional digits: reading text, converting floats, rounding,
 * arithmetic and comparison. The tables compare the text or integer that comes out, so both
 * rounding steps and range limits are visible as plain numbers.
 */
#include "core/jet/Decimal.h"

#include <gtest/gtest.h>

#include <limits>

namespace core {
namespace {

// Digits beyond the sixth decimal are rounded, with exact halves going to the even neighbour:
// 1.0000005 gives 1, 1.0000015 gives 1.000002, and 1.00000051 lies above the half and goes up. The
// largest accepted value is the maximum of a 64-bit integer divided by a million; one millionth
// more is rejected instead of wrapping.
TEST(DecimalTest, ParseAndText) {
  struct Case {
    const char* in;
    const char* text;  // nullptr: rejected
  } cases[] = {
      {"2.6", "2.6"},
      {"2.60", "2.6"},
      {"-0.5", "-0.5"},
      {"+3", "3"},
      {"007", "7"},
      {".25", "0.25"},
      {"1.0000005", "1"},
      {"1.0000015", "1.000002"},
      {"1.00000051", "1.000001"},
      {"-0", "0"},
      {"9223372036854.775807", "9223372036854.775807"},
      {"9223372036854.775808", nullptr},
      {"", nullptr},
      {"-", nullptr},
      {".", nullptr},
      {"1e5", nullptr},
      {"1,5", nullptr},
      {"1.2.3", nullptr},
  };
  for (const auto& c : cases) {
    auto d = Decimal::Parse(c.in);
    if (!c.text) {
      EXPECT_FALSE(d.has_value()) << c.in;
    } else {
      ASSERT_TRUE(d.has_value()) << c.in;
      EXPECT_EQ(d->ToString(), c.text) << c.in;
    }
  }
}

// The float is first cut to seven significant digits, so 16777216 becomes 16777220, and then to
// six decimals, so 1e-7 becomes 0 without a sign. NaN, infinity and values beyond the range give
// no result.
TEST(DecimalTest, FromFloatKeepsSevenSignificantDigits) {
  struct Case {
    float in;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},
      {2.6f, "2.6"},
      {-2.5f, "-2.5"},
      {123456.789f, "123456.8"},
      {1e-7f, "0"},
      {-1e-7f, "0"},
      {0.0000015f, "0.000002"},
      {16777216.0f, "16777220"},
      {1e12f, "1000000000000"},
  };
  for (const auto& c : cases) {
    auto d = Decimal::FromFloat(c.in);
    ASSERT_TRUE(d.has_value()) << c.in;
    EXPECT_EQ(d->ToString(), c.text) << c.in;
  }
  EXPECT_FALSE(Decimal::FromFloat(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(Decimal::FromFloat(std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(Decimal::FromFloat(1e13f));
}

TEST(DecimalTest, RoundToIntegerHalvesToEven) {
  struct Case {
    const char* in;
    std::int64_t out;
  } cases[] = {{"0.5", 0}, {"1.5", 2},   {"2.5", 2},       {"-0.5", 0}, {"-1.5", -2},
               {"2.6", 3}, {"-2.6", -3}, {"2.4999999", 2}, {"7", 7}};
  // "2.4999999" has seven decimals, so parsing already makes it 2.5, and the half then goes to the
  // even 2.
  for (const auto& c : cases) EXPECT_EQ(Decimal::Parse(c.in)->RoundToInteger(), c.out) << c.in;
}

TEST(DecimalTest, ArithmeticAndOrder) {
  Decimal a = *Decimal::Parse("1.25"), b = *Decimal::Parse("0.75");
  EXPECT_EQ(a + b, Decimal(2));
  EXPECT_EQ((b - a).ToString(), "-0.5");
  EXPECT_LT(b, a);
  EXPECT_DOUBLE_EQ(a.ToDouble(), 1.25);
  EXPECT_DOUBLE_EQ((-a).ToDouble(), -1.25);
}

}  // namespace
}  // namespace core
