/*
 * Exercises the descriptors that turn C++ structs into JSON and back. The types in mt list their
 * members in a static Describe; TypeOf gives the resulting descriptor, and the conversions, the
 * text writer and MissingMembers work from it. Record gathers many kinds of member, Odd holds edge
 * values and Twice a name clash. Further tests cover enum names, error paths, ISO times and glm
 * vectors.
 */
#include "engine/meta/Members.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/meta/Json.h"

namespace mt {

// The jump to 5 makes Blue's value differ from its place in the name list, so mixing up the two
// would show.
enum class EColor { Red = 0, Green = 1, Blue = 5 };
DL_ENUM_NAMES(EColor, Red, Green, Blue)

enum class ERaw : std::uint8_t { A = 0, B = 200 };

// A value type with its own JSON hooks, like the protected numbers of the preferences.
struct Secret {
  int plain = 0;
};
// Writes ten times the value, so a test can tell that this hook ran and not a plain conversion: 12
// is stored as 120.
void MetaToJson(engine::meta::Json& out, const Secret& v) { out = v.plain * 10; }
// Throws a plain runtime_error on a wrong type; ErrorsNameTheMember expects it to reach the caller
// as a JsonError with the path "h".
void MetaFromJson(const engine::meta::Json& in, Secret& v) {
  if (!in.is_number_integer()) throw std::runtime_error("Secret needs an integer");
  v.plain = in.get<int>() / 10;
}

struct Base {
  int Version = 1;
  static void Describe(engine::meta::Members<Base>& m) { m.Field("Version", &Base::Version).Stored("v"); }
};

struct Inner {
  std::string Label = "none";
  float Scale = 1.5f;
  static void Describe(engine::meta::Members<Inner>& m) {
    m.Field("Label", &Inner::Label);
    m.Field("Scale", &Inner::Scale);
  }
};

struct Record : Base {
  bool Flag = true;
  std::int8_t Small = -3;
  // This is 2^64 - 1, which neither a signed 64-bit integer nor a double can hold exactly.
  std::uint64_t Big = 18446744073709551615ull;
  double Ratio = 0.25;
  EColor Color = EColor::Green;
  ERaw Raw = ERaw::B;
  // Note starts empty and Maybe starts filled. The round trip swaps both, so a reader that left
  // the defaults alone would be caught.
  std::optional<std::string> Note;
  std::optional<int> Maybe = 4;
  std::vector<Inner> Items;
  std::map<EColor, int> ByColor;
  std::unordered_map<int, std::string> ById;
  std::map<std::string, std::vector<int>> Named;
  engine::meta::LocalDateTime When;
  Secret Hidden;
  int Transient = 9;
  Inner One;
  static void Describe(engine::meta::Members<Record>& m) {
    // Puts the members of the base ahead of Record's own, so Version is at index 0 and Flag at
    // index 1.
    m.Base<Base>();
    m.Field("Flag", &Record::Flag);
    m.Field("Small", &Record::Small);
    m.Field("Big", &Record::Big);
    m.Field("Ratio", &Record::Ratio);
    m.Field("Color", &Record::Color);
    m.Field("Raw", &Record::Raw);
    m.Field("Note", &Record::Note);
    m.Field("Maybe", &Record::Maybe);
    m.Field("Items", &Record::Items);
    m.Field("ByColor", &Record::ByColor);
    m.Field("ById", &Record::ById);
    m.Field("Named", &Record::Named);
    m.Field("When", &Record::When);
    m.Field("Hidden", &Record::Hidden).Stored("h");
    m.Field("Transient", &Record::Transient).JsonIgnore();
    m.Field("One", &Record::One);
  }
};

// A raw JSON member, floats at their edges, and two members stored under one name.
struct Odd {
  engine::meta::Json Raw = engine::meta::Json::parse(R"({"a":[1,{"b":null}],"c":"x\ny","d":{}})");
  engine::meta::Json EmptyRaw = engine::meta::Json::array();
  float F = 0.1f;
  // Includes negative zero, the largest float and 1e-45f, which rounds to the smallest denormal.
  std::vector<float> Edges{1.0f, -0.0f, 1e-7f, 3.4028235e38f, 1e-45f, 123456.79f};
  std::vector<std::vector<int>> Nested{{}, {1}, {2, 3}};
  std::map<std::string, Inner> Empty;
  static void Describe(engine::meta::Members<Odd>& m) {
    m.Field("Raw", &Odd::Raw);
    m.Field("EmptyRaw", &Odd::EmptyRaw);
    m.Field("F", &Odd::F);
    m.Field("Edges", &Odd::Edges);
    m.Field("Nested", &Odd::Nested);
    m.Field("Empty", &Odd::Empty);
  }
};
struct Twice {
  int A = 1, B = 2, C = 3;
  static void Describe(engine::meta::Members<Twice>& m) {
    // A and C share the key "x" with B between them. A JSON object holds one entry per key, so a
    // writer that goes straight to text must settle the clash in the same way.
    m.Field("A", &Twice::A).Stored("x");
    m.Field("B", &Twice::B);
    m.Field("C", &Twice::C).Stored("x");
  }
};

}  // namespace mt

