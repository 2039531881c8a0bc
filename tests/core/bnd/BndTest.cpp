// Binding components: paths through the member descriptions, redraws on change, write-back controls.
#include <gtest/gtest.h>

#include "core/bnd/BndComponents.h"
#include "core/jet/BoolJet.h"
#include "core/jet/FloatJet.h"
#include "core/jet/IntJet.h"
#include "core/jet/StringJet.h"
#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

// A model held inside the screen, reached with the dotted path Model.Name.
class PlayerModel : public core::IBndModel {
 public:
  core::StringJet Name;
  static void Describe(engine::meta::Members<PlayerModel>& m) { m.Field("Name", &PlayerModel::Name); }
};

// The target of the bindings, with one reactive field per kind of value the tests need. The fields
// start at their defaults, which the first checks in several tests rely on.
class Screen : public engine::Component, public core::IBndTarget {
 public:
  core::FloatJet Health;
  core::BoolJet Shown;
  core::IntJet Mode;
  core::IntJet Kills;
  core::StringJet Title;
  core::ModelJet<PlayerModel> Model;
  // Described like the others but a plain int, so that a path can find the field and still fail to
  // bind to it.
  int notPublished = 0;
  static void Describe(engine::meta::Members<Screen>& m) {
    m.Field("Health", &Screen::Health);
    m.Field("Shown", &Screen::Shown);
    m.Field("Mode", &Screen::Mode);
    m.Field("Kills", &Screen::Kills);
    m.Field("Title", &Screen::Title);
    m.Field("Model", &Screen::Model);
    m.Field("notPublished", &Screen::notPublished);
  }
};

// Holds one world per test, with the screen on the root and the controls as its children.
struct BndFixture : ::testing::Test {
  std::unique_ptr<enginetest::HeadlessWorld> world;
  Screen* screen = nullptr;
  engine::GameObject* holder = nullptr;

  // Runs before each test, so both registrations are repeated and have to tolerate that.
  void SetUp() override { core::RegisterBndFields<Screen>(), core::RegisterBndFields<PlayerModel>(); }
  // Builds the target and lets `add` put controls under it; the first frames start the bindings.
  void Build(std::function<void(engine::GameObject&)> add) {
    world = std::make_unique<enginetest::HeadlessWorld>([&, add](engine::Scene& scene) {
      holder = engine::GameObject::Create("Screen", &scene);
      screen = holder->AddComponent<Screen>();
      // Runs after the screen component is in place, so a control created here already has its
      // target above it.
      add(*holder);
    });
    world->Frames(1);
  }
  // Makes a named child with one component C and returns the object, so that a test can add the
  // binding next to the control it drives.
  template <class C>
  static engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent.transform());
    go->AddComponent<C>();
    return *go;
  }
};

// Covers a single value, several values in one format and a path through a model. The texts are
// compared straight after each change, without running a frame.
TEST_F(BndFixture, TextsFollowTheirValuesAndFormats) {
  engine::Text *health = nullptr, *multi = nullptr, *model = nullptr;
  Build([&](engine::GameObject& root) {
    auto& a = Child<engine::Text>(root, "Health");
    health = a.GetComponent<engine::Text>();
    auto* b = a.AddComponent<core::BndText>();
    b->_propName = "Health";
    b->Format = "HP {0}%";
    auto& m = Child<engine::Text>(root, "Multi");
    multi = m.GetComponent<engine::Text>();
    auto* bm = m.AddComponent<core::BndTextMulti>();
    bm->_propNames = {"Kills", "Title"};
    // The numbers index the list of names: {0} is Kills and {1} is Title, so 7 and "Kills" give
    // "Kills: 7".
    bm->Format = "{1}: {0}";
    auto& n = Child<engine::Text>(root, "Name");
    model = n.GetComponent<engine::Text>();
    n.AddComponent<core::BndText>()->_propName = "Model.Name";
  });
  EXPECT_EQ(health->text, "HP 0%");
  EXPECT_EQ(model->text, "");  // empty holder: the kind's default, no error
  screen->Health.Set(42.5f);
  EXPECT_EQ(health->text, "HP 42.5%");
  screen->Kills.Set(7);
  screen->Title.Set("Kills");
  EXPECT_EQ(multi->text, "Kills: 7");
  auto p = std::make_shared<PlayerModel>();
  p->Name.Set("Ann");
  screen->Model.Set(p);  // replacing the model re-binds
  EXPECT_EQ(model->text, "Ann");
  // A change inside the new model must reach the text as well, which shows that the binding
  // follows the model's field and not just the holder.
  p->Name.Set("Bo");
  EXPECT_EQ(model->text, "Bo");
}

