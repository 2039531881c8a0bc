// Template fields read through the member descriptions: every kind of value a template holds, the
// errors a designer sees (file, component, field), and variants overriding a nested template.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/meta/ColorMeta.h"
#include "engine/meta/EnumNames.h"
#include "engine/meta/GlmMeta.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace fieldstest {

// Templates write these values by member name, such as "Run". A string outside the list is refused
// with a message that names the enum too.
enum class EGait { Walk, Run, Crawl };
DL_ENUM_NAMES(EGait, Walk, Run, Crawl)

struct Stop {
  // Accepts both a list [x, y, z] and an object with x, y and z. A list of any other length is an
  // error.
  glm::vec3 at{0.0f};
  float wait = 0;
  // Being described itself, a Stop can be the element of a described vector. Errors inside it
  // carry the whole path, such as stops[0].at.
  static void Describe(engine::meta::Members<Stop>& m) {
    m.Field("at", &Stop::at);
    m.Field("wait", &Stop::wait);
  }
};

// A component with one field of each kind a template can hold.
class Walker : public engine::Component {
 public:
  // The initial values matter to the tests: a field that is absent from the template or fails to
  // read keeps them, and the tests compare against them.
  float speed = 1;
  engine::Color tint = engine::Color::White();
  EGait gait = EGait::Walk;
  // Written in a template as a child path relative to the component's own object, such as
  // "Body/Head"; "." stands for that object itself.
  engine::ChildRef<engine::Transform> head;
  // The object at the path must also carry a Walker; finding the child alone is not enough.
  engine::ChildRef<Walker> buddy;
  std::vector<Stop> stops;
  std::vector<std::string> tags;
  int health = 10;
  // What Awake saw: references are resolved before any Awake.
  std::string headSeenOnAwake;

  // Checks before it assigns, so a refused value leaves the old health in place. The text of the
  // exception ends up in the logged field error.
  void SetHealth(int h) {
    if (h <= 0) throw std::invalid_argument("health must be above 0");
    health = h;
  }
  // Copies the name at the moment Awake runs, which lets a test prove that head was already
  // resolved then; "-" records an unresolved reference.
  void Awake() override { headSeenOnAwake = head ? head->gameObject().name() : "-"; }
  static void Describe(engine::meta::Members<Walker>& m) {
    m.Field("speed", &Walker::speed);
    m.Field("tint", &Walker::tint);
    m.Field("gait", &Walker::gait);
    m.Field("head", &Walker::head);
    m.Field("buddy", &Walker::buddy);
    m.Field("stops", &Walker::stops);
    m.Field("tags", &Walker::tags);
    // Set sends the template's value through SetHealth instead of writing the member, so the range
    // check applies to templates too.
    m.Field("health", &Walker::health).Set(&Walker::SetHealth);
  }
};

// Gives each test a running engine, a registered TestWalker and a log to inspect. Members are
// built in order before SetUp runs: world steps its first frame, then log starts capturing, and at
// the end log goes before world.
class TemplateFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterDescribedComponent<Walker>("TestWalker");
    engine::Templates::ClearCache();
  }
  // The origin stands in for a file name and is what logged errors begin with. Malformed JSON
  // makes parse throw, so text with deliberate mistakes must still be valid JSON.
  engine::GameObject* Make(const char* text, const char* origin = "Test/Walker") {
    return engine::Templates::InstantiateJson(nlohmann::json::parse(text), nullptr, origin);
  }
  enginetest::HeadlessWorld world{[](engine::Scene&) {}};
  engine::LogCapture log;
};

