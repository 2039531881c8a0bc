// The shipped message box lays out its buttons for what it asks: one button sits in the middle of
// the panel, two share it symmetrically.
#include "core/utils/Extensions.h"
#include "engine/ui/Canvas.h"
#include "tests/game/armory/ArmoryFixture.h"

namespace {

struct MessageBoxLayoutTest : armorytest::ArmoryFixture {};

// Gives null when no object has that name, so the test can use the lookup itself to tell whether a
// button is there.
engine::RectTransform* Find(engine::GameObject& root, const std::string& name) {
  engine::GameObject* go = core::FindChildWithName(root, name);
  return go ? go->GetComponent<engine::RectTransform>() : nullptr;
}

// worldRect holds the left edge in x and the width in z: an edge at 100 and a width of 40 give a
// centre of 120.
float CentreX(const engine::RectTransform& rect) { return rect.worldRect.x + rect.worldRect.z / 2; }

TEST_F(MessageBoxLayoutTest, ButtonsSitWhereTheBoxAsksForThem) {
  struct Case {
    const char* what;
    std::function<void(game::MsgGist&)> show;
    bool twoButtons;
  };
  // The order matters. The last case reuses the box after it had two buttons, so the remaining
  // button must move back to the middle.
  const Case cases[] = {
      {"info: one button", [](game::MsgGist& b) { b.ShowInfo("Hello"); }, false},
      {"ok/cancel: two buttons", [](game::MsgGist& b) { b.ShowOkCancel("Sure?", nullptr); }, true},
      {"info after a two-button box", [](game::MsgGist& b) { b.ShowInfo("Again"); }, false},
  };
  game::MsgGist* box = game::MsgGist::I();
  ASSERT_NE(box, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.show(*box);
    world->Frames(2);
    // The rectangles are read straight afterwards, so the layout is brought up to date first.
    engine::Canvas::ForceUpdateCanvases();
    engine::GameObject& go = box->gameObject();
    engine::RectTransform *panel = Find(go, "Panel"), *right = Find(go, "ButtonR");
    ASSERT_TRUE(panel && right);
    ASSERT_GT(panel->worldRect.z, 0);
    const float middle = CentreX(*panel);
    engine::RectTransform* left = Find(go, "ButtonL");  // hidden, it is renamed
    EXPECT_EQ(left != nullptr, c.twoButtons);
    if (!c.twoButtons) {
      EXPECT_NEAR(CentreX(*right), middle, 1.0f);
      continue;
    }
    ASSERT_NE(left, nullptr);
    EXPECT_LT(left->worldRect.x + left->worldRect.z, right->worldRect.x);  // side by side, apart
    // Equal distances from the middle to both centres, within one unit to allow for rounding.
    EXPECT_NEAR(middle - CentreX(*left), CentreX(*right) - middle, 1.0f);
    EXPECT_GE(left->worldRect.x, panel->worldRect.x);
    EXPECT_LE(right->worldRect.x + right->worldRect.z, panel->worldRect.x + panel->worldRect.z);
  }
  box->CloseMsg();
}

}  // namespace
