/*
 * Turns pointer positions into values for a slider and a scroll bar, and shows the values by
 * moving the anchors of child rectangles. Both controls share the helpers that map a pointer to
 * 0..1 along the axis and place anchors, so a reversed direction is handled only there. Every
 * value change goes through Set, which limits the value, stores it, updates the visuals and then
 * raises the event if asked.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool Horizontal(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft;
}
bool Reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

// The pointer's position along the control's axis, 0..1.
float Fraction(RectTransform& rt, glm::vec2 p, SliderDirection d) {
  glm::vec4 r = rt.worldRect;
  // worldRect holds x, y, width, height; a zero extent gives 0 rather than a division by zero.
  float f = Horizontal(d) ? (r.z != 0 ? (p.x - r.x) / r.z : 0) : (r.w != 0 ? (p.y - r.y) / r.w : 0);
  f = std::clamp(f, 0.0f, 1.0f);
  // With x 100 and width 200, a pointer at 150 gives 0.25, or 0.75 for RightToLeft.
  return Reversed(d) ? 1 - f : f;
}

void SetAxisAnchors(RectTransform& rt, SliderDirection d, float from, float to) {
  int axis = Horizontal(d) ? 0 : 1;
  if (Reversed(d)) {
    // Mirroring also swaps the ends, so from stays the smaller: 0..0.3 becomes 0.7..1.
    float a = 1 - to, b = 1 - from;
    from = a;
    to = b;
  }
  rt.anchorMin[axis] = from;
  rt.anchorMax[axis] = to;
  rt.anchorMin[1 - axis] = 0;
  rt.anchorMax[1 - axis] = 1;
}

}  // namespace

float Slider::normalizedValue() const {
  // A minValue above maxValue works too: from 10 to 0, the value 4 gives -6 / -10 = 0.6.
  return maxValue == minValue ? 0.0f : std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Awake() {
  Selectable::Awake();
  Set(_value, false);
  UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
  // std::clamp needs ordered bounds, while minValue may be the larger.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  // An equal value raises no event, but the visuals are still redone because the range or
  // direction may have changed.
  if (v == _value) {
    UpdateVisuals();
    return;
  }
  _value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  if (auto* f = fillRect.Get()) {
    SetAxisAnchors(*f, direction, 0, n);
    f->sizeDelta = {0, 0};
    f->anchoredPosition = {0, 0};
  }
  if (auto* h = handleRect.Get()) {
    // Both anchors sit at the same point on the axis; sizeDelta is left alone so the handle keeps
    // its own length.
    SetAxisAnchors(*h, direction, n, n);
    h->anchoredPosition = {0, 0};
  }
}

void Slider::FromPointer(const PointerEventData& e) {
  if (!IsInteractable()) return;
  SetNormalizedValue(Fraction(RectOf(gameObject()), e.position, direction));
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  FromPointer(e);
}
void Slider::OnDrag(PointerEventData& e) { FromPointer(e); }

void Scrollbar::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
  size = std::clamp(s, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  v = std::clamp(v, 0.0f, 1.0f);
  // Snaps to evenly spaced stops including both ends: with 5 steps, 0.6 becomes round(2.4) / 4 =
  // 0.5.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  if (v == _value) {
    UpdateVisuals();
    return;
  }
  _value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(_value);
}

void Scrollbar::UpdateVisuals() {
  if (auto* h = handleRect.Get()) {
    // The handle travels only over the track it does not cover: size 0.2 and value 0.5 put it at
    // 0.4..0.6.
    float from = _value * (1 - size);
    SetAxisAnchors(*h, direction, from, from + size);
    h->sizeDelta = {0, 0};
    h->anchoredPosition = {0, 0};
  }
}

float Scrollbar::AxisFraction(const PointerEventData& e) const {
  auto& rt = RectOf(gameObject());
  return Fraction(rt, e.position, direction);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  float f = AxisFraction(e);
  float from = _value * (1 - size);
  if (f >= from && f <= from + size) {
    _grabOffset = f - from;  // grabbed the handle: keep where it was taken
  } else {
    _grabOffset = size * 0.5f;  // pressed the track: jump there
    // Inverts the handle placement: a press at 0.7 with size 0.2 gives 0.6 / 0.8 = 0.75, which
    // centres the handle on 0.7. A full-size handle has no travel, and the divisor would be zero.
    if (size < 1) SetValue((f - _grabOffset) / (1 - size));
  }
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!IsInteractable() || size >= 1) return;
  SetValue((AxisFraction(e) - _grabOffset) / (1 - size));
}

}  // namespace engine
