/*
 * Checks the observable value holder and its variants for numbers, text, colours, sprites and
 * transforms. Setting a value compares it with the held one, stores it if it differs, then calls
 * the untyped listeners and after them the typed ones with the value. Most cases count or record
 * these calls to show what counts as a change for a given type. The others cover the text forms,
 * access through the untyped base and what happens when a listener throws or sets the value again.
 */
#include "core/jet/Jet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/jet/BoolJet.h"
#include "core/jet/ColorJet.h"
#include "core/jet/DecimalJet.h"
#include "core/jet/FloatJet.h"
#include "core/jet/IntJet.h"
#include "core/jet/LongJet.h"
#include "core/jet/SpriteJet.h"
#include "core/jet/StringJet.h"
#include "core/jet/TimeSpanJet.h"
#include "core/jet/TransformJet.h"
#include "engine/meta/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace core {
namespace {

enum class EArrowSide : int { Left = 0, Right = 1 };
DL_ENUM_NAMES(EArrowSide, Left, Right)

// Records the notifications of a jet in the order they arrive.
template <class J>
struct Recorder {
  std::vector<std::string> log;
  Subscription untyped, typed;
  // The listeners capture this, so a recorder has to stay where it was built, and the jet's text
  // conversion supplies the logged value. The typed listener is subscribed second, but it is the
  // jet that calls the untyped ones first.
  explicit Recorder(J& jet) {
    untyped = jet.OnChanged.Subscribe([this] { log.push_back("changed"); });
    using V = typename J::ValueType;
    typed = jet.OnValueChanged.Subscribe(
        [this](const V& v) { log.push_back("value " + JetValueTraits<V>::ToString(v)); });
  }
};

TEST(JetTest, FloatJetNotifiesOnlyOnARealChangeUntypedFirst) {
  FloatJet jet(1);
  Recorder rec(jet);
  jet.Set(1.0f);
  EXPECT_TRUE(rec.log.empty());
  jet.Set(2.0f);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"changed", "value 2"}));
  EXPECT_EQ(jet.Get(), 2.0f);
}

// Plain float comparison would call NaN different from itself and notify on each repeated set.
// Here NaN equals NaN whatever its sign, and so do the two zeros. There is no tolerance otherwise:
// the next float after 1 counts as a change.
TEST(JetTest, FloatEqualityTreatsSignedZerosAndNaNsAsEqual) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float held, set;
    bool change;
  } cases[] = {
      {0.0f, -0.0f, false},
      {-0.0f, 0.0f, false},
      {nan, nan, false},
      {nan, -nan, false},
      {nan, 0.0f, true},
      {0.0f, nan, true},
      {1.0f, std::nextafter(1.0f, 2.0f), true},
  };
  for (const auto& c : cases) {
    FloatJet jet(c.held);
    int calls = 0;
    auto sub = jet.OnChanged.Subscribe([&] { ++calls; });
    // Asked before Set, because afterwards the jet holds the new value and the answer would be
    // false.
    EXPECT_EQ(jet.IsChanged(c.set), c.change) << c.held << " -> " << c.set;
    jet.Set(c.set);
    EXPECT_EQ(calls, c.change ? 1 : 0) << c.held << " -> " << c.set;
  }
}

// A default-constructed text jet holds no text at all, which prints like "" but is not equal to
// it. Code that must tell the two apart has to use IsNull and not ToString.
TEST(JetTest, EmptyTextReferenceDiffersFromEmptyText) {
  StringJet jet;
  EXPECT_TRUE(jet.IsNull());
  EXPECT_EQ(jet.ToString(), "");
  int calls = 0;
  auto sub = jet.OnChanged.Subscribe([&] { ++calls; });
  jet.Set("");  // empty reference -> "" is a change
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(jet.IsNull());
  jet.Set(std::string());  // "" -> "" is not
  EXPECT_EQ(calls, 1);
  jet.Set(std::nullopt);  // "" -> empty reference is a change again
  EXPECT_EQ(calls, 2);
  jet.Set("abc");
  jet.Set(std::string("abc"));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(jet.Text(), "abc");
}

