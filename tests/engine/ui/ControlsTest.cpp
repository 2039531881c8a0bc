/*
 * Drives the UI controls the way a player would: a test builds controls under root, runs Layout so
 * that world rectangles are up to date, and feeds pointer input at points taken from them. It then
 * checks control states, callback counts or the quads that Canvas::BuildAll writes into a Batch2D.
 * World rectangles hold x, y, width and height, with y growing upwards. Scroll tests advance
 * motion by calling Step themselves, so inertia and spring-back follow a fixed time step. Text
 * parsing and font coverage are tested without the fixture.
 */
#include "UiFixture.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace {

using engine::RectTransform;

TEST_F(UiFixture, ButtonClicksOnlyWhenPressedAndReleasedOverIt) {
  int clicks = 0;
  auto* b = engine::Ui::CreateButton(*root, "Ok", "OK", {0.5f, 0.5f}, {0, 0}, {200, 80}, [&] { ++clicks; });
  Layout();
  glm::vec2 c = Center(engine::RectOf(b->gameObject()));
  Tap(c);
  EXPECT_EQ(clicks, 1);
  // Released elsewhere: no click, and the pressed look goes away.
  Down(c);
  EXPECT_EQ(b->state(), engine::SelectionState::Pressed);
  Move(c + glm::vec2(400, 0));
  Up(c + glm::vec2(400, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_NE(b->state(), engine::SelectionState::Pressed);
  // A small wobble under the drag threshold still clicks; a tap beside it does not.
  Down(c);
  Move(c + glm::vec2(3, 2));
  Up(c + glm::vec2(3, 2));
  EXPECT_EQ(clicks, 2);
  Tap(c + glm::vec2(0, 200));
  EXPECT_EQ(clicks, 2);
  // Not interactable: nothing.
  b->SetInteractable(false);
  Tap(c);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(b->state(), engine::SelectionState::Disabled);
}

// A button hidden by a zero scale (as the visibility bindings hide controls) under another one:
// a tap on the line it collapsed onto, here the middle, reaches the shown button.
TEST_F(UiFixture, AControlScaledToNothingTakesNoTaps) {
  int shown = 0, hidden = 0;
  auto* front =
      engine::Ui::CreateButton(*root, "Buy", "BUY", {0.5f, 0.5f}, {0, 0}, {300, 80}, [&] { ++shown; });
  auto* group = engine::Ui::CreateRect(*root, "Owned", {0.5f, 0.5f}, {0, 0}, {300, 80});
  engine::Ui::CreateButton(group->transform(), "Upgrade", "UP", {0.5f, 0.5f}, {0, 0}, {140, 80},
                           [&] { ++hidden; });
  // The second pass proves the first: at scale 1 the same tap lands on the upper button, so it was
  // the zero scale that kept it out before.
  for (float sx : {0.0f, 1.0f}) {
    group->transform().SetLocalScale({sx, 1, 1});
    Layout();
    Tap(Center(engine::RectOf(front->gameObject())));
  }
  EXPECT_EQ(shown, 1) << "the hidden one took nothing while hidden";
  EXPECT_EQ(hidden, 1) << "shown again, the one on top takes the tap";
}

TEST_F(UiFixture, CanvasGroupsLockAndLetPointersThrough) {
  int back = 0, front = 0;
  engine::Ui::CreateButton(*root, "Back", "", {0.5f, 0.5f}, {0, 0}, {300, 300}, [&] { ++back; });
  auto* panel = engine::Ui::CreateRect(*root, "Panel", {0.5f, 0.5f}, {0, 0}, {300, 300});
  auto* group = panel->gameObject().AddComponent<engine::CanvasGroup>();
  auto* b = engine::Ui::CreateButton(panel->transform(), "Front", "", {0.5f, 0.5f}, {0, 0}, {300, 300},
                                     [&] { ++front; });
  Layout();
  glm::vec2 c = Center(engine::RectOf(b->gameObject()));
  Tap(c);  // the later sibling draws on top and takes the tap
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  group->interactable = false;  // it still blocks, but does not react
  Tap(c);
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  group->blocksRaycasts = false;  // now the tap reaches the button below
  Tap(c);
  EXPECT_EQ(back, 1);
}

TEST_F(UiFixture, SortingOverrideDrawsAndHitsOnTop) {
  auto* popup = engine::Ui::CreateRect(*root, "Popup", {0.5f, 0.5f}, {0, 0}, {200, 200});
  auto* pc = popup->gameObject().AddComponent<engine::Canvas>();
  // Popup is created first and would normally lie below Later; the override with order 10 lifts it
  // above for drawing and for hits alike.
  pc->overrideSorting = true;
  pc->sortingOrder = 10;
  auto* popupImg = engine::Ui::AddImage(*popup, {1, 0, 0, 1});
  auto* later = engine::Ui::CreateRect(*root, "Later", {0.5f, 0.5f}, {0, 0}, {200, 200});
  auto* laterImg = engine::Ui::AddImage(*later, {0, 1, 0, 1});
  engine::Batch2D batch;
  engine::Canvas::BuildAll(batch);
  ASSERT_EQ(batch.quadCount(), 2u);
  EXPECT_FLOAT_EQ(batch.vertices.back().color.r, 1.0f);  // the override draws last
  // Hits are listed topmost first, the reverse of the drawing order.
  auto hits = engine::Canvas::RaycastAll({640, 360});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], popupImg);
  EXPECT_EQ(hits[1], laterImg);
  // An invisible raycast target catches pointers and draws nothing.
  auto* sensor = engine::Ui::CreateRect(*root, "Sensor", {0, 0}, {0, 0}, {100, 100});
  sensor->pivot = {0, 0};
  sensor->gameObject().AddComponent<engine::RaycastTarget>();
  // The same batch is passed again and still holds two quads, so BuildAll starts it afresh rather
  // than adding to it.
  engine::Canvas::BuildAll(batch);
  EXPECT_EQ(batch.quadCount(), 2u);
  EXPECT_EQ(engine::EventSystem::RaycastTop({50, 50}), &sensor->gameObject());
}

