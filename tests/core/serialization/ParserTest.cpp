/*
 * Checks the conversion between described types and JSON text. Most tests use one Stats object
 * with non-default starting values, so a member that was read can be told from one left alone.
 * Deserialize has three outcomes: a value, an empty result for blank or null text, and a
 * ParseError for malformed text; TryDeserialize turns the last into false and a message.
 */
#include "core/serialization/Parser.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

namespace ptest {

// Stored in two ways: as a number when it is a value and as a name when it is a map key.
enum class EItem { Armor = 0, Medkit = 1, Boots = 2 };
DL_ENUM_NAMES(EItem, Armor, Medkit, Boots)

struct Stats {
  int Level = 5;
  float Speed = 1.25f;
  std::string Title = "Rookie";
  EItem Favourite = EItem::Medkit;
  // Non-empty from the start, so the tests can show that an absent member keeps this list while a
  // stored empty one clears it.
  std::vector<int> Scores{1, 2, 3};
  std::map<EItem, int> Counts;
  std::optional<int> Best;
  std::optional<std::string> Motto;
  engine::meta::LocalDateTime Last;
  bool Active = false;
  static void Describe(engine::meta::Members<Stats>& m) {
    // The JSON key differs from the member name, and error messages use the stored key too.
    m.Field("Level", &Stats::Level).Stored("lvl");
    m.Field("Speed", &Stats::Speed);
    m.Field("Title", &Stats::Title);
    m.Field("Favourite", &Stats::Favourite);
    m.Field("Scores", &Stats::Scores);
    m.Field("Counts", &Stats::Counts);
    m.Field("Best", &Stats::Best);
    m.Field("Motto", &Stats::Motto);
    m.Field("Last", &Stats::Last);
    m.Field("Active", &Stats::Active);
  }
};

struct OneFloat {
  float F = 0;
  static void Describe(engine::meta::Members<OneFloat>& m) { m.Field("F", &OneFloat::F); }
};

}  // namespace ptest

namespace {

using core::Parser;
using ptest::EItem;
using ptest::Stats;

TEST(Parser, CompactTextFollowsTheStoredConventions) {
  Stats s;
  s.Counts = {{EItem::Armor, 2}, {EItem::Boots, 1}};
  s.Last = *engine::meta::LocalDateTime::ParseIso("2026-05-04T10:11:12.0000001+02:00");
  // Members appear in the order of Describe, not sorted by name. Favourite is written as 1 while
  // the keys of Counts are names, and empty optionals are written as null rather than left out.
  EXPECT_EQ(
      Parser::Serialize(s),
      R"({"lvl":5,"Speed":1.25,"Title":"Rookie","Favourite":1,"Scores":[1,2,3],"Counts":{"Armor":2,"Boots":1},)"
      R"("Best":null,"Motto":null,"Last":"2026-05-04T10:11:12.0000001+02:00","Active":false})");
}

TEST(Parser, IndentedTextPutsEachMemberOnItsOwnLine) {
  ptest::OneFloat f{2.5f};
  EXPECT_EQ(Parser::Serialize(f, true), "{\n  \"F\": 2.5\n}");
}

TEST(Parser, RoundTrip) {
  Stats s;
  s.Level = -40;
  s.Speed = 0.7f;
  s.Title = "Zed \"the\" slayer\n\xD0\x96";
  s.Favourite = EItem::Boots;
  s.Scores.clear();
  s.Counts = {{EItem::Medkit, 9}};
  // Zero here and the empty text below are present values. They must not come back as empty
  // optionals, which a plain truth test on the value would cause.
  s.Best = 0;
  s.Motto = "";
  s.Last = engine::meta::LocalDateTime::Now();
  s.Active = true;
  // The compact and the indented form must read back to the same object.
  for (bool format : {false, true}) {
    auto back = Parser::Deserialize<Stats>(Parser::Serialize(s, format));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Level, s.Level);
    EXPECT_EQ(back->Speed, s.Speed);
    EXPECT_EQ(back->Title, s.Title);
    EXPECT_EQ(back->Favourite, s.Favourite);
    EXPECT_TRUE(back->Scores.empty());  // the stored empty list replaces the constructor's list
    EXPECT_EQ(back->Counts, s.Counts);
    EXPECT_EQ(back->Best, s.Best);
    EXPECT_EQ(back->Motto, s.Motto);
    EXPECT_EQ(back->Last, s.Last);
    EXPECT_TRUE(back->Active);
  }
}

TEST(Parser, MissingMembersKeepConstructorValuesAndUnknownOnesAreSkipped) {
  // Extra is unknown and itself nested, so the reader has to skip a whole subtree. The key "1" in
  // Counts stands for Medkit, whose value is 1.
  auto s = Parser::Deserialize<Stats>(R"({"Title":"Vet","Extra":{"deep":[1,2]},"Counts":{"1":4}})");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Title, "Vet");
  EXPECT_EQ(s->Level, 5);
  EXPECT_EQ(s->Speed, 1.25f);
  EXPECT_EQ(s->Scores, (std::vector<int>{1, 2, 3}));
  // Enumeration keys are read by name, and by integer text as well.
  EXPECT_EQ(s->Counts.at(EItem::Medkit), 4);
}

