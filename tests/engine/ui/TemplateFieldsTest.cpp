// The interface components read their described template fields under the names templates use.
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Templates.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PagingLayout.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GameObject;

// One child per component under test, each with its own rectangle.
nlohmann::json Panel() {
  // The values use several accepted forms on purpose to read: vectors as arrays or as an object
  // with x and y, colours as numbers or as hex text, enums by name or by number. The names of the
  // children are the paths that the test looks up, so renaming one here breaks its lookup there.
  // Malformed text makes parse throw.
  return nlohmann::json::parse(R"({"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": {"x": 0, "y": 1},
       "position": [10, -20], "size": [-40, -60]},
      {"type": "Canvas", "sortingOrder": 3, "overrideSorting": true, "referenceResolution": [800, 600], "match": 1}],
    "children": [
      {"name": "Img", "components": [{"type": "RectTransform"},
        {"type": "Image", "color": [1, 0, 0], "raycastTarget": false, "imageType": "Filled",
         "fillMethod": "Radial360", "fillAmount": 0.25, "fillOrigin": 2, "fillClockwise": false, "preserveAspect": true}]},
      {"name": "Label", "components": [{"type": "RectTransform"},
        {"type": "Text", "text": "Run!", "fontSize": 30, "alignment": "MiddleCenter", "wrap": false, "richText": false,
         "lineSpacing": 1.5, "color": "#00ff00"}]},
      {"name": "Fade", "components": [{"type": "RectTransform"},
        {"type": "CanvasGroup", "alpha": 0.4, "interactable": false, "blocksRaycasts": false}]},
      {"name": "Volume", "components": [{"type": "RectTransform"},
        {"type": "Slider", "min": 2, "max": 8, "value": 5, "wholeNumbers": true, "direction": "TopToBottom",
         "interactable": false}]},
      {"name": "Bar", "components": [{"type": "RectTransform"},
        {"type": "Scrollbar", "direction": 1, "size": 0.5, "value": 0.75}]},
      {"name": "Scroll", "components": [{"type": "RectTransform"},
        {"type": "ScrollRect", "content": "Content", "viewport": "", "horizontal": false, "movement": "Clamped",
         "inertia": false, "decelerationRate": 0.5, "elasticity": 0.2}],
       "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]},
      {"name": "Group", "components": [{"type": "ToggleGroup", "allowSwitchOff": true}],
       "children": [{"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"},
         {"type": "Toggle", "isOn": true, "group": "Group"}]}]},
      {"name": "Grid", "components": [{"type": "RectTransform"},
        {"type": "GridLayoutGroup", "padding": [1, 2, 3, 4], "spacing": 6, "alignment": "LowerRight",
         "controlWidth": true, "controlHeight": true, "expandWidth": true, "expandHeight": true, "fit": true,
         "cellSize": [50, 40], "cellSpacing": [5, 5], "columns": 4}]},
      {"name": "Row", "components": [{"type": "RectTransform"}, {"type": "HorizontalLayoutGroup", "spacing": 9}]},
      {"name": "Cell", "components": [{"type": "RectTransform"},
        {"type": "LayoutElement", "preferredWidth": 120, "preferredHeight": 30, "ignoreLayout": true}]},
      {"name": "Pages", "components": [{"type": "RectTransform"}, {"type": "PagingLayout", "swipeFraction": 0.35}]},
      {"name": "Line", "components": [{"type": "RectTransform"},
        {"type": "Polyline", "points": [[0, 0], [1, 1]], "thickness": 2, "closed": true, "relative": true}]}]})");
}

// The path is relative to the root and may go through several levels, as in "Group/Check". The
// result is null both when no object is found and when the object lacks the component, so callers
// assert before they use it.
template <class T>
T* Part(GameObject* root, const char* path) {
  engine::Transform* t = root->transform().Find(path);
  return t ? t->gameObject().GetComponent<T>() : nullptr;
}