TEST_F(UiFixture, TogglesFlipAndGroupsKeepOneOn) {
  auto* group = root->gameObject().AddComponent<engine::ToggleGroup>();
  std::vector<engine::Toggle*> t;
  std::vector<int> changes(3, 0);
  for (int i = 0; i < 3; ++i) {
    t.push_back(engine::Ui::CreateToggle(*root, "T" + std::to_string(i), "Option", {0, 1},
                                         {20, -60.0f - 60 * i}, {200, 40}, false));
    // i is captured by value, because the loop variable is gone when the listener runs.
    t[i]->onValueChanged.AddListener([&changes, i](bool) { ++changes[i]; });
  }
  Layout();
  auto at = [&](int i) {
    auto& r = engine::RectOf(t[i]->gameObject());
    return glm::vec2(r.worldRect.x + 10, r.worldRect.y + r.worldRect.w / 2);
  };
  Tap(at(0));
  EXPECT_TRUE(t[0]->isOn());
  Tap(at(0));
  EXPECT_FALSE(t[0]->isOn());  // no group yet: switches off
  for (auto* x : t) x->SetGroup(group);
  Tap(at(1));
  Tap(at(2));
  EXPECT_FALSE(t[1]->isOn());
  EXPECT_TRUE(t[2]->isOn());
  EXPECT_EQ(group->ActiveToggle(), t[2]);
  Tap(at(2));  // the group forbids switching the last one off
  EXPECT_TRUE(t[2]->isOn());
  // Toggle 0 went on and off by taps; toggle 1 went on and was switched off by its neighbour,
  // which notifies too; toggle 2 went on once, as the refused tap changed nothing.
  EXPECT_EQ(changes[0], 2);
  EXPECT_EQ(changes[1], 2);
  EXPECT_EQ(changes[2], 1);
  group->allowSwitchOff = true;
  Tap(at(2));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiFixture, SliderFollowsPressAndDrag) {
  auto* s = engine::Ui::CreateSlider(*root, "Volume", {0.5f, 0.5f}, {0, 0}, {400, 40}, 0, 10, 5);
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  Layout();
  auto& r = engine::RectOf(s->gameObject());
  float y = r.worldRect.y + r.worldRect.w / 2;
  // The value runs from 0 to 10 over the width, so 0.75 of it gives 7.5.
  Down({r.worldRect.x + r.worldRect.z * 0.75f, y});
  EXPECT_NEAR(s->value(), 7.5f, 1e-3);
  Move({r.worldRect.x + r.worldRect.z * 0.5f, y});
  Move({r.worldRect.x - 100, y});  // past the end: clamped
  Up({r.worldRect.x - 100, y});
  EXPECT_FLOAT_EQ(s->value(), 0.0f);
  EXPECT_GE(seen.size(), 2u);
  s->wholeNumbers = true;
  // Rounded to 3, which is 3 / 10 of the range and so puts the fill's right anchor at 0.3.
  s->SetValue(3.4f);
  EXPECT_FLOAT_EQ(s->value(), 3.0f);
  Layout();
  auto& fill = *s->fillRect;
  EXPECT_NEAR(fill.anchorMax.x, 0.3f, 1e-4);  // the fill shows the value
  // The last value the listener saw stays 3, so this setter changes the value without calling it.
  s->SetValueWithoutNotify(9);
  EXPECT_FLOAT_EQ(seen.back(), 3.0f);
}

