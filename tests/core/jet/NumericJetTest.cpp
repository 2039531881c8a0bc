/*
 * Checks how the numeric jets trade values through a shared float interface. A value goes in with
 * SetFromFloat and comes back through Get or GetFloatValue, so the cases pin the rounding on the
 * way in, the rounding of a decimal on the way out, and the refusal of floats a jet cannot hold.
 * The last test reaches the jets through JetProperty pointers, where a text jet must not answer as
 * a numeric one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/jet/DecimalJet.h"
#include "core/jet/FloatJet.h"
#include "core/jet/IntJet.h"
#include "core/jet/LongJet.h"
#include "core/jet/StringJet.h"
#include "engine/base/Log.h"

namespace core {
namespace {

TEST(NumericJetTest, SetFromFloatRoundsHalvesToEven) {
  struct Case {
    float in;
    std::int64_t out;
  } cases[] = {
      {0.5f, 0},   {1.5f, 2}, {2.5f, 2}, {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2},
      {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {0.0f, 0},  {1e9f, 1'000'000'000},
  };
  for (const auto& c : cases) {
    // Starts at 99, which is no expected result, so a call that changed nothing would fail.
    IntJet i(99);
    i.SetFromFloat(c.in);
    EXPECT_EQ(i.Get(), c.out) << "IntJet " << c.in;
    LongJet l(99);
    l.SetFromFloat(c.in);
    EXPECT_EQ(l.Get(), c.out) << "LongJet " << c.in;
    DecimalJet d(Decimal(99));
    d.SetFromFloat(c.in);
    // DecimalJet keeps the fraction and rounds when read: 2.6f is stored as 2.6 and comes back as
    // 3.0f.
    EXPECT_EQ(d.GetFloatValue(), static_cast<float>(c.out)) << "DecimalJet " << c.in;
  }
}

TEST(NumericJetTest, GetFloatValue) {
  EXPECT_EQ(IntJet(7).GetFloatValue(), 7.0f);
  EXPECT_EQ(LongJet(-8).GetFloatValue(), -8.0f);
  EXPECT_EQ(FloatJet(2.25f).GetFloatValue(), 2.25f);
  EXPECT_EQ(DecimalJet(*Decimal::Parse("2.6")).GetFloatValue(), 3.0f);
  EXPECT_EQ(DecimalJet(*Decimal::Parse("-3.5")).GetFloatValue(), -4.0f);
}

TEST(NumericJetTest, DecimalJetStoresTheFloatAsDecimal) {
  DecimalJet d;
  d.SetFromFloat(2.6f);
  EXPECT_EQ(d.Get(), *Decimal::Parse("2.6"));  // not 2.5999999
  EXPECT_EQ(d.ToString(), "2.6");
}

TEST(NumericJetTest, UnrepresentableFloatIsLoggedAndLeavesTheValue) {
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3e9f,
                       -3e9f};
  for (float f : bad) {
    // A fresh capture for each value, so an error logged for one cannot stand in for the next.
    engine::LogCapture capture;
    IntJet jet(4);
    int calls = 0;
    auto sub = jet.OnChanged.Subscribe([&] { ++calls; });
    jet.SetFromFloat(f);
    EXPECT_EQ(jet.Get(), 4) << f;
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(capture.Contains("IntJet", engine::LogLevel::Error)) << f;
  }
  engine::LogCapture capture;
  DecimalJet d(Decimal(1));
  d.SetFromFloat(std::numeric_limits<float>::quiet_NaN());
  d.SetFromFloat(1e20f);
  EXPECT_EQ(d.Get(), Decimal(1));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
  LongJet l(1);
  // 1e19 is above the 64-bit maximum of about 9.22e18, so the old value must stay.
  l.SetFromFloat(1e19f);
  EXPECT_EQ(l.Get(), 1);
}

TEST(NumericJetTest, NumericJetsAreFoundThroughTheInterface) {
  IntJet i;
  FloatJet f;
  LongJet l;
  DecimalJet d;
  JetProperty* jets[] = {&i, &f, &l, &d};
  for (JetProperty* jet : jets) {
    auto* numeric = dynamic_cast<INumericReactive*>(jet);
    ASSERT_NE(numeric, nullptr);
    numeric->SetFromFloat(3.0f);
    EXPECT_EQ(numeric->GetFloatValue(), 3.0f);
  }
  // The upcast to JetProperty asks the same run-time question as the loop above, and for text the
  // answer must be null.
  StringJet text;
  EXPECT_EQ(dynamic_cast<INumericReactive*>(static_cast<JetProperty*>(&text)), nullptr);
}

}  // namespace
}  // namespace core
