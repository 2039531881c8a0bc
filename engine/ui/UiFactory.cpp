/*
 * Builds ready-made controls as small object trees: a root rectangle, child rectangles for the
 * parts, images and texts on them, and last the control component with its references to those
 * parts. CreateRect and CreateStretched do the placing for everything except the canvas, and
 * AddImage and AddText supply the visuals. The larger builders reuse the smaller ones, as the
 * scroll view does with the scrollbar. The returned pointers refer to components owned by their
 * objects, so callers can adjust them further.
 */
#include "engine/ui/UiFactory.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::Ui {

Canvas* CreateCanvas(const std::string& name, int sortingOrder, Scene* scene, glm::vec2 reference) {
  GameObject* go = GameObject::Create(name, scene);
  // Rectangles created below the canvas take this layer over, since CreateRect copies its parent's
  // layer.
  go->layer = 5;  // "UI"
  go->AddComponent<RectTransform>();
  auto* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  c->referenceResolution = reference;
  return c;
}

RectTransform* CreateRect(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size) {
  GameObject* go = GameObject::Create(name, parent.gameObject().scene());
  go->layer = parent.gameObject().layer;
  go->transform().SetParent(&parent, false);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchor(anchor, position, size);
  return rt;
}

RectTransform* CreateStretched(Transform& parent, const std::string& name, glm::vec2 aMin, glm::vec2 aMax,
                               glm::vec2 offMin, glm::vec2 offMax) {
  // Created with the default centre anchor and size, which the lines below replace. SetOffsets
  // comes last because offsets are measured from the anchors. With anchors 0.2 to 0.8 and zero
  // offsets, a parent 20 wide gives a child 12 wide, inset by 4 on each side.
  auto* rt = CreateRect(parent, name);
  rt->anchorMin = aMin;
  rt->anchorMax = aMax;
  rt->pivot = {0.5f, 0.5f};
  rt->SetOffsets(offMin, offMax);
  return rt;
}

// Leaves raycastTarget at the Image default; builders that lay a decorative image over a control
// turn it off themselves.
Image* AddImage(RectTransform& rect, glm::vec4 color) {
  auto* img = rect.gameObject().AddComponent<Image>();
  img->color = color;
  return img;
}

Text* AddText(RectTransform& rect, const std::string& text, float fontSize, glm::vec4 color,
              TextAnchor alignment) {
  auto* t = rect.gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  // Keeps a label from taking the pointer away from the control it lies on.
  t->raycastTarget = false;
  return t;
}

Button* CreateButton(Transform& parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size, std::function<void()> onClick, glm::vec4 color) {
  auto* rt = CreateRect(parent, name, anchor, position, size);
  AddImage(*rt, color);
  auto* b = rt->gameObject().AddComponent<Button>();
  auto* text = CreateStretched(rt->transform(), "Text", {0, 0}, {1, 1});
  // The font follows the button's height: 40 high gives a size of 18.
  AddText(*text, label, size.y * 0.45f, {1, 1, 1, 1});
  // An empty std::function must not be added, as calling it would throw std::bad_function_call on
  // the first click.
  if (onClick) b->onClick.AddListener(std::move(onClick));
  return b;
}

Toggle* CreateToggle(Transform& parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size, bool isOn) {
  auto* rt = CreateRect(parent, name, anchor, position, size);
  // Makes the whole rectangle react to clicks, including the label's area, since the label itself
  // ignores pointers.
  auto* hit = rt->gameObject().AddComponent<RaycastTarget>();
  (void)hit;
  // The box is a square as high as the toggle. For a size of 160 x 20 the box is 20 x 20, the
  // checkmark 12 x 12, and the label starts at 28, which leaves a gap of 8.
  float box = size.y;
  auto* bg = CreateRect(rt->transform(), "Background", {0, 0.5f}, {0, 0}, {box, box});
  AddImage(*bg, {0.9f, 0.9f, 0.92f, 1});
  auto* mark = CreateStretched(bg->transform(), "Checkmark", {0.2f, 0.2f}, {0.8f, 0.8f});
  auto* markImg = AddImage(*mark, {0.2f, 0.65f, 0.3f, 1});
  markImg->raycastTarget = false;
  auto* text = CreateStretched(rt->transform(), "Label", {0, 0}, {1, 1}, {box + 8, 0}, {0, 0});
  AddText(*text, label, size.y * 0.6f, {1, 1, 1, 1}, TextAnchor::MiddleLeft);
  auto* t = rt->gameObject().AddComponent<Toggle>();
  t->targetGraphic = bg->gameObject().GetComponent<Image>();
  t->graphic = markImg;
  t->SetIsOnWithoutNotify(isOn);
  // The mark was created opaque, so a toggle that starts off needs its alpha brought to 0 here.
  markImg->color.a = isOn ? 1.0f : 0.0f;
  return t;
}