// Each control uses a different test for being visible: a flag, a number equal to a point and a
// string equal to a sample.
TEST_F(BndFixture, VisibilityCollapsesTheObjectAndMarksItsName) {
  engine::GameObject *flag = nullptr, *three = nullptr, *title = nullptr;
  Build([&](engine::GameObject& root) {
    flag = &Child<engine::Image>(root, "Flag");
    flag->AddComponent<core::BndVisibilityBoolean>()->_propName = "Shown";
    three = &Child<engine::Image>(root, "Three");
    auto* n = three->AddComponent<core::BndVisibilityNumeric>();
    n->PropName = "Health";
    n->_point = 3;
    title = &Child<engine::Image>(root, "Title");
    auto* s = title->AddComponent<core::BndVisibilityString>();
    s->_propName = "Title";
    s->_sample = "Go";
  });
  EXPECT_EQ(flag->name(), "Flag [hide]");
  EXPECT_EQ(flag->transform().localScale().x, 0.0f);
  // Hiding works through the scale and the name; the object itself stays active.
  EXPECT_TRUE(flag->activeSelf());
  screen->Shown.Set(true);
  EXPECT_EQ(flag->name(), "Flag");
  EXPECT_EQ(flag->transform().localScale().x, 1.0f);
  struct Case {
    float value;
    bool visible;
  };
  // The numeric match has a tolerance: values 0.00005 away from 3 count as equal, and one 0.001
  // away does not. The last case checks that the object comes back after being hidden.
  for (const Case& c : {Case{2.99995f, true}, Case{3.00005f, true}, Case{3.001f, false}, Case{3.0f, true}}) {
    screen->Health.Set(c.value);
    EXPECT_EQ(three->transform().localScale().x, c.visible ? 1.0f : 0.0f) << c.value;
  }
  screen->Title.Set("go");  // exact and case-sensitive
  EXPECT_EQ(title->name(), "Title [hide]");
  screen->Title.Set("Go");
  EXPECT_EQ(title->name(), "Title");
}

// Fill and alpha are bound to the same Health value to show their different scales; the toggle
// follows Kills.
TEST_F(BndFixture, FillAlphaAndInteractable) {
  engine::Image *fill = nullptr, *alpha = nullptr;
  engine::Toggle* button = nullptr;
  Build([&](engine::GameObject& root) {
    auto& f = Child<engine::Image>(root, "Fill");
    fill = f.GetComponent<engine::Image>();
    f.AddComponent<core::BndImageFill>()->_propName = "Health";
    auto& a = Child<engine::Image>(root, "Alpha");
    alpha = a.GetComponent<engine::Image>();
    a.AddComponent<core::BndAlphaComponent>()->_propName = "Health";
    auto& b = Child<engine::Toggle>(root, "Button");
    button = b.GetComponent<engine::Toggle>();
    auto* i = b.AddComponent<core::BndInteractableNumeric>();
    i->_propName = "Kills";
    i->_point = 2;
    // With a point of 2, a value of 2 enables the control and 1 disables it again.
    i->_typeBinding = core::TypeBinding::GreaterOrEqual;
  });
  EXPECT_FALSE(button->interactable);  // disabled until a value enables it
  screen->Health.Set(0.25f);
  // The fill reads the value as a percentage, so 0.25 becomes 0.0025, while the alpha takes 0.25
  // as it is.
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.0025f);
  EXPECT_FLOAT_EQ(alpha->color.a, 0.25f);
  screen->Health.Set(50.0f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
  screen->Kills.Set(2);
  EXPECT_TRUE(button->interactable);
  screen->Kills.Set(1);
  EXPECT_FALSE(button->interactable);
}