TEST(JetTest, TypedListenersOfTheOuterChangeGetTheValueHeldWhenTheirStepBegan) {
  IntJet jet;
  std::vector<std::string> log;
  auto u = jet.OnChanged.Subscribe([&] { log.push_back("changed " + std::to_string(jet.Get())); });
  auto t1 = jet.OnValueChanged.Subscribe([&](int v) {
    log.push_back("first " + std::to_string(v));
    if (v == 1) jet.Set(5);  // nested change from inside the typed step
  });
  auto t2 = jet.OnValueChanged.Subscribe([&](int v) { log.push_back("second " + std::to_string(v)); });
  jet.Set(1);
  // Set(1) reaches the first typed listener, which sets 5; that inner change runs through all
  // listeners before the outer one resumes. The second listener therefore gets 5 and then 1,
  // although the jet holds 5 by then. A listener that needs the latest value should read the jet
  // and not its argument.
  EXPECT_EQ(log, (std::vector<std::string>{"changed 1", "first 1", "changed 5", "first 5", "second 5",
                                           "second 1"}));
  EXPECT_EQ(jet.Get(), 5);
}

// Sends both notifications in the usual order although the held value is the same as before.
TEST(JetTest, NotifyValueChangedForcesANotificationWithoutAChange) {
  BoolJet jet(true);
  Recorder rec(jet);
  jet.NotifyValueChanged();
  EXPECT_EQ(rec.log, (std::vector<std::string>{"changed", "value True"}));
}

TEST(JetTest, FailingListenerStopsTheRestButTheValueStaysStored) {
  IntJet jet;
  int later = 0;
  auto u = jet.OnChanged.Subscribe([] { throw std::runtime_error("listener failed"); });
  auto t = jet.OnValueChanged.Subscribe([&](int) { ++later; });
  // The value is stored before the listeners run, so the exception leaves the jet at 3. The
  // untyped step comes first, and its failure means the typed listener is not reached.
  EXPECT_THROW(jet.Set(3), std::runtime_error);
  EXPECT_EQ(jet.Get(), 3);
  EXPECT_EQ(later, 0);
}

