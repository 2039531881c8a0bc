// Bindings that create, place, parent and picture objects.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/bnd/BndObjects.h"
#include "core/jet/IntJet.h"
#include "core/jet/StringJet.h"
#include "core/jet/TransformJet.h"
#include "core/jet/Vector3Jet.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

// The target the bindings under test read from. It sits on the root object, above the control that
// carries the binding.
class Holder : public engine::Component, public core::IBndTarget {
 public:
  core::StringJet Template;
  core::Vector3Jet Place;
  core::StringJet Icon;
  core::TransformJet Slot;
  core::IntJet Value, Max;
  // Bindings look fields up by these strings, so a name changed here must also change where the
  // tests set a property name.
  static void Describe(engine::meta::Members<Holder>& m) {
    m.Field("Template", &Holder::Template);
    m.Field("Place", &Holder::Place);
    m.Field("Icon", &Holder::Icon);
    m.Field("Slot", &Holder::Slot);
    m.Field("Value", &Holder::Value);
    m.Field("Max", &Holder::Max);
  }
};

// The raw pointers refer to objects of the current world and are replaced on each Build.
struct BndObjectsTest : ::testing::Test {
  std::unique_ptr<enginetest::HeadlessWorld> world;
  Holder* holder = nullptr;
  engine::GameObject* root = nullptr;

  static void SetUpTestSuite() {
    core::RegisterBndFields<Holder>();
    // Each template holds nothing but a name, which is how the tests tell which one an object was
    // made from.
    for (const char* t : {"Filled", "Empty", "Badge", "Medal"})
      engine::Templates::RegisterTemplate(std::string("Test/Bnd/") + t, nlohmann::json{{"name", t}});
  }
  // Makes a fresh world with a root, the holder and one control carrying the binding B. `before`
  // can add objects under the root ahead of the control, and `set` fills in the binding's fields
  // before the first frame. The returned pointer is good until the next Build.
  template <class B>
  B* Build(std::function<void(B&)> set, std::function<void(engine::GameObject&)> before = {}) {
    B* binding = nullptr;
    // The old world is destroyed before the new one is constructed, so two never exist at once.
    world.reset();
    world = std::make_unique<enginetest::HeadlessWorld>([&](engine::Scene& scene) {
      root = engine::GameObject::Create("Screen", &scene);
      holder = root->AddComponent<Holder>();
      if (before) before(*root);
      auto* go = engine::GameObject::Create("Control");
      go->transform().SetParent(&root->transform());
      // The image goes on ahead of the binding, so it is already there for a binding that draws
      // into it.
      if (!go->GetComponent<engine::Image>()) go->AddComponent<engine::Image>();
      binding = go->AddComponent<B>();
      set(*binding);
    });
    world->Frames(1);
    return binding;
  }
  // Keeps the order of the objects, so a comparison checks the sequence as well as the counts.
  static std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
    std::vector<std::string> out;
    for (auto* o : objects) out.push_back(o->name());
    return out;
  }
};

TEST_F(BndObjectsTest, AChildIsMadeFromTheTemplateAndReplacedByTheNextOne) {
  auto* b = Build<core::BndInstantiateChild>([](auto& c) { c._propName = "Template"; });
  // Moved off the origin so that the position check below can tell a child placed at its parent
  // from one left at zero.
  b->transform().SetPosition({3, 0, 1});
  EXPECT_EQ(b->Child(), nullptr);  // no path, no child
  holder->Template.Set("Test/Bnd/Badge");
  // No frame runs between the change and this check: the child has to appear as soon as the value
  // is set.
  ASSERT_NE(b->Child(), nullptr);
  EXPECT_EQ(b->Child()->name(), "Badge");
  EXPECT_EQ(b->Child()->transform().parent(), &b->transform());
  EXPECT_EQ(b->Child()->transform().position(), glm::vec3(3, 0, 1));
  engine::GameObject* first = b->Child();
  holder->Template.Set("Test/Bnd/Medal");
  // The child count is checked a frame later, so the old child need not be gone at the moment of
  // the change.
  world->Frames(1);
  EXPECT_EQ(b->Child()->name(), "Medal");
  // Compares addresses only; `first` may already be destroyed and must not be dereferenced.
  EXPECT_NE(b->Child(), first);
  EXPECT_EQ(b->transform().childCount(), 1);
  holder->Template.Set("");
  world->Frames(1);
  EXPECT_EQ(b->Child(), nullptr);
  EXPECT_EQ(b->transform().childCount(), 0);
}