TEST(Parser, EmptyTextReadsAsNothing) {
  // Blank text and a literal null count as no value, not as an error, so nothing is thrown here.
  for (const char* text : {"", "   \n", "null"}) {
    EXPECT_FALSE(Parser::Deserialize<Stats>(text).has_value()) << text;
  }
}

TEST(Parser, OptionalNullReadsAsEmpty) {
  auto s = Parser::Deserialize<Stats>(R"({"Best":null,"Motto":null})");
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->Best);
  EXPECT_FALSE(s->Motto);
  // Empty text between quotes is a value, so Motto is set this time, in contrast to the null
  // above.
  s = Parser::Deserialize<Stats>(R"({"Best":3,"Motto":""})");
  EXPECT_EQ(s->Best, 3);
  EXPECT_EQ(s->Motto, std::optional<std::string>(""));
}

TEST(Parser, DateTimeKeepsTheOffset) {
  auto s = Parser::Deserialize<Stats>(R"({"Last":"2026-12-31T23:59:59.9990000-08:00"})");
  ASSERT_TRUE(s);
  // The offset is held in minutes: -08:00 is -8 * 60 = -480. It must be kept as read, not
  // converted to the local zone.
  EXPECT_EQ(s->Last.Offset.count(), -480);
  EXPECT_EQ(Parser::Serialize(*s).find("\"Last\":\"2026-12-31T23:59:59.9990000-08:00\"") != std::string::npos,
            true);
}

TEST(Parser, FloatsAreWrittenInShortestRoundTripForm) {
  // Widening 0.7f to double before printing would give 0.699999988..., so the writer has to find
  // the shortest digits for a float. Whole numbers keep their ".0", as -2.0 shows.
  struct Case {
    float value;
    const char* text;
  } cases[] = {{0.7f, "0.7"},    {1.5f, "1.5"},        {0.1f, "0.1"},
               {1e-7f, "1e-07"}, {3.4e38f, "3.4e+38"}, {-2.0f, "-2.0"}};
  for (const auto& c : cases) {
    ptest::OneFloat f{c.value};
    std::string text = Parser::Serialize(f);
    EXPECT_EQ(text, std::string("{\"F\":") + c.text + "}");
    auto back = Parser::Deserialize<ptest::OneFloat>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->F, c.value) << c.text;
  }
}

TEST(Parser, MalformedTextFailsWithTheMemberNamed) {
  // The part is a fragment that the error message must contain. For nested values it is a path,
  // such as Scores[1] for the second element or Counts["Helmet"] for a bad key. The last two texts
  // are valid JSON that does not fit the type: an array in place of an object, and a number beyond
  // the range of float.
  struct Case {
    const char* text;
    const char* part;
  } cases[] = {
      {"{\"lvl\":", "parse"},
      {"{\"lvl\":\"five\"}", "lvl"},
      {"{\"Scores\":[1,\"x\"]}", "Scores[1]"},
      {"{\"Counts\":{\"Helmet\":1}}", "Counts[\"Helmet\"]"},
      {"[1,2]", "expected an object"},
      {"{\"Speed\":1e300}", "Speed"},
  };
  for (const auto& c : cases) {
    try {
      Parser::Deserialize<Stats>(c.text);
      // Reached only when the call above returns, which would mean that the bad text was accepted.
      ADD_FAILURE() << c.text;
    } catch (const core::ParseError& e) {
      EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
    }
    // The same text goes through the variant that does not throw, which must return nothing and
    // also fill in the message.
    std::string error;
    EXPECT_FALSE(Parser::TryDeserialize<Stats>(c.text, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(Parser, DeepNestingIsRefusedNotOverflowed) {
  // Reading 100000 open brackets with one recursive call for each could exhaust the stack, so the
  // depth must be refused with an ordinary error.
  std::string deep(100000, '[');
  EXPECT_THROW(Parser::Deserialize<Stats>(deep), core::ParseError);
  // This target accepts arrays of arbitrary JSON, so the refusal cannot come from a mismatch of
  // types, only from the text itself.
  EXPECT_FALSE(Parser::TryDeserialize<std::vector<engine::meta::Json>>(deep));
}

TEST(Parser, InvalidUtf8IsReplacedOnWrite) {
  Stats s;
  // The byte FF cannot occur in valid UTF-8. The writer replaces it with U+FFFD, whose encoding is
  // the three bytes EF BF BD, instead of failing.
  s.Title = "bad\xFF";
  std::string text = Parser::Serialize(s);
  EXPECT_NE(text.find("bad\xEF\xBF\xBD"), std::string::npos);
}

}  // namespace
