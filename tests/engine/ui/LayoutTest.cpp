/*
 * Builds small trees of rectangles under the fixture's canvas, runs a layout pass and compares the
 * resulting world rectangles with values worked out by hand. A world rectangle is x, y, width and
 * height in screen pixels with y growing upwards, so sizes given in canvas units are multiplied by
 * the canvas's scale factor. That factor is 1 at the fixture's 1280x720, which is why tests that
 * keep this size mostly compare plain numbers. Any change to the screen, a component or the
 * children has to be followed by Layout() before a rectangle is read.
 */
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/scene/Templates.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PagingLayout.h"

namespace {

using engine::RectTransform;

// The name goes into the failure trace, so a failing expectation tells which screen it belongs to.
struct ScreenCase {
  const char* name;
  int w, h;
};
// A phone of 19.5:9 and a tablet of 4:3, both ways up, and the reference size.
const ScreenCase kScreens[] = {
    {"phone", 2340, 1080}, {"phonePortrait", 1080, 2340}, {"tablet", 2048, 1536}, {"reference", 1280, 720}};

// One rectangle hangs from a corner, one is stretched along the bottom edge and one sits in the
// middle. The stretched one takes offsets from its two anchors: 5 from the left and 5 from the
// right leave the width minus 10, and 5 to 45 from the bottom leave a height of 40.
TEST_F(UiFixture, AnchorsPlaceRectanglesOnEveryScreen) {
  auto* corner = engine::Ui::CreateRect(*root, "TopRight", {1, 1}, {-10, -20}, {100, 50});
  auto* stretched = engine::Ui::CreateStretched(*root, "Bar", {0, 0}, {1, 0}, {5, 5}, {-5, 45});
  auto* centred = engine::Ui::CreateRect(*root, "Middle", {0.5f, 0.5f}, {0, 0}, {200, 100});
  for (auto& sc : kScreens) {
    SCOPED_TRACE(sc.name);
    engine::Screen::SetSize(sc.w, sc.h);
    Layout();
    // On the phone this is sqrt(1.828 * 1.5), about 1.656, so a margin of 10 units becomes 16.56
    // pixels.
    float k = canvas->scaleFactor;
    // Halfway between matching width and height, in log space.
    EXPECT_NEAR(k, std::sqrt((sc.w / 1280.0f) * (sc.h / 720.0f)), 1e-3);
    glm::vec4 r = corner->worldRect;
    // The right edge, not the centre, lies 10 units inside the screen, so the pivot has to be at
    // the same corner as the anchor.
    EXPECT_NEAR(r.x + r.z, sc.w - 10 * k, 0.01);
    EXPECT_NEAR(r.y + r.w, sc.h - 20 * k, 0.01);
    EXPECT_NEAR(r.z, 100 * k, 0.01);
    glm::vec4 b = stretched->worldRect;
    EXPECT_NEAR(b.x, 5 * k, 0.01);
    EXPECT_NEAR(b.z, sc.w - 10 * k, 0.01);
    EXPECT_NEAR(b.w, 40 * k, 0.01);
    glm::vec2 c = Center(*centred);
    EXPECT_NEAR(c.x, sc.w / 2.0f, 0.01);
    EXPECT_NEAR(c.y, sc.h / 2.0f, 0.01);
  }
}

TEST_F(UiFixture, ScaleAndPivotApplyToChildren) {
  auto* parent = engine::Ui::CreateRect(*root, "Parent", {0, 0}, {100, 100}, {200, 100});
  // With the pivot at the lower left, that corner stays at (100, 100) and the scale of 2 grows the
  // rectangle to the right and upwards.
  parent->pivot = {0, 0};
  parent->transform().SetLocalScale({2, 2, 1});
  auto* child = engine::Ui::CreateStretched(parent->transform(), "Child", {0.5f, 0}, {1, 1});
  Layout();
  EXPECT_FLOAT_EQ(parent->worldRect.z, 400);
  // The child covers the right half of the parent: it starts at 100 of 200 local units, which the
  // parent's scale turns into 200 pixels beyond the parent's left edge.
  EXPECT_FLOAT_EQ(child->worldRect.x, 100 + 200);
  EXPECT_FLOAT_EQ(child->worldRect.z, 200);
  EXPECT_FLOAT_EQ(child->worldRect.w, 200);
}

TEST_F(UiFixture, SafeAreaKeepsItsRectangleInsideTheSafePart) {
  engine::Screen::SetSize(2340, 1080);
  // The rectangle is x, y, width, height: 120 + 2100 leaves another 120 pixels free on the right
  // of 2340.
  engine::Screen::SetSafeArea({120, 0, 2100, 1080});  // a notch on each side
  auto* safe = engine::Ui::CreateRect(*root, "Safe");
  safe->gameObject().AddComponent<engine::SafeArea>();
  auto* button = engine::Ui::CreateRect(safe->transform(), "Left", {0, 0.5f}, {0, 0}, {50, 50});
  Layout();
  // Safe areas are given in pixels, so no scale factor enters these expectations although the
  // canvas is scaled here.
  EXPECT_NEAR(safe->worldRect.x, 120, 0.01);
  EXPECT_NEAR(safe->worldRect.z, 2100, 0.01);
  EXPECT_NEAR(button->worldRect.x, 120, 0.01);
  // A resized window keeps the notch insets: the safe part follows the new size.
  engine::Screen::SetSize(1600, 900);
  Layout();
  EXPECT_NEAR(safe->worldRect.x, 120, 0.01);
  EXPECT_NEAR(safe->worldRect.z, 1600 - 240, 0.01);
  EXPECT_NEAR(safe->worldRect.w, 900, 0.01);
  // Insets set directly (left, top, right, bottom): a portrait phone's notch at the top.
  engine::Screen::SetSize(1080, 2340);
  engine::Screen::SetSafeAreaInsets({0, 100, 0, 60});
  Layout();
  // Since y grows upwards, the lower edge sits at the bottom inset of 60, and the height loses 100
  // + 60.
  EXPECT_NEAR(safe->worldRect.y, 60, 0.01);
  EXPECT_NEAR(safe->worldRect.w, 2340 - 160, 0.01);
  // Insets larger than the screen never give a negative area.
  engine::Screen::SetSize(200, 100);
  // The insets from above still apply: 100 + 60 pixels exceed the height of 100, and plain
  // subtraction would give -60.
  EXPECT_GT(engine::Screen::safeArea().w, 0);
  EXPECT_GE(engine::Screen::safeArea().y, 0);
}

TEST_F(UiFixture, LayoutGroupsPlaceChildrenInRowsColumnsAndGrids) {
  auto* row = engine::Ui::CreateRect(*root, "Row", {0, 1}, {0, 0}, {400, 50});
  auto* h = row->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  h->spacing = 10;
  h->padding = {5, 5, 0, 0};
  std::vector<RectTransform*> kids;
  for (int i = 0; i < 3; ++i)
    kids.push_back(engine::Ui::CreateRect(row->transform(), "c", {0.5f, 0.5f}, {0, 0}, {60, 50}));
  kids[1]->gameObject().SetActive(false);  // inactive children take no place
  Layout();
  float x0 = row->worldRect.x;
  EXPECT_NEAR(kids[0]->worldRect.x - x0, 5, 0.01);
  // The third child follows the first after a single gap, at 75; counting the inactive one would
  // put it at 145.
  EXPECT_NEAR(kids[2]->worldRect.x - x0, 5 + 60 + 10, 0.01);

  auto* col = engine::Ui::CreateRect(*root, "Col", {0, 1}, {0, 0}, {100, 20});
  col->pivot = {0, 1};
  auto* v = col->gameObject().AddComponent<engine::VerticalLayoutGroup>();
  v->spacing = 4;
  // The height of 20 given above gives way to the content: four rows of 30 and three gaps of 4
  // make 132.
  v->fitContent = true;
  // Both flags matter: the group may set the width, and it gives the full 100 instead of the
  // child's own 10.
  v->controlChildWidth = v->forceExpandWidth = true;
  for (int i = 0; i < 4; ++i) engine::Ui::CreateRect(col->transform(), "r", {0.5f, 0.5f}, {0, 0}, {10, 30});
  Layout();
  float k = canvas->scaleFactor;
  EXPECT_NEAR(col->worldRect.w, (4 * 30 + 3 * 4) * k, 0.01);
  auto* first = &engine::RectOf(col->transform().GetChild(0)->gameObject());
  EXPECT_NEAR(first->worldRect.z, 100 * k, 0.01);  // stretched to the column's width
  EXPECT_NEAR(first->worldRect.y + first->worldRect.w, col->worldRect.y + col->worldRect.w, 0.01);

  auto* grid = engine::Ui::CreateRect(*root, "Grid", {0, 0}, {0, 0}, {330, 300});
  grid->pivot = {0, 0};
  auto* g = grid->gameObject().AddComponent<engine::GridLayoutGroup>();
  g->cellSize = {100, 40};
  g->cellSpacing = {10, 5};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(engine::Ui::CreateRect(grid->transform(), "g"));
  Layout();
  // Three cells of 100 with two gaps of 10 need 320 of the 330 available; a fourth would need 430.
  EXPECT_EQ(g->ColumnCount(*grid), 3);
  // Cells 3 and 4 open the second row, and cell 3 stands right below cell 0, so the steps are one
  // cell plus one gap: 110 across and 45 down.
  EXPECT_NEAR(cells[4]->worldRect.x - cells[3]->worldRect.x, 110 * k, 0.01);
  EXPECT_NEAR(cells[0]->worldRect.y - cells[3]->worldRect.y, 45 * k, 0.01);  // next row lower
}

TEST_F(UiFixture, TemplatesBuildRectsAndControls) {
  // The JSON library reads a braced list as an object when every element is a pair that starts
  // with a string, and as an array otherwise, so the nesting of the braces decides the shape here.
  nlohmann::json t = {
      {"name", "Panel"},
      {"components",
       {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}},
        {{"type", "Image"}, {"color", "#203040"}}}},
      {"children",
       {{{"name", "Ok"},
         {"components",
          {{{"type", "RectTransform"},
            {"anchorMin", {0.5, 0}},
            {"anchorMax", {0.5, 0}},
            {"pivot", {0.5, 0}},
            {"position", {0, 20}},
            {"size", {200, 60}}},
           {{"type", "Image"}},
           {{"type", "Button"}}}}},
        {{"name", "Check"},
         {"components",
          {{{"type", "RectTransform"}},
           {{"type", "RaycastTarget"}},
           {{"type", "Toggle"}, {"isOn", true}, {"graphic", "Mark"}}}},
         {"children",
          {{{"name", "Mark"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}}}}}}}};
  auto* go = engine::Templates::InstantiateJson(t, root, "test panel");
  ASSERT_NE(go, nullptr);
  Layout();
  auto* ok = go->transform().Find("Ok");
  ASSERT_NE(ok, nullptr);
  auto& r = engine::RectOf(ok->gameObject());
  // Anchor and pivot are both at the bottom centre, so the position's 20 is the height of the
  // lower edge.
  EXPECT_NEAR(r.worldRect.y, 20, 0.01);
  EXPECT_NEAR(r.worldRect.z, 200, 0.01);
  auto* toggle = go->transform().Find("Check")->gameObject().GetComponent<engine::Toggle>();
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isOn());
  // The template gives only the name "Mark"; by now it has to be linked to the child object of the
  // toggle.
  ASSERT_TRUE(toggle->graphic);
  int clicks = 0;
  ok->gameObject().GetComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  // The panel's own image covers the whole screen, so the tap has to pick the button in front of
  // it.
  Tap(Center(r));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, PagingLayoutSwipesBetweenPages) {
  auto* pager = engine::Ui::CreateRect(*root, "Pager", {0.5f, 0.5f}, {0, 0}, {400, 300});
  auto* paging = pager->gameObject().AddComponent<engine::PagingLayout>();
  // The pager has no image, so this gives the pointer something to hit.
  pager->gameObject().AddComponent<engine::RaycastTarget>();
  for (int i = 0; i < 3; ++i) engine::Ui::CreateRect(pager->transform(), "Page" + std::to_string(i));
  int changes = 0;
  paging->onPageChanged.AddListener([&](int) { ++changes; });
  Layout();
  glm::vec2 c = Center(*pager);
  // 150 of 400 units is 0.375 of a page and turns it; the later drag of 30 is 0.075 and does not.
  Drag(c, c + glm::vec2(-150, 0));  // a swipe to the left shows the next page
  EXPECT_EQ(paging->currentPage(), 1);
  // The current page changes at release, while the position glides there; two seconds of steps let
  // it settle. The layout pass after that moves the pages to the new position.
  for (int i = 0; i < 120; ++i) paging->Step(1.0f / 60);
  EXPECT_FLOAT_EQ(paging->position(), 1.0f);
  Layout();
  auto& page1 = engine::RectOf(pager->transform().GetChild(1)->gameObject());
  EXPECT_NEAR(page1.worldRect.x, pager->worldRect.x, 0.01);
  Drag(c, c + glm::vec2(-30, 0));  // too short: stays
  EXPECT_EQ(paging->currentPage(), 1);
  paging->SetPage(5, false);  // clamped to the last page
  EXPECT_EQ(paging->currentPage(), 2);
  // The swipe from 0 to 1 and the jump from 1 to 2 count; the short drag raised no event.
  EXPECT_EQ(changes, 2);
}

}  // namespace