namespace {

using engine::meta::Json;
using engine::meta::TypeOf;
using mt::EColor;

TEST(EnumNames, NameAndParse) {
  EXPECT_EQ(engine::meta::EnumName(EColor::Blue), "Blue");
  // No member of EColor has the value 3, so the number itself is the name. ERaw has no name list
  // and gives its number too.
  EXPECT_EQ(engine::meta::EnumName(static_cast<EColor>(3)), "3");
  EXPECT_EQ(engine::meta::EnumName(mt::ERaw::B), "200");
  EXPECT_EQ(engine::meta::EnumParse<EColor>("Green"), EColor::Green);
  EXPECT_FALSE(engine::meta::EnumParse<EColor>("green").has_value());
  EXPECT_EQ(engine::meta::EnumValues<EColor>().size(), 3u);
}

TEST(Members, DescriptorListsMembersInOrderWithBaseFirst) {
  const auto& t = TypeOf<mt::Record>();
  ASSERT_EQ(t.kind, engine::meta::Kind::Object);
  EXPECT_EQ(t.Name(), "Record");
  ASSERT_GE(t.Members().size(), 3u);
  EXPECT_EQ(t.Members()[0].Name, "Version");
  EXPECT_EQ(t.Members()[0].JsonName(), "v");
  EXPECT_EQ(t.Members()[1].Name, "Flag");
  // The lookup goes by the stored name: "h" finds the member whose C++ name is Hidden.
  const auto* hidden = t.FindMember("h");
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->Name, "Hidden");
  EXPECT_EQ(t.FindMember("Nope"), nullptr);
  EXPECT_EQ(TypeOf<std::vector<int>>().Name(), "List<Int32>");
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((TypeOf<std::map<std::string, float>>().Name()), "Dictionary<String,Single>");

  // Type-erased reads and writes through the member list.
  mt::Record r;
  r.Version = 3;
  Json j;
  // The object is passed as an untyped pointer, so it must point to the type the descriptor
  // belongs to: a Record, even for the inherited Version.
  t.Members()[0].ToJson(&r, j);
  EXPECT_EQ(j, 3);
  t.FindMember("Color")->FromJson(&r, Json(5));
  EXPECT_EQ(r.Color, EColor::Blue);
  t.FindMember("Color")->FromJson(&r, Json("Green"));  // hand-written data may name the member
  EXPECT_EQ(r.Color, EColor::Green);
  EXPECT_THROW(t.FindMember("Color")->FromJson(&r, Json("Teal")), engine::meta::JsonError);
}