// A scroll view of 300 by 400 over content 1200 high, with twelve buttons that share one click
// counter. The content can therefore travel 1200 - 400 = 800: ContentY is 0 at the top and 800 at
// the bottom.
class ScrollFixture : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    scroll = engine::Ui::CreateScrollView(*root, "List", {0.5f, 0.5f}, {0, 0}, {300, 400}, {284, 1200});
    for (int i = 0; i < 12; ++i) {
      auto* b = engine::Ui::CreateButton(scroll->content->transform(), "Item" + std::to_string(i), "Item",
                                         {0, 1}, {142, -50.0f - 100 * i}, {260, 90}, [this] { ++clicks; });
      (void)b;
    }
    Layout();
    view = &engine::RectOf(scroll->viewport->gameObject());
  }
  float ContentY() { return scroll->content->anchoredPosition.y; }
  engine::ScrollRect* scroll = nullptr;
  RectTransform* view = nullptr;
  int clicks = 0;
};

TEST_F(ScrollFixture, DraggingScrollsTheContentAndCancelsTheButtonUnderIt) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4);  // starts at the top
  glm::vec2 c = Center(*view);
  // The false leaves the pointer down, so dragging can be checked before the release.
  Drag(c, c + glm::vec2(0, 200), 10, false);
  EXPECT_TRUE(scroll->dragging());
  EXPECT_NEAR(ContentY(), 200.0f, 0.5f);  // the content follows the finger
  Up(c + glm::vec2(0, 200));
  EXPECT_EQ(clicks, 0);  // the scroll view took the drag from the button
  // 200 of 800 scrolled away from the top, where the position is 1, leaves 0.75.
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);
  EXPECT_NEAR(scroll->verticalScrollbar->value(), scroll->verticalNormalizedPosition(), 1e-4);
  EXPECT_NEAR(scroll->verticalScrollbar->size, 400.0f / 1200.0f, 1e-3);
  // A tap on an item still clicks it.
  Tap(c);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollFixture, InertiaCarriesOnAfterReleaseAndSlowsDown) {
  glm::vec2 c = Center(*view);
  Down(c);
  for (int i = 1; i <= 6; ++i) {
    Move(c + glm::vec2(0, 30.0f * i));
    // Step runs between the moves so that a speed can build up: the pointer covers 30 in each
    // sixtieth of a second, or 1800 per second.
    scroll->Step(1.0f / 60);
  }
  Up(c + glm::vec2(0, 180));
  float released = ContentY();
  float v0 = scroll->velocity.y;
  EXPECT_GT(v0, 100.0f);
  scroll->Step(1.0f / 60);
  EXPECT_GT(ContentY(), released);
  for (int i = 0; i < 60; ++i) scroll->Step(1.0f / 60);
  EXPECT_LT(scroll->velocity.y, v0 * 0.2f);
  scroll->inertia = false;
  scroll->StopMovement();
  float stopped = ContentY();
  scroll->Step(1.0f / 60);
  EXPECT_FLOAT_EQ(ContentY(), stopped);
}

TEST_F(ScrollFixture, ElasticEdgesSpringBackAndClampedEdgesHold) {
  glm::vec2 c = Center(*view);
  Drag(c, c + glm::vec2(0, -300), 10);  // pull down past the top
  float pulled = ContentY();
  EXPECT_LT(pulled, 0.0f);
  EXPECT_GT(pulled, -300.0f);  // the edge resists
  // Two seconds of steps bring the content back to the edge it was pulled past.
  for (int i = 0; i < 120; ++i) scroll->Step(1.0f / 60);
  EXPECT_NEAR(ContentY(), 0.0f, 0.5f);

  scroll->movementType = engine::MovementType::Clamped;
  // The drag asks for 2000 but the clamped end is at 800, with no overshoot; there the normalized
  // position is 0.
  Drag(c, c + glm::vec2(0, 2000), 10);  // far past the bottom
  EXPECT_NEAR(ContentY(), 1200 - 400, 0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-3);
  // The scroll bar moves the content back up.
  scroll->verticalScrollbar->SetValue(1.0f);
  // 1 is the top on the scroll bar as well, and 0.5 then means half of 800, or 400.
  EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(ContentY(), 400.0f, 0.5f);
}