// Checks both directions of the slider binding and counts events on three sides: the control, the
// binding and the value. The counts show that neither direction echoes back through the other.
TEST_F(BndFixture, SliderUserMoveNotifiesOnceAndValuePushBackIsSilent) {
  engine::Slider* slider = nullptr;
  core::BndSlider* bnd = nullptr;
  Build([&](engine::GameObject& root) {
    auto& s = Child<engine::Slider>(root, "Slider");
    slider = s.GetComponent<engine::Slider>();
    // Widens the range so that the 30 and 70 used below both fit in it.
    slider->maxValue = 100;
    bnd = s.AddComponent<core::BndSlider>();
    bnd->_valuePropName = "Health";
  });
  int sliderEvents = 0, userEvents = 0, valueChanges = 0;
  slider->onValueChanged.AddListener([&](float) { ++sliderEvents; });
  // The results of both Subscribe calls are kept in locals for the whole test, though neither is
  // read again.
  auto user = bnd->_onSliderChanged.Subscribe([&](float) { ++userEvents; });
  auto value = screen->Health.OnValueChanged.Subscribe([&](float) { ++valueChanges; });
  screen->Health.Set(30.0f);  // pushed into the control without its event
  EXPECT_FLOAT_EQ(slider->value(), 30.0f);
  EXPECT_EQ(sliderEvents, 0);
  EXPECT_EQ(userEvents, 0);
  slider->SetValue(70.0f);  // the user's move
  EXPECT_FLOAT_EQ(screen->Health.Get(), 70.0f);
  EXPECT_EQ(sliderEvents, 1);
  EXPECT_EQ(userEvents, 1);
  // One change from setting 30 and one from the move to 70. A write-back caused by the first push,
  // or an echo of the move, would raise the count.
  EXPECT_EQ(valueChanges, 2);
}

// Three toggles share one number, each standing for its own match value, and a fourth is bound to
// a flag with inversion.
TEST_F(BndFixture, TogglesAsRadioGroupAndOnce) {
  std::vector<engine::Toggle*> radios;
  engine::Toggle* once = nullptr;
  Build([&](engine::GameObject& root) {
    for (int i = 0; i < 3; ++i) {
      auto& t = Child<engine::Toggle>(root, "Radio" + std::to_string(i));
      // Pushed in order of i, so the index in `radios` equals the match value.
      radios.push_back(t.GetComponent<engine::Toggle>());
      auto* b = t.AddComponent<core::BndToggleGroup>();
      b->_propInt = "Mode";
      b->_matchValue = i;
    }
    auto& o = Child<engine::Toggle>(root, "Once");
    once = o.GetComponent<engine::Toggle>();
    auto* b = o.AddComponent<core::BndToggleOnce>();
    b->_propBool = "Shown";
    b->_invert = true;
  });
  // Reads the toggles afresh on each call, so the same lambda serves before and after a change.
  auto state = [&] { return std::vector<bool>{radios[0]->isOn(), radios[1]->isOn(), radios[2]->isOn()}; };
  // Mode starts at 0, which is the first toggle's match value.
  EXPECT_EQ(state(), (std::vector<bool>{true, false, false}));
  radios[2]->SetIsOn(true);  // the user picks the third
  EXPECT_EQ(screen->Mode.Get(), 2);
  EXPECT_EQ(state(), (std::vector<bool>{false, false, true}));
  radios[2]->SetIsOn(false);  // turning it off by hand does not clear the choice
  // Mode is still 2, so the third toggle has to show as on again.
  EXPECT_EQ(state(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(once->isOn());  // false, inverted
  // Switching the inverted toggle off writes true to Shown; setting Shown back to false then
  // switches it on.
  once->SetIsOn(false);
  EXPECT_TRUE(screen->Shown.Get());
  screen->Shown.Set(false);
  EXPECT_TRUE(once->isOn());
}

// Gives three bindings a path that fails in a different way each: a name that does not exist, a
// field that is not reactive and a reactive value of the wrong kind.
TEST_F(BndFixture, BadPathsAreReportedOnceAndLeaveTheControl) {
  // Created before Build, because the bindings start, and may report, during the frame that Build
  // runs.
  engine::LogCapture log;
  engine::Text* text = nullptr;
  Build([&](engine::GameObject& root) {
    auto& a = Child<engine::Text>(root, "Missing");
    text = a.GetComponent<engine::Text>();
    // A recognisable text, so the check below can tell an untouched control from one that was
    // cleared.
    text->text = "as made";
    a.AddComponent<core::BndText>()->_propName = "Nothing";
    Child<engine::Text>(root, "Plain").AddComponent<core::BndText>()->_propName = "notPublished";
    Child<engine::Text>(root, "Kind").AddComponent<core::BndToggleOnce>()->_propBool = "Kills";
  });
  // Further frames give the bindings a chance to report again; the exact count of 3 then proves
  // one error per binding.
  world->Frames(2);
  EXPECT_EQ(text->text, "as made");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
  // The whole message is matched, including the object's path from the root, so a change to its
  // wording or layout has to be made here too.
  EXPECT_TRUE(
      log.Contains("Error bind!\nGameObject: Screen/Missing\nBndComponent: BndText\nProperty path: "
                   "Nothing\nTargetContext: Screen\n-------------\nno field Nothing in Screen"));
  EXPECT_TRUE(log.Contains("notPublished of Screen is not a reactive value"));
  EXPECT_TRUE(log.Contains("the value is of another kind"));
}

}  // namespace
