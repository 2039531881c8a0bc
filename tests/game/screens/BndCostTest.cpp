// A price binding: the amount in its text, the coin or gem picture on its image.
#include <gtest/gtest.h>

#include "core/bnd/BndTarget.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CostJet.h"
#include "game/screens/BndCost.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

// The object that the binding reads from. The name given in Describe is the one a binding uses to
// find the field.
class Shop : public engine::Component, public core::IBndTarget {
 public:
  game::CostJet Price;
  static void Describe(engine::meta::Members<Shop>& m) { m.Field("Price", &Shop::Price); }
};

// The image sits on the binding's own object and the text on a child, with Shop on the parent, so
// the binding has to look both up and down the tree.
TEST(BndCost, ShowsTheAmountAndTheCurrencyPicture) {
  core::RegisterBndFields<Shop>();
  Shop* shop = nullptr;
  engine::Image* image = nullptr;
  engine::Text* text = nullptr;
  enginetest::HeadlessWorld world([&](engine::Scene& scene) {
    auto* root = engine::GameObject::Create("Shop", &scene);
    shop = root->AddComponent<Shop>();
    auto* icon = engine::GameObject::Create("Price");
    icon->transform().SetParent(&root->transform());
    image = icon->AddComponent<engine::Image>();
    auto* label = engine::GameObject::Create("Cost");
    label->transform().SetParent(&icon->transform());
    text = label->AddComponent<engine::Text>();
    // Added last, when the image and the label are already in place.
    icon->AddComponent<game::BndCost>()->_propName = "Price";
  });
  world.Frames(1);
  EXPECT_TRUE(image->preserveAspect);
  // No frame runs between Set and the checks: the change must reach the text and image at once.
  shop->Price.Set(game::Cost(120, false));
  EXPECT_EQ(text->text, "120");
  ASSERT_NE(image->sprite, nullptr);
  // Kept to show that a gem price swaps the picture, without naming either sprite.
  const auto coin = image->sprite;
  shop->Price.Set(game::Cost(8, true));
  EXPECT_EQ(text->text, "8");
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_NE(image->sprite, coin);
}

}  // namespace