TEST(JetTest, TextForms) {
  EXPECT_EQ(BoolJet(true).ToString(), "True");
  EXPECT_EQ(BoolJet().ToString(), "False");
  EXPECT_EQ(FloatJet(2.5f).ToString(), "2.5");
  EXPECT_EQ(FloatJet(-0.0f).ToString(), "0");
  EXPECT_EQ(IntJet(-3).ToString(), "-3");
  EXPECT_EQ(LongJet(9'000'000'000LL).ToString(), "9000000000");
  EXPECT_EQ(DecimalJet(*Decimal::Parse("2.60")).ToString(), "2.6");
  EXPECT_EQ(StringJet("text").ToString(), "text");
  EXPECT_EQ(ColorJet(engine::Color{1, 0.5f, 0, 1}).ToString(), "RGBA(1.000, 0.500, 0.000, 1.000)");
  EXPECT_EQ(SpriteJet().ToString(), "");
  EXPECT_EQ(TransformJet().ToString(), "");
  EXPECT_EQ(TimeSpanJet(std::chrono::seconds(90)).ToString(), "00:01:30");
  EXPECT_EQ(Jet<EArrowSide>(EArrowSide::Right).ToString(), "Right");
  // A value outside the named enumerators falls back to its number.
  EXPECT_EQ(Jet<EArrowSide>(static_cast<EArrowSide>(7)).ToString(), "7");
}

// A game type held by a jet: == and ToString() are all a new member needs.
struct Price {
  int Amount = 0;
  bool Premium = false;
  // The default comparison covers both fields, so a difference in Premium alone is a change. A
  // field added later is included without further work.
  friend bool operator==(const Price&, const Price&) = default;
  std::string ToString() const { return std::to_string(Amount) + (Premium ? " gems" : " coins"); }
};
class PriceJet final : public Jet<Price> {
 public:
  using Jet::Jet;
};

TEST(JetTest, NewMemberForAGameTypeComparesFieldByField) {
  PriceJet jet(Price{5, false});
  int calls = 0;
  auto sub = jet.OnChanged.Subscribe([&] { ++calls; });
  jet.Set(Price{5, false});
  EXPECT_EQ(calls, 0);
  jet.Set(Price{5, true});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(jet.ToString(), "5 gems");
}

// One tick is a tenth of a microsecond, which is why the fraction has seven digits; it is left out
// when zero. 26 hours become one day and 02 hours, with the day set off by a dot, and 500
// milliseconds are 5000000 ticks.
TEST(JetTest, TimeSpanTextForms) {
  using namespace std::chrono;
  struct Case {
    TimeSpan span;
    const char* text;
  } cases[] = {
      {TimeSpan::zero(), "00:00:00"},
      {hours(26) + minutes(3) + seconds(4) + milliseconds(500), "1.02:03:04.5000000"},
      {-seconds(5), "-00:00:05"},
      {TimeSpan(1), "00:00:00.0000001"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeSpanText(c.span), c.text);
}

TEST(JetTest, NonCastedValueIsTheHeldValue) {
  IntJet jet(5);
  JetProperty& untyped = jet;
  // any_cast demands the exact stored type, so callers must name the jet's own value type. An
  // empty text still arrives as a NullableText without a value, whereas the bare base class gives
  // an any that holds nothing.
  EXPECT_EQ(std::any_cast<std::int32_t>(untyped.NonCastedValue()), 5);
  StringJet text;
  EXPECT_FALSE(std::any_cast<NullableText>(text.NonCastedValue()).has_value());
  JetProperty base;
  EXPECT_FALSE(base.NonCastedValue().has_value());
}

TEST(JetTest, ColorComparesFieldByFieldAndParsesHex) {
  ColorJet jet(engine::Color::Red());
  int calls = 0;
  auto sub = jet.OnChanged.Subscribe([&] { ++calls; });
  jet.Set(engine::Color{1, 0, 0, 1});
  EXPECT_EQ(calls, 0);
  jet.Set(engine::Color{1, 0, 0, 0.5f});
  EXPECT_EQ(calls, 1);

  // A short form doubles each digit, so the 8 in "#f80" is hex 88, or 136. The eight-digit form
  // ends with alpha, where hex 40 is 64. The leading # is required, and other lengths are refused.
  struct Case {
    const char* text;
    bool ok;
    engine::Color color;
  } cases[] = {
      {"#ff8000", true, {1, 128 / 255.0f, 0, 1}},
      {"#FF800040", true, {1, 128 / 255.0f, 0, 64 / 255.0f}},
      {"#f80", true, {1, 136 / 255.0f, 0, 1}},
      {"ff8000", false, {}},
      {"#ff800", false, {}},
      {"#gg8000", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    // Starts as white to show that a failed parse leaves the output untouched, so callers can
    // preset a default.
    engine::Color out = engine::Color::White();
    EXPECT_EQ(engine::Color::ParseHex(c.text, out), c.ok) << c.text;
    EXPECT_EQ(out, c.ok ? c.color : engine::Color::White()) << c.text;
  }
}

TEST(JetTest, SpriteJetComparesByIdentity) {
  // engine::Sprite is only declared here: stand-in pointers that are never followed.
  auto owner = std::make_shared<int[]>(2);
  // The aliasing constructor shares ownership of the array but points at one element. The first
  // two pointers are separate objects with the same address, which is what identity means here;
  // the third has a different address.
  std::shared_ptr<const engine::Sprite> a(owner, reinterpret_cast<const engine::Sprite*>(&owner[0]));
  std::shared_ptr<const engine::Sprite> a2(owner, reinterpret_cast<const engine::Sprite*>(&owner[0]));
  std::shared_ptr<const engine::Sprite> b(owner, reinterpret_cast<const engine::Sprite*>(&owner[1]));
  SpriteJet jet;
  int calls = 0;
  auto sub = jet.OnChanged.Subscribe([&] { ++calls; });
  jet.Set(a);
  jet.Set(a2);  // same image
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(jet.ToString(), "Sprite");
  jet.Set(b);
  jet.Set(nullptr);
  // The calls come from the first image, the change to b and the change to null; the second
  // pointer to the same image added none.
  EXPECT_EQ(calls, 3);
}

TEST(JetTest, TransformJetHoldsAWeakHandle) {
  engine::GameObject* go = engine::GameObject::Create("Holder");
  engine::GameObject* other = engine::GameObject::Create("Other");
  TransformJet jet;
  int calls = 0;
  auto sub = jet.OnChanged.Subscribe([&] { ++calls; });
  jet.Set(&go->transform());
  jet.Set(&go->transform());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(jet.ToString(), "Transform");
  jet.Set(&other->transform());
  EXPECT_EQ(calls, 2);
  // Destroying the object empties the jet's handle without a notification, so listeners do not
  // learn of it from the jet.
  engine::Destroy(other);
  EXPECT_EQ(jet.Get().Get(), nullptr);  // gone once destroyed
  EXPECT_EQ(jet.ToString(), "");
  jet.Set(nullptr);  // a handle to a destroyed transform equals the empty handle
  EXPECT_EQ(calls, 2);
  engine::SceneManager::Shutdown();
}

}  // namespace
}  // namespace core