TEST(Json, RoundTripKeepsEveryKindOfMember) {
  // The values set here differ from the members' defaults, so a member that the writer or reader
  // skips shows up below.
  mt::Record r;
  r.Version = 7;
  r.Flag = false;
  r.Small = -128;
  r.Color = EColor::Blue;
  r.Note = "";
  r.Maybe.reset();
  r.Items = {{"a", 0.7f}, {"b", 2.0f}};
  r.ByColor = {{EColor::Red, 1}, {EColor::Blue, 3}};
  r.ById = {{-4, "x"}};
  r.Named = {{"k", {1, 2}}};
  r.When = *engine::meta::LocalDateTime::ParseIso("2026-03-01T08:05:09.1234567+03:30");
  r.Hidden.plain = 12;
  r.Transient = 100;

  Json j;
  engine::meta::ToJson(r, j);
  EXPECT_EQ(j["v"], 7);
  EXPECT_EQ(j["Color"], 5);
  EXPECT_EQ(j["Raw"], 200);
  // An empty string and an absent value must stay apart: Note is "" and Maybe is null.
  EXPECT_TRUE(j["Note"].is_string());
  EXPECT_TRUE(j["Maybe"].is_null());
  // An enum is stored as its number when it is a value, but by its name when it is a map key.
  EXPECT_EQ(j["ByColor"]["Blue"], 3);
  EXPECT_EQ(j["ById"]["-4"], "x");
  EXPECT_EQ(j["When"], "2026-03-01T08:05:09.1234567+03:30");
  EXPECT_EQ(j["h"], 120);
  EXPECT_FALSE(j.contains("Transient"));
  // Widened to double, 0.7f would print as 0.699999988079071; the document must hold the short
  // form.
  EXPECT_EQ(j["Items"][0]["Scale"].dump(), "0.7");

  mt::Record back;
  // The 1 differs from both the default 9 and the 100 in r, so finding it afterwards proves that
  // FromJson left the member alone.
  back.Transient = 1;
  engine::meta::FromJson(j, back);
  EXPECT_EQ(back.Version, 7);
  EXPECT_FALSE(back.Flag);
  EXPECT_EQ(back.Small, -128);
  EXPECT_EQ(back.Big, r.Big);
  EXPECT_EQ(back.Color, EColor::Blue);
  EXPECT_EQ(back.Raw, mt::ERaw::B);
  EXPECT_EQ(back.Note, std::optional<std::string>(""));
  EXPECT_FALSE(back.Maybe.has_value());
  ASSERT_EQ(back.Items.size(), 2u);
  EXPECT_EQ(back.Items[0].Scale, 0.7f);
  EXPECT_EQ(back.ByColor, r.ByColor);
  EXPECT_EQ(back.ById, r.ById);
  EXPECT_EQ(back.Named, r.Named);
  EXPECT_EQ(back.When, r.When);
  EXPECT_EQ(back.Hidden.plain, 12);
  EXPECT_EQ(back.Transient, 1);
}

// The text writer gives exactly the text of the document it does without, for every kind of member.
TEST(Json, TextWriterMatchesTheDocumentDump) {
  mt::Record full;
  // The text ends in a broken UTF-8 sequence. A strict dump would throw on it, which is why the
  // comparison below dumps with the replace handler.
  full.Note = "quote \" backslash \\ tab \t bell \x07 del \x7f cyrillic \xd0\x96 broken \xc3(";
  full.Maybe.reset();
  // JSON has no form for NaN, and the library dumps it as null, so the text writer has to do the
  // same.
  full.Ratio = std::numeric_limits<double>::quiet_NaN();
  full.Items = {{"a", 0.3f}, {"", std::numeric_limits<float>::infinity()}};
  // The value 3 has no name, which tests an unnamed enum as a map key.
  full.ByColor = {{EColor::Red, 1}, {static_cast<EColor>(3), 2}};
  full.ById = {{7, "seven"}};
  full.Named = {{"none", {}}, {"some", {1, -2}}};
  full.Hidden.plain = 4;
  // Compares two routes to the same text: through a document that is then dumped, and straight
  // from the value. The value is untyped and must match type. An indent of -1 gives the compact
  // form on one line.
  auto check = [](const engine::meta::TypeInfo& type, const void* value, const char* what) {
    for (int indent : {-1, 2, 4}) {
      SCOPED_TRACE(std::string(what) + ", indent " + std::to_string(indent));
      Json doc;
      engine::meta::ToJson(type, value, doc);
      EXPECT_EQ(engine::meta::ToJsonText(type, value, indent),
                doc.dump(indent, ' ', false, Json::error_handler_t::replace));
    }
  };
  const mt::Record plain;
  const mt::Odd odd;
  const mt::Twice twice;
  check(TypeOf<mt::Record>(), &plain, "defaults");
  check(TypeOf<mt::Record>(), &full, "filled");
  check(TypeOf<mt::Odd>(), &odd, "raw JSON and float edges");
  check(TypeOf<mt::Twice>(), &twice, "two members under one name");
  const std::vector<mt::Record> list{plain, full};
  check(TypeOf<std::vector<mt::Record>>(), &list, "a list of records");
  const std::optional<int> none;
  check(TypeOf<std::optional<int>>(), &none, "an empty optional at the top");
}