TEST(Text, RichTextColoursAndLanguages) {
  // Colours nest: closing the inner tag brings back the colour around it, and closing the outer
  // one the base colour passed in.
  auto chars = engine::Text::Parse("a<color=#f5f>b<color=#00ff00>c</color>d</color>e<b>", true, {1, 1, 1, 1});
  std::string plain;
  for (auto& c : chars) plain += static_cast<char>(c.codepoint);
  EXPECT_EQ(plain, "abcde<b>");  // unknown tags stay as written
  // A three-digit colour doubles each digit, so 5 becomes 0x55.
  EXPECT_FLOAT_EQ(chars[1].color.g, 0x55 / 255.0f);
  EXPECT_FLOAT_EQ(chars[2].color.g, 1.0f);
  EXPECT_FLOAT_EQ(chars[3].color.g, 0x55 / 255.0f);
  EXPECT_FLOAT_EQ(chars[4].color.g, 1.0f);
  auto raw = engine::Text::Parse("<color=#f00>x</color>", false, {1, 1, 1, 1});
  // With rich text off the tags count as text: 12 characters for the opening tag, the x, and 8 for
  // the closing tag make 21.
  EXPECT_EQ(raw.size(), 21u);
  auto& font = engine::Font::Default();
  ASSERT_TRUE(font.valid());
  // Covers Russian and Spanish letters and punctuation; the space is excused from having a glyph.
  for (uint32_t cp : engine::DecodeUtf8("Беги! Зомби близко. ¡Corre! Los zombis están cerca. ñÑ"))
    EXPECT_TRUE(font.HasGlyph(cp) || cp == ' ') << cp;
}

TEST_F(UiFixture, TextWrapsWordsToItsWidth) {
  auto* r = engine::Ui::CreateRect(*root, "Label", {0.5f, 0.5f}, {0, 0}, {160, 200});
  auto* t =
      engine::Ui::AddText(*r, "Беги! Зомби близко. Run!", 24, {1, 1, 1, 1}, engine::TextAnchor::UpperLeft);
  Layout();
  auto lines = t->Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("Беги!", 0), 0u);
  std::string joined;
  // Lines are joined with a space, so a word cut in two by the wrapping would not be found again.
  for (auto& l : lines) joined += l + " ";
  EXPECT_NE(joined.find("близко."), std::string::npos);
  EXPECT_LE(t->preferredHeight(), 200.0f);
  EXPECT_GT(t->preferredWidth(), 160.0f);  // unwrapped it would not fit
}

TEST_F(UiFixture, FilledImagesDrawOnlyTheirAmount) {
  auto* r = engine::Ui::CreateRect(*root, "Bar", {0, 0}, {0, 0}, {200, 20});
  // With the pivot in the corner the bar starts at x = 0, so a quarter of its width of 200 ends at
  // 50.
  r->pivot = {0, 0};
  auto* img = engine::Ui::AddImage(*r, {1, 1, 1, 1});
  img->type = engine::ImageType::Filled;
  img->fillAmount = 0.25f;
  engine::Batch2D batch;
  engine::Canvas::BuildAll(batch);
  float maxX = 0;
  for (auto& v : batch.vertices) maxX = std::max(maxX, v.position.x);
  EXPECT_NEAR(maxX, 50.0f, 0.01);
  img->fillMethod = engine::FillMethod::Radial360;
  img->fillAmount = 0.5f;
  engine::Canvas::BuildAll(batch);
  EXPECT_GT(batch.vertices.size(), 6u);
  img->fillAmount = 0;
  engine::Canvas::BuildAll(batch);
  EXPECT_EQ(batch.vertices.size(), 0u);
}

}  // namespace

namespace {

TEST_F(UiFixture, TheMouseHighlightsWhatItHovers) {
  auto* b = engine::Ui::CreateButton(*root, "Hover", "Hover", {0.5f, 0.5f}, {0, 0}, {200, 80});
  Layout();
  glm::vec2 c = Center(engine::RectOf(b->gameObject()));
  // Hover needs no button: the move is fed, Process updates the states, and NextFrame closes the
  // frame before the next move is fed.
  engine::Input::FeedMouseMove(c);
  engine::EventSystem::Process();
  engine::Input::NextFrame();
  EXPECT_EQ(b->state(), engine::SelectionState::Highlighted);
  EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject());
  engine::Input::FeedMouseMove({5, 5});
  engine::EventSystem::Process();
  EXPECT_EQ(b->state(), engine::SelectionState::Normal);
  EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject());
}