TEST_F(BndObjectsTest, PositionAndParentFollowTheirValues) {
  auto* p = Build<core::BndPosition>([](auto& c) { c._propName = "Place"; });
  holder->Place.Set({1, 2, 3});
  EXPECT_EQ(p->transform().position(), glm::vec3(1, 2, 3));

  engine::GameObject* slot = nullptr;
  // This second Build destroys the first world, so `p` is dead from here on, while `holder` and
  // `root` point into the new one.
  auto* t = Build<core::BndToParent>(
      [](auto& c) {
        c._propName = "Slot";
        c.PositionAsParent = true;
      },
      [&](engine::GameObject& r) {
        // Made in `before`, so the slot exists before the control does. Its offset of 5 shows
        // whether the control takes the new parent's position.
        slot = engine::GameObject::Create("Slot");
        slot->transform().SetParent(&r.transform());
        slot->transform().SetPosition({5, 0, 0});
      });
  EXPECT_EQ(t->transform().parent(), &root->transform());  // empty value: stays
  holder->Slot.Set(engine::Handle<engine::Transform>(&slot->transform()));
  EXPECT_EQ(t->transform().parent(), &slot->transform());
  EXPECT_EQ(t->transform().position(), glm::vec3(5, 0, 0));
}

TEST_F(BndObjectsTest, AnAtlasSpriteByNameHidesWithNoNameAndComesBackWithItsAlpha) {
  auto* b = Build<core::BndSpriteAtlas>([](auto& c) {
    c._propName = "Icon";
    c._atlas = "Sprites/Items";
  });
  auto* image = b->gameObject().GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);  // no name yet
  // This name and GasMask below must exist in the atlas, or the visible cases fail.
  holder->Icon.Set("Revolver");
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  // Changed while the sprite is showing, so this is the alpha that has to come back later. Two
  // hidden states follow in a row; a binding that saved the alpha again on the second would save 0
  // and fail the last check.
  image->color.a = 0.7f;
  holder->Icon.Set("");
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
  holder->Icon.Set("NoSuchItem");  // a name the atlas lacks stays hidden
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
  holder->Icon.Set("GasMask");
  EXPECT_FLOAT_EQ(image->color.a, 0.7f);
}

TEST_F(BndObjectsTest, AChunkBarRebuildsOnceANextFrameWithFilledThenEmptyChunks) {
  auto* bar = Build<core::BndChunkBar>([](auto& c) {
    c._propValue = "Value";
    c._propMax = "Max";
    c._filledChunk = "Test/Bnd/Filled";
    c._emptyChunk = "Test/Bnd/Empty";
  });
  // Lets any rebuild left over from the start finish before the baseline is read.
  world->Frames(1);
  const int before = bar->Rebuilds();
  holder->Value.Set(3);
  holder->Max.Set(5);  // both in one frame
  EXPECT_TRUE(bar->Dirty());
  // Two frames leave room for a second rebuild, which the exact count would catch.
  world->Frames(2);
  EXPECT_EQ(bar->Rebuilds(), before + 1);
  EXPECT_EQ(Names(bar->Chunks()), (std::vector<std::string>{"Filled", "Filled", "Filled", "Empty", "Empty"}));
  holder->Value.Set(9);  // more than the max: all filled
  world->Frames(2);
  // A value of 9 with a max of 5 gives five filled chunks and no empty ones.
  EXPECT_EQ(Names(bar->Chunks()), (std::vector<std::string>(5, "Filled")));
  // Chunks of the earlier rebuild must be gone too, or the count would exceed 5.
  EXPECT_EQ(bar->transform().childCount(), 5);
}

}  // namespace