TEST_F(TemplateFieldsTest, EveryKindOfFieldIsReadFromTheTemplate) {
  auto* go = Make(R"({"name": "W", "components": [{"type": "TestWalker",
      "speed": 2.5, "tint": "#ff800080", "gait": "Run", "head": "Body/Head", "buddy": ".",
      "stops": [{"at": [1, 2, 3], "wait": 0.5}, {"at": {"x": 4, "y": 5, "z": 6}}],
      "tags": ["slow", "loud"], "health": 7}],
    "children": [{"name": "Body", "children": [{"name": "Head"}]}]})");
  ASSERT_NE(go, nullptr);
  auto* w = go->GetComponent<Walker>();
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->speed, 2.5f);
  // The digits are read in pairs as red, green, blue, alpha: ff is 1, 80 is 128 / 255, 00 is 0,
  // and the last 80 gives the alpha.
  EXPECT_EQ(w->tint, engine::Color(1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f));
  EXPECT_EQ(w->gait, EGait::Run);
  EXPECT_EQ(w->head.Get(), go->transform().Find("Body/Head"));
  // Only possible if the child existed and the reference was resolved before Awake ran.
  EXPECT_EQ(w->headSeenOnAwake, "Head");
  EXPECT_EQ(w->buddy.Get(), w);
  ASSERT_EQ(w->stops.size(), 2u);
  EXPECT_EQ(w->stops[0].at, glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(w->stops[0].wait, 0.5f);
  EXPECT_EQ(w->stops[1].at, glm::vec3(4, 5, 6));
  EXPECT_EQ(w->tags, (std::vector<std::string>{"slow", "loud"}));
  EXPECT_EQ(w->health, 7);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TemplateFieldsTest, ColoursAreReadInEveryWrittenFormAndRejectedOtherwise) {
  struct Case {
    const char* json;
    bool ok;
    engine::Color color;
  };
  // Pairs of hex digits are divided by 255: 33 is 51 / 255 = 0.2, 66 is 0.4 and 99 is 0.6. A short
  // form such as #fff doubles each digit. Where alpha is left out, in any of the forms, it is 1.
  // Colour names, lists of two and bare numbers are refused.
  const Case cases[] = {
      {R"("#336699")", true, {0.2f, 0.4f, 0.6f, 1.0f}},
      {R"("#fff")", true, engine::Color::White()},
      {R"([0.25, 0.5, 1])", true, {0.25f, 0.5f, 1.0f, 1.0f}},
      {R"([0.25, 0.5, 1, 0.5])", true, {0.25f, 0.5f, 1.0f, 0.5f}},
      {R"({"r": 1, "g": 0, "b": 0})", true, engine::Color::Red()},
      {R"("red")", false, {}},
      {R"([1, 0])", false, {}},
      {R"(12)", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // All cases share one origin, so each starts with a cleared template cache and an empty log;
    // the error count below must be this case's own.
    engine::Templates::ClearCache();
    log.Clear();
    // The case text is pasted in as raw JSON, which is why the string cases bring their own
    // quotes.
    std::string text = std::string(R"({"components": [{"type": "TestWalker", "tint": )") + c.json + "}]}";
    auto* go = Make(text.c_str(), "Test/Colour");
    ASSERT_NE(go, nullptr);
    auto* w = go->GetComponent<Walker>();
    if (c.ok) {
      EXPECT_EQ(w->tint, c.color);
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    } else {
      EXPECT_EQ(w->tint, engine::Color::White());  // the default stays
      EXPECT_TRUE(
          log.Contains("Test/Colour: component 'TestWalker': field 'tint':", engine::LogLevel::Error));
    }
  }
}

TEST_F(TemplateFieldsTest, AnUnknownKeyIsReportedOnceWithTheFileAndTheKey) {
  const char* text = R"({"components": [{"type": "TestWalker", "sped": 4, "speed": 3}]})";
  auto* a = Make(text, "Enemies/Walker");
  // The same text and origin a second time: the object is built again, but the complaint must not
  // be repeated.
  auto* b = Make(text, "Enemies/Walker");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(a->GetComponent<Walker>()->speed, 3);  // the rest is still read
  int reports = 0;
  // Compares whole messages and adds up the matches, since Contains could not tell one report from
  // two.
  for (const auto& e : log.Entries())
    reports += e.text == "Enemies/Walker: component 'TestWalker': field 'sped': unknown field";
  EXPECT_EQ(reports, 1);
  // Keys of the object itself are checked too.
  Make(R"({"nmae": "W"})", "Enemies/Named");
  EXPECT_TRUE(log.Contains("Enemies/Named: an object: unknown key 'nmae'", engine::LogLevel::Error));
  // A component without fields takes no keys.
  engine::Templates::RegisterComponent<enginetest::Probe>("TestProbe");
  // Probe does have a public C++ member called tag, but it has no Describe, so templates cannot
  // reach it.
  Make(R"({"components": [{"type": "TestProbe", "tag": "x"}]})", "Enemies/Probe");
  EXPECT_TRUE(log.Contains("Enemies/Probe: component 'TestProbe': field 'tag': unknown field"));
}

TEST_F(TemplateFieldsTest, AWronglyTypedValueNamesFileComponentAndFieldAndKeepsTheDefault) {
  struct Case {
    const char* fields;
    const char* message;
  };
  // Each message gives the path down to the faulty value, with the index for list elements. The
  // health text comes from the exception thrown in SetHealth. The last two cases differ:
  // "Body/Nose" does not exist, while "Body" exists but carries no Walker.
  const Case cases[] = {
      {R"("speed": "fast")", "field 'speed': expected a number, found string"},
      {R"("gait": "Sprint")", "field 'gait': \"Sprint\" is not a member of EGait"},
      {R"("stops": [{"at": [1, 2]}])", "field 'stops[0].at': expected a list of 3 numbers"},
      {R"("stops": [{"at": [1, 2, 3], "wiat": 1}])", "field 'stops[0].wiat': unknown field"},
      {R"("tags": "slow")", "field 'tags': expected a list, found string"},
      {R"("health": -3)", "field 'health': health must be above 0"},
      {R"("head": "Body/Nose")", "field 'head': no child \"Body/Nose\""},
      {R"("buddy": "Body")", "field 'buddy': child \"Body\" has no Walker"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    engine::Templates::ClearCache();
    log.Clear();
    // Body is added for the two reference cases: one path fails below it, the other finds it and
    // then misses the component.
    std::string text = std::string(R"({"components": [{"type": "TestWalker", )") + c.fields +
                       R"(}], "children": [{"name": "Body"}]})";
    auto* go = Make(text.c_str(), "Enemies/Bad");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(log.Contains(std::string("Enemies/Bad: component 'TestWalker': ") + c.message,
                             engine::LogLevel::Error));
    auto* w = go->GetComponent<Walker>();
    // Checked for every case, whichever field was wrong: these are the initial values of Walker,
    // so a failed read has left no partial result behind.
    EXPECT_FLOAT_EQ(w->speed, 1);
    EXPECT_EQ(w->gait, EGait::Walk);
    EXPECT_EQ(w->health, 10);
  }
}

// A variant's first entry of a component type is merged into the component inherited from its
// template, field by field. A further entry of the same type adds a new component.
TEST_F(TemplateFieldsTest, AVariantOverridesTheNestedTemplatesComponentInsteadOfAddingOne) {
  engine::Templates::RegisterTemplate("Test/Variants/Walker", nlohmann::json::parse(R"({
    "name": "Walker",
    "components": [{"type": "TestWalker", "speed": 2, "tint": "#00ff00", "head": "Head"}],
    "children": [{"name": "Head"}]})"));
  // Names only what changes: speed goes from 2 to 6 and gait is new, while tint and head are
  // inherited.
  engine::Templates::RegisterTemplate("Test/Variants/Runner", nlohmann::json::parse(R"({
    "template": "Test/Variants/Walker", "name": "Runner",
    "components": [{"type": "TestWalker", "speed": 6, "gait": "Run"}]})"));
  // A variant of a variant, and a second entry of the type, which adds a component.
  engine::Templates::RegisterTemplate("Test/Variants/Pack", nlohmann::json::parse(R"({
    "template": "Test/Variants/Runner",
    "components": [{"type": "TestWalker", "tint": "#0000ff"}, {"type": "TestWalker", "speed": 9}]})"));

  engine::GameObject* runner = engine::Templates::Instantiate("Test/Variants/Runner");
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(runner->name(), "Runner");
  auto walkers = runner->GetComponents<Walker>();
  ASSERT_EQ(walkers.size(), 1u);
  EXPECT_FLOAT_EQ(walkers[0]->speed, 6);                   // overridden
  EXPECT_EQ(walkers[0]->gait, EGait::Run);                 // added by the variant
  EXPECT_EQ(walkers[0]->tint, engine::Color(0, 1, 0, 1));  // kept from the template
  // The inherited path is resolved against this instance, so head points at the runner's own
  // child.
  EXPECT_EQ(walkers[0]->head.Get(), runner->transform().Find("Head"));

  engine::GameObject* pack = engine::Templates::Instantiate("Test/Variants/Pack");
  ASSERT_NE(pack, nullptr);
  walkers = pack->GetComponents<Walker>();
  ASSERT_EQ(walkers.size(), 2u);
  // The inherited component comes first. Its speed of 6 is from Runner, one level up, and its blue
  // tint from Pack replaces the green set two levels up. The second component is the entry that
  // found nothing left to merge with.
  EXPECT_FLOAT_EQ(walkers[0]->speed, 6);
  EXPECT_EQ(walkers[0]->tint, engine::Color(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(walkers[1]->speed, 9);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

  // The base template is untouched by its variants.
  engine::GameObject* walker = engine::Templates::Instantiate("Test/Variants/Walker");
  EXPECT_FLOAT_EQ(walker->GetComponent<Walker>()->speed, 2);
}

TEST_F(TemplateFieldsTest, AVariantOverridesTheTemplatesChildrenByName) {
  engine::Templates::RegisterTemplate("Test/Variants/Body", nlohmann::json::parse(R"({
    "name": "Body",
    "children": [{"name": "Head", "position": [0, 1, 0], "components": [{"type": "TestWalker", "speed": 1}],
                  "children": [{"name": "Eye", "components": [{"type": "TestWalker", "speed": 1}]}]}]})"));
  // Children are matched by name at each level: Head and the Eye inside it are merged with those
  // of Body, while Hat has no counterpart and is added.
  engine::Templates::RegisterTemplate("Test/Variants/BigHead", nlohmann::json::parse(R"({
    "template": "Test/Variants/Body",
    "children": [{"name": "Head", "position": [0, 2, 0], "components": [{"type": "TestWalker", "speed": 4}],
                  "children": [{"name": "Eye", "components": [{"type": "TestWalker", "gait": "Crawl"}]}]},
                 {"name": "Hat"}]})"));
  engine::GameObject* go = engine::Templates::Instantiate("Test/Variants/BigHead");
  ASSERT_NE(go, nullptr);
  ASSERT_EQ(go->transform().childCount(), 2);  // Head overridden, Hat added
  engine::Transform* head = go->transform().Find("Head");
  ASSERT_NE(head, nullptr);
  // The variant's position replaces the inherited one; the two are not added, which would give a y
  // of 3.
  EXPECT_EQ(head->localPosition(), glm::vec3(0, 2, 0));
  // Still one Walker: the rule of merging by type also holds for the components of a matched
  // child.
  ASSERT_EQ(head->gameObject().GetComponents<Walker>().size(), 1u);
  EXPECT_FLOAT_EQ(head->gameObject().GetComponent<Walker>()->speed, 4);
  ASSERT_EQ(head->childCount(), 1);
  auto* eye = head->Find("Eye")->gameObject().GetComponent<Walker>();
  EXPECT_EQ(eye->gait, EGait::Crawl);
  // Eye's entry in the variant sets only gait, so speed remains what the base gives.
  EXPECT_FLOAT_EQ(eye->speed, 1);
  EXPECT_NE(go->transform().Find("Hat"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TemplateFieldsTest, BuilderArgumentsAreDescribedFieldsToo) {
  // A plain struct, not a component: a builder's arguments need only a Describe, and the initial
  // values serve as defaults.
  struct Args {
    float length = 5;
    engine::Color color;
    static void Describe(engine::meta::Members<Args>& m) {
      m.Field("length", &Args::length);
      m.Field("color", &Args::color);
    }
  };
  float built = 0;
  engine::RegisterDescribedBuilder<Args>("TestRuler",
                                         [&](engine::GameObject&, const Args& a) { built = a.length; });
  // In the object form "name" selects the builder and the other keys fill Args. The string form
  // below gives the name alone, so length falls back to 5.
  Make(R"({"builder": {"name": "TestRuler", "length": 8}})", "Test/Ruler");
  EXPECT_FLOAT_EQ(built, 8);
  Make(R"({"builder": "TestRuler"})", "Test/Ruler");
  EXPECT_FLOAT_EQ(built, 5);
  // A misspelt argument makes the builder fail as a whole, whereas a component logs the key and
  // reads its other fields.
  Make(R"({"builder": {"name": "TestRuler", "lenght": 8}})", "Test/Ruler");
  EXPECT_TRUE(log.Contains("Test/Ruler: builder 'TestRuler' failed: field 'lenght': unknown field"));
}

}  // namespace fieldstest