Slider* CreateSlider(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size, float min, float max, float value) {
  auto* rt = CreateRect(parent, name, anchor, position, size);
  auto* bg = CreateStretched(rt->transform(), "Background", {0, 0.3f}, {1, 0.7f});
  AddImage(*bg, {0.15f, 0.15f, 0.18f, 1});
  auto* fillArea = CreateStretched(rt->transform(), "Fill Area", {0, 0.3f}, {1, 0.7f});
  auto* fill = CreateStretched(fillArea->transform(), "Fill", {0, 0}, {0.5f, 1});
  // The fill ignores pointers, so a press on it reaches the background behind it.
  AddImage(*fill, {0.85f, 0.35f, 0.2f, 1})->raycastTarget = false;
  auto* handleArea = CreateStretched(rt->transform(), "Handle Slide Area", {0, 0}, {1, 1});
  auto* handle = CreateRect(handleArea->transform(), "Handle", {0.5f, 0.5f}, {0, 0}, {size.y, 0});
  handle->sizeDelta = {size.y, 0};
  auto* handleImg = AddImage(*handle, {0.95f, 0.95f, 0.95f, 1});
  auto* s = rt->gameObject().AddComponent<Slider>();
  s->targetGraphic = handleImg;
  s->fillRect = fill;
  s->handleRect = handle;
  // The limits go in before the value, so that the value is set against the requested range and
  // not the default one.
  s->minValue = min;
  s->maxValue = max;
  s->SetValueWithoutNotify(value);
  return s;
}

Scrollbar* CreateScrollbar(Transform& parent, const std::string& name, bool vertical) {
  // Placed with CreateRect's defaults; the caller is expected to anchor and size the bar, as
  // CreateScrollView does.
  auto* rt = CreateRect(parent, name);
  AddImage(*rt, {0.1f, 0.1f, 0.12f, 0.8f});
  auto* area = CreateStretched(rt->transform(), "Sliding Area", {0, 0}, {1, 1});
  auto* handle = CreateStretched(area->transform(), "Handle", {0, 0}, {1, 1});
  auto* img = AddImage(*handle, {0.7f, 0.7f, 0.75f, 1});
  auto* bar = rt->gameObject().AddComponent<Scrollbar>();
  bar->direction = vertical ? SliderDirection::BottomToTop : SliderDirection::LeftToRight;
  bar->handleRect = handle;
  bar->targetGraphic = img;
  return bar;
}

ScrollRect* CreateScrollView(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size, glm::vec2 contentSize, bool withBar) {
  auto* rt = CreateRect(parent, name, anchor, position, size);
  AddImage(*rt, {0.12f, 0.13f, 0.16f, 0.85f});
  auto* sr = rt->gameObject().AddComponent<ScrollRect>();
  // Width reserved at the right edge: a view 300 wide leaves a viewport of 284 with the bar and
  // the full 300 without it.
  float bar = withBar ? 16.0f : 0.0f;
  auto* view = CreateStretched(rt->transform(), "Viewport", {0, 0}, {1, 1}, {0, 0}, {-bar, 0});
  view->gameObject().AddComponent<RectMask2D>();
  // The viewport has no image of its own, so this is what pointers hit where the content leaves
  // gaps.
  view->gameObject().AddComponent<RaycastTarget>();
  // Anchor and pivot are both the top left corner, so the content starts aligned with the top left
  // of the viewport.
  auto* content = CreateRect(view->transform(), "Content", {0, 1}, {0, 0}, contentSize);
  sr->content = content;
  sr->viewport = view;
  if (withBar) {
    auto* sb = CreateScrollbar(rt->transform(), "Scrollbar Vertical", true);
    auto& sbr = RectOf(sb->gameObject());
    // Anchored along the whole right edge with the pivot on it: a sizeDelta of {16, 0} then means
    // 16 wide and exactly as high as the view.
    sbr.anchorMin = {1, 0};
    sbr.anchorMax = {1, 1};
    sbr.pivot = {1, 0.5f};
    sbr.sizeDelta = {bar, 0};
    sbr.anchoredPosition = {0, 0};
    sr->verticalScrollbar = sb;
  }
  return sr;
}

}  // namespace engine::Ui