TEST(Json, ErrorsNameTheMember) {
  mt::Record r;
  struct Case {
    const char* json;
    const char* path;
  } cases[] = {
      {R"({"Items":[{"Label":"a"},{"Scale":"big"}]})", "Items[1].Scale"},
      {R"({"Small":300})", "Small"},
      {R"({"ByColor":{"Purple":1}})", "ByColor[\"Purple\"]"},
      {R"({"When":"yesterday"})", "When"},
      {R"({"h":"x"})", "h"},
      {R"({"One":[1]})", "One"},
  };
  // A path names the list, the index from zero and the member, and puts a map key in quoted
  // brackets. It uses the stored name, so Hidden appears as "h". The number 300 fails because
  // Small is an int8_t, which ends at 127.
  for (const auto& c : cases) {
    try {
      engine::meta::FromJson(Json::parse(c.json), r);
      ADD_FAILURE() << c.json;
    } catch (const engine::meta::JsonError& e) {
      EXPECT_EQ(e.Path(), c.path) << c.json;
    }
  }
}

TEST(Json, FloatsLoadBackAtTheEdgesOfTheirRange) {
  // The largest float's shortest text parses to a double just above FLT_MAX: it must load again.
  // Only a number that rounds past the largest float is refused.
  struct Case {
    // The limit lies halfway between the largest float, about 3.40282347e38, and the next step
    // above it, at about 3.402823568e38. So 3.40282356e38 still rounds down, while 3.4028236e38
    // does not.
    std::string text;
    bool loads;
    float expected;
  } cases[] = {
      {engine::meta::ShortestText(std::numeric_limits<float>::max()), true,
       std::numeric_limits<float>::max()},
      {engine::meta::ShortestText(-std::numeric_limits<float>::max()), true,
       -std::numeric_limits<float>::max()},
      {engine::meta::ShortestText(std::numeric_limits<float>::denorm_min()), true,
       std::numeric_limits<float>::denorm_min()},
      {"3.40282356e38", true, std::numeric_limits<float>::max()},  // still rounds down
      {"3.4028236e38", false, 0},                                  // rounds to infinity
      {"-1e39", false, 0},
      {"1e300", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    mt::Inner back;
    // The text goes in without quotes, so that it is parsed as a number and not as a string.
    const auto json = Json::parse(R"({"Label":"x","Scale":)" + c.text + "}");
    if (!c.loads) {
      EXPECT_THROW(engine::meta::FromJson(json, back), engine::meta::JsonError);
      continue;
    }
    engine::meta::FromJson(json, back);
    EXPECT_EQ(back.Scale, c.expected);
  }
}

TEST(Json, MissingMembersListsAbsentFields) {
  auto missing = engine::meta::MissingMembers(TypeOf<mt::Inner>(), Json::parse(R"({"Label":"x"})"));
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0], "Scale");
  auto nested =
      engine::meta::MissingMembers(TypeOf<std::vector<mt::Inner>>(), Json::parse(R"([{"Scale":1}])"));
  ASSERT_EQ(nested.size(), 1u);
  EXPECT_EQ(nested[0], "[0].Label");
}

TEST(LocalDateTime, IsoForms) {
  using engine::meta::LocalDateTime;
  auto a = LocalDateTime::ParseIso("2024-02-29T23:59:59.5-05:00");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->ToIso(), "2024-02-29T23:59:59.5000000-05:00");
  EXPECT_EQ(a->Offset.count(), -300);
  auto z = LocalDateTime::ParseIso("2024-03-01T04:59:59.5Z");
  ASSERT_TRUE(z);
  // 23:59:59.5 at five hours behind UTC is 04:59:59.5 on the next day, which is 1 March because 29
  // February ends the month.
  EXPECT_EQ(z->Utc, a->Utc);
  for (const char* bad :
       {"", "2024-02-30T00:00:00", "2024-01-01T00:00:00.", "2024-01-01T00:00:00+5", "2024-01-01"}) {
    EXPECT_FALSE(LocalDateTime::ParseIso(bad)) << bad;
  }
  auto now = LocalDateTime::Now();
  // This holds only if Now() carries no more than the seven fractional digits that ToIso writes.
  EXPECT_EQ(LocalDateTime::ParseIso(now.ToIso()), now);
}

}  // namespace

#include "engine/meta/GlmMeta.h"

namespace {

TEST(GlmMeta, VectorsAreObjectsWithComponentNames) {
  glm::vec3 v{1.5f, -2.0f, 0.7f};
  engine::meta::Json j;
  engine::meta::ToJson(v, j);
  EXPECT_EQ(j.dump(), R"({"x":1.5,"y":-2.0,"z":0.7})");
  glm::vec3 back{};
  engine::meta::FromJson(j, back);
  EXPECT_EQ(back, v);
  // A result of 0 means that the name starts with "vec"; the rest of it is left open.
  EXPECT_EQ(engine::meta::TypeOf<glm::vec3>().Name().find("vec"), 0u);
}

}  // namespace