TEST_F(UiFixture, PlainImagesAndTextsShareOneDrawCommand) {
  for (int i = 0; i < 5; ++i) {
    auto* r = engine::Ui::CreateRect(*root, "E", {0, 0}, {50.0f * i, 0}, {40, 40});
    // Images and texts alternate, so a batch that split at each change would need five commands.
    if (i % 2)
      engine::Ui::AddText(*r, "x", 20, {1, 1, 1, 1});
    else
      engine::Ui::AddImage(*r, {1, 0, 0, 1});
  }
  engine::Batch2D batch;
  engine::Canvas::BuildAll(batch);
  EXPECT_EQ(batch.commands.size(), 1u);
}

}  // namespace

namespace {

TEST_F(UiFixture, ScrollbarHandleDragsAndTrackJumps) {
  auto* bar = engine::Ui::CreateScrollbar(*root, "Bar", true);
  auto& r = engine::RectOf(bar->gameObject());
  r.SetAnchor({0.5f, 0.5f}, {0, 0}, {20, 400});
  // On a track of 400 the handle takes 100 and leaves 300 to move in.
  bar->SetSize(0.25f);
  bar->SetValueWithoutNotify(0);
  std::vector<float> seen;
  bar->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  Layout();
  glm::vec4 w = r.worldRect;
  float x = w.x + w.z / 2;
  // The handle covers the bottom quarter; grabbing it and moving up by half the free track gives 0.5.
  glm::vec2 grab{x, w.y + w.w * 0.1f};
  // The grab point at 40 lies within the handle; 0.75 * 0.5 * 400 = 150 is half of the free 300.
  Drag(grab, grab + glm::vec2(0, w.w * 0.75f * 0.5f), 6);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-3);
  // Pressing the track above the handle jumps there.
  Tap({x, w.y + w.w * 0.95f});
  // Before the tap the handle covered 150 to 250 of the track; the tap at 380 is above it, near
  // the end, so the value goes to 1.
  EXPECT_NEAR(bar->value(), 1.0f, 1e-3);
  EXPECT_FALSE(seen.empty());
  Layout();
  auto& handle = *bar->handleRect;
  EXPECT_NEAR(handle.anchorMin.y, 0.75f, 1e-4);
  EXPECT_NEAR(handle.anchorMax.y, 1.0f, 1e-4);
}

TEST_F(UiFixture, SlicedImagesKeepTheirCornersAndPreserveAspectFits) {
  auto tex = std::make_shared<engine::Texture>(32, 32, std::vector<uint8_t>(32 * 32 * 4, 255));
  auto sprite =
      std::make_shared<const engine::Sprite>("frame", tex, glm::vec4(0, 0, 32, 32), glm::vec4(8, 8, 8, 8));
  auto* r = engine::Ui::CreateRect(*root, "Frame", {0, 0}, {0, 0}, {300, 100});
  r->pivot = {0, 0};
  auto* img = engine::Ui::AddImage(*r, {1, 1, 1, 1});
  img->sprite = sprite;
  img->type = engine::ImageType::Sliced;
  engine::Batch2D batch;
  engine::Canvas::BuildAll(batch);
  EXPECT_EQ(batch.quadCount(), 9u);
  // The smallest x above 0 is where the left column ends. A plain stretch would put the border at
  // 8 / 32 * 300 = 75 instead of 8.
  float minCornerX = 1e9f;
  for (auto& v : batch.vertices)
    if (v.position.x > 0) minCornerX = std::min(minCornerX, v.position.x);
  EXPECT_NEAR(minCornerX, 8.0f, 1e-3);  // the left border stays 8 pixels wide
  img->type = engine::ImageType::Simple;
  img->preserveAspect = true;
  Layout();
  // The height of 100 is the limit, so the sprite is drawn 100 by 100 inside the rectangle of 300
  // by 100.
  glm::vec4 d = img->DrawRect();
  EXPECT_NEAR(d.z, 100.0f, 1e-3);  // a square sprite in a wide rectangle
  EXPECT_NEAR(d.w, 100.0f, 1e-3);
}

}  // namespace
