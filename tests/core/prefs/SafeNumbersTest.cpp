/*
 * Checks the number types that keep their value in a disguised form, both in memory and as JSON.
 * Write and Read pass a value through the JSON hooks without text in between. The tests cover
 * exact round trips at the limits of each type, the look of the stored form, the operators, and
 * the refusal of malformed JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/prefs/SafeBool.h"
#include "core/prefs/SafeFloat.h"
#include "core/prefs/SafeInt.h"
#include "core/prefs/SafeLong.h"
#include "engine/meta/Json.h"

namespace core {
namespace {

using engine::meta::Json;

template <class T>
Json Write(const T& v) {
  Json j;
  MetaToJson(j, v);
  return j;
}
// T has to be default constructible. A bad stored form leaves here as a JsonError.
template <class T>
T Read(const Json& j) {
  T v;
  MetaFromJson(j, v);
  return v;
}

TEST(SafeNumbersTest, ValuesRoundTripThroughMemoryAndJson) {
  for (std::int32_t v : {0, 1, -1, 123456789, std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max()}) {
    SafeInt s = v;
    EXPECT_EQ(s.Value(), v);
    EXPECT_EQ(Read<SafeInt>(Write(s)).Value(), v);
  }
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating point
  // would show up here.
  for (std::int64_t v :
       {std::int64_t{0}, std::int64_t{-5}, std::int64_t{9007199254740993},
        std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
    SafeLong s = v;
    EXPECT_EQ(s.Value(), v);
    EXPECT_EQ(Read<SafeLong>(Write(s)).Value(), v);
  }
  for (float v : {0.0f, -0.0f, 0.7f, -1e-7f, 1920.0f, std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::infinity()}) {
    SafeFloat s = v;
    // Bits are compared because -0.0f == 0.0f is true and would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s.Value()), std::bit_cast<std::uint32_t>(v));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Read<SafeFloat>(Write(s)).Value()),
              std::bit_cast<std::uint32_t>(v));
  }
  // NaN is unequal even to itself, so it needs its own check.
  EXPECT_TRUE(std::isnan(SafeFloat(std::nanf("")).Value()));
  for (bool v : {false, true}) {
    for (int i = 0; i < 50; ++i) {
      SafeBool s = v;
      EXPECT_EQ(s.Value(), v);
      EXPECT_EQ(Read<SafeBool>(Write(s)).Value(), v);
    }
  }
}

TEST(SafeNumbersTest, StoredFormHidesThePlainValueAndChangesWithEveryAssignment) {
  SafeLong coins = 987654321;
  const Json a = Write(coins);
  coins = 987654321;
  const Json b = Write(coins);
  EXPECT_NE(a, b);  // a new salt on every assignment
  for (const Json& j : {a, b}) {
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j.size(), 2u);
    EXPECT_TRUE(j["r"].is_number_integer());
    EXPECT_TRUE(j["h"].is_number_integer());
    EXPECT_EQ(j.dump().find("987654321"), std::string::npos);
  }
  const Json flag = Write(SafeBool(true));
  EXPECT_EQ(flag.size(), 1u);
  EXPECT_TRUE(flag.contains("h"));
  SafeInt weapon = 2;
  const auto salt = weapon.Salt();
  int same = 0;
  for (int i = 0; i < 20; ++i) {
    weapon = 2;
    same += weapon.Salt() == salt;
  }
  // One chance repeat of the salt in 20 assignments is tolerated.
  EXPECT_LT(same, 2);
}

TEST(SafeNumbersTest, EqualityArithmeticAndText) {
  SafeInt a = 5, b = 5;
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == 5);
  a += 3;
  ++a;
  EXPECT_EQ(a.Value(), 9);
  EXPECT_EQ(a.ToString(), "9");
  EXPECT_EQ(SafeLong(-42).ToString(), "-42");
  // Equality has a tolerance: a difference of 0.0009 still counts as equal, 0.002 does not.
  EXPECT_TRUE(SafeFloat(1.0f) == SafeFloat(1.0009f));
  EXPECT_FALSE(SafeFloat(1.0f) == SafeFloat(1.002f));
  EXPECT_EQ(SafeFloat(2.5f).ToString(), "2.5");
  // The text is the short decimal, not the 0.699999988 that the float really holds.
  EXPECT_EQ(SafeFloat(0.7f).ToString(), "0.7");
  EXPECT_EQ(SafeBool(true).ToString(), "True");
  EXPECT_EQ(SafeBool(false).ToString(), "False");
  int plain = SafeInt(7);
  EXPECT_EQ(plain, 7);
}

TEST(SafeNumbersTest, BadStoredFormsAreRefused) {
  // Both members must be integers that fit: 4294967296 is 2^32, one more than 32 bits can hold.
  for (const char* text : {R"(5)", R"({"r":1})", R"({"h":1})", R"({"r":"1","h":2})", R"({"r":1.5,"h":2})",
                           R"({"r":1,"h":4294967296})", R"(null)", R"([1,2])"}) {
    EXPECT_THROW(Read<SafeInt>(Json::parse(text)), engine::meta::JsonError) << text;
  }
  EXPECT_THROW(Read<SafeBool>(Json::parse(R"({"r":1})")), engine::meta::JsonError);
  // 2^64 - 1 is beyond the signed 64-bit range, while the lowest signed value on the next line is
  // still accepted.
  EXPECT_THROW(Read<SafeLong>(Json::parse(R"({"r":1,"h":18446744073709551615})")), engine::meta::JsonError);
  EXPECT_NO_THROW(Read<SafeLong>(Json::parse(R"({"r":1,"h":-9223372036854775808})")));
}

}  // namespace
}  // namespace core