TEST_F(UiFixture, DescribedTemplateFieldsArriveUnderTheirTemplateNames) {
  // The capture has to exist before the template is built, or errors logged while its fields are
  // read would be missed.
  engine::LogCapture log;
  GameObject* go = engine::Templates::InstantiateJson(Panel(), root, "panel");
  ASSERT_NE(go, nullptr);
  // A wrong field is logged as an error, as the next test shows, so a count of zero means that
  // each field of the panel was accepted.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  Layout();

  auto& rect = engine::RectOf(*go);
  EXPECT_EQ(rect.anchorMax, glm::vec2(1, 1));
  // Written as an object with x and y in the template, it reads the same as the arrays around it.
  EXPECT_EQ(rect.pivot, glm::vec2(0, 1));
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(10, -20));  // "position"
  // As the anchors span the parent, a negative size means smaller than the parent: 40 narrower and
  // 60 shorter.
  EXPECT_EQ(rect.sizeDelta, glm::vec2(-40, -60));        // "size"
  // The canvas sits on the panel object itself, not on a child, so it is fetched without a path.
  auto* canvas = go->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, 3);
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_EQ(canvas->referenceResolution, glm::vec2(800, 600));
  EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, 1.0f);  // "match"

  auto* img = Part<engine::Image>(go, "Img");
  ASSERT_NE(img, nullptr);
  // The template gives three numbers; the missing alpha becomes 1.
  EXPECT_EQ(img->color, glm::vec4(1, 0, 0, 1));
  EXPECT_FALSE(img->raycastTarget);
  // The template calls this field "imageType", because "type" already names the component.
  EXPECT_EQ(img->type, engine::ImageType::Filled);
  EXPECT_EQ(img->fillMethod, engine::FillMethod::Radial360);
  EXPECT_FLOAT_EQ(img->fillAmount, 0.25f);
  EXPECT_EQ(img->fillOrigin, 2);
  EXPECT_FALSE(img->fillClockwise);
  EXPECT_TRUE(img->preserveAspect);

  auto* text = Part<engine::Text>(go, "Label");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "Run!");
  EXPECT_FLOAT_EQ(text->fontSize, 30.0f);
  EXPECT_EQ(text->alignment, engine::TextAnchor::MiddleCenter);
  EXPECT_FALSE(text->wrap);
  EXPECT_FALSE(text->richText);
  EXPECT_FLOAT_EQ(text->lineSpacing, 1.5f);
  EXPECT_FALSE(text->raycastTarget);  // texts let pointers through unless told otherwise
  // Six hex digits carry no alpha, so it becomes 1 here too.
  EXPECT_EQ(text->color, glm::vec4(0, 1, 0, 1));

  auto* fade = Part<engine::CanvasGroup>(go, "Fade");
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->alpha, 0.4f);
  EXPECT_FALSE(fade->interactable);
  EXPECT_FALSE(fade->blocksRaycasts);

  auto* slider = Part<engine::Slider>(go, "Volume");
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->minValue, 2.0f);  // "min"
  EXPECT_FLOAT_EQ(slider->maxValue, 8.0f);  // "max"
  EXPECT_TRUE(slider->wholeNumbers);
  EXPECT_EQ(slider->direction, engine::SliderDirection::TopToBottom);
  EXPECT_FALSE(slider->interactable);
  // 5 lies between 2 and 8 and is a whole number, so it can arrive unchanged with that range and
  // wholeNumbers set.
  EXPECT_FLOAT_EQ(slider->value(), 5.0f);

  auto* bar = Part<engine::Scrollbar>(go, "Bar");
  ASSERT_NE(bar, nullptr);
  // The template says 1 here, while the slider above gives its direction by name; both forms fill
  // the same enum.
  EXPECT_EQ(bar->direction, engine::SliderDirection::RightToLeft);  // by integer
  EXPECT_FLOAT_EQ(bar->size, 0.5f);
  EXPECT_FLOAT_EQ(bar->value(), 0.75f);

  auto* scroll = Part<engine::ScrollRect>(go, "Scroll");
  ASSERT_NE(scroll, nullptr);
  // The path is kept as written, and the link itself is a separate member that has to be resolved
  // to the child of that name.
  EXPECT_EQ(scroll->contentPath, "Content");
  EXPECT_TRUE(scroll->content);
  EXPECT_FALSE(scroll->horizontal);
  // The template does not mention this field, so it shows that a missing field keeps its default.
  EXPECT_TRUE(scroll->vertical);
  EXPECT_EQ(scroll->movementType, engine::MovementType::Clamped);  // "movement", by name
  EXPECT_FALSE(scroll->inertia);
  EXPECT_FLOAT_EQ(scroll->decelerationRate, 0.5f);
  EXPECT_FLOAT_EQ(scroll->elasticity, 0.2f);

  auto* group = Part<engine::ToggleGroup>(go, "Group");
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->allowSwitchOff);
  // The toggle is a grandchild of the panel, so its path has two steps.
  auto* check = Part<engine::Toggle>(go, "Group/Check");
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->isOn());
  // The toggle names its own parent as its group, so the name has to be found outside the toggle's
  // children. The comparison is by pointer: it must be this very group and not another one.
  EXPECT_EQ(check->group(), group);

  auto* grid = Part<engine::GridLayoutGroup>(go, "Grid");
  ASSERT_NE(grid, nullptr);
  // Four different numbers show that their order is kept; equal ones would hide a swap.
  EXPECT_EQ(grid->padding, glm::vec4(1, 2, 3, 4));
  // This spacing and the two-part cell spacing below are separate fields, which the values 6 and
  // (5, 5) tell apart.
  EXPECT_FLOAT_EQ(grid->spacing, 6.0f);
  EXPECT_EQ(grid->childAlignment, engine::TextAnchor::LowerRight);  // "alignment"
  EXPECT_TRUE(grid->controlChildWidth);
  EXPECT_TRUE(grid->controlChildHeight);
  EXPECT_TRUE(grid->forceExpandWidth);
  EXPECT_TRUE(grid->forceExpandHeight);
  EXPECT_TRUE(grid->fitContent);
  EXPECT_EQ(grid->cellSize, glm::vec2(50, 40));
  EXPECT_EQ(grid->cellSpacing, glm::vec2(5, 5));
  EXPECT_EQ(grid->columns, 4);
  // The spacing that the grid reads is accepted by a row group as well.
  auto* row = Part<engine::HorizontalLayoutGroup>(go, "Row");
  ASSERT_NE(row, nullptr);
  EXPECT_FLOAT_EQ(row->spacing, 9.0f);

  auto* cell = Part<engine::LayoutElement>(go, "Cell");
  ASSERT_NE(cell, nullptr);
  EXPECT_FLOAT_EQ(cell->preferredWidth, 120.0f);
  EXPECT_FLOAT_EQ(cell->preferredHeight, 30.0f);
  EXPECT_TRUE(cell->ignoreLayout);
  auto* pages = Part<engine::PagingLayout>(go, "Pages");
  ASSERT_NE(pages, nullptr);
  EXPECT_FLOAT_EQ(pages->swipeFraction, 0.35f);
  auto* line = Part<engine::Polyline>(go, "Line");
  ASSERT_NE(line, nullptr);
  // An assertion rather than an expectation, because the next line reads the second point.
  ASSERT_EQ(line->points.size(), 2u);
  EXPECT_EQ(line->points[1], glm::vec2(1, 1));
  EXPECT_FLOAT_EQ(line->thickness, 2.0f);
  EXPECT_TRUE(line->closed);
  EXPECT_TRUE(line->relative);
}

// A described field of the wrong shape or an unknown member name is logged with the field's name.
TEST_F(UiFixture, DescribedTemplateFieldsOfTheWrongShapeAreReportedByName) {
  // The component is JSON text that is parsed for each case; the field is the piece of the message
  // that must appear in the log.
  struct Case {
    const char* component;
    const char* field;
  };
  // The three cases are an enum name that does not exist, three numbers for a vector of two, and a
  // name that is only the beginning of a real one, MiddleCenter. The last shows that a partial
  // name is not accepted.
  const Case cases[] = {
      {R"({"type": "ScrollRect", "movement": "Sideways"})", "field 'movement'"},
      {R"({"type": "RectTransform", "position": [1, 2, 3]})", "field 'position'"},
      {R"({"type": "Text", "alignment": "Middle"})", "field 'alignment'"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a message from an earlier case cannot satisfy a later one.
    engine::LogCapture log;
    // The explicit array call keeps the single component inside a list, the shape in which
    // templates hold their components.
    nlohmann::json t = {{"name", "Bad"},
                        {"components", nlohmann::json::array({nlohmann::json::parse(c.component)})}};
    // The returned object is ignored: the test pins the message, not whether an object is still
    // built.
    engine::Templates::InstantiateJson(t, root, "bad");
    EXPECT_TRUE(log.Contains(c.field, engine::LogLevel::Error)) << c.component;
  }
}

}  // namespace
