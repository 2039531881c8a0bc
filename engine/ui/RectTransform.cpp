/*
 * Converts anchors, pivot and offsets into a screen rectangle. Compute reads the parent's results
 * and stores worldRect, worldScale and localSize, so parents must be computed before children;
 * Contains and ScreenToLocal use those stored values and lag behind field changes until the next
 * Compute.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

namespace engine {

void RectTransform::SetFill() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

void RectTransform::SetAnchor(glm::vec2 ap, glm::vec2 position, glm::vec2 size) {
  anchorMin = anchorMax = pivot = ap;
  anchoredPosition = position;
  sizeDelta = size;
}

// With position 10, size 100 and pivot 0.5 the offsets are -40 and 60; SetOffsets inverts this,
// giving size 100 and position -40 + 50 = 10.
glm::vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
glm::vec2 RectTransform::offsetMax() const {
  return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot);
}
void RectTransform::SetOffsets(glm::vec2 mn, glm::vec2 mx) {
  sizeDelta = mx - mn;
  anchoredPosition = mn + sizeDelta * pivot;
}

void RectTransform::Compute(const glm::vec4& parentWorld, const glm::vec2& parentScale, const glm::vec2& P) {
  glm::vec2 size = (anchorMax - anchorMin) * P + sizeDelta;
  glm::vec2 anchorRef = (anchorMin + (anchorMax - anchorMin) * pivot) * P;
  glm::vec2 pivotLocal = anchorRef + anchoredPosition;  // in the parent's units, from its bottom-left
  glm::vec3 s = transform().localScale();
  glm::vec2 scale = parentScale * glm::vec2(s.x, s.y);
  glm::vec2 pivotWorld = glm::vec2(parentWorld.x, parentWorld.y) + parentScale * pivotLocal;
  // Steps back from the pivot by the scaled size, which keeps the pivot point fixed under scaling.
  // A centred 100x100 child of an 800x600 parent at scale 2 and origin 0 has its pivot at (800,
  // 600) and its origin at (700, 500).
  glm::vec2 origin = pivotWorld - scale * pivot * size;
  worldRect = {origin.x, origin.y, scale.x * size.x, scale.y * size.y};
  worldScale = scale;
  localSize = size;
}

bool RectTransform::Contains(glm::vec2 p) const {
  // A rectangle scaled to nothing (a control hidden by a zero scale) covers no point, not even the
  // line it collapsed onto.
  if (worldRect.z == 0 || worldRect.w == 0) return false;
  // A negative scale gives a negative width or height, so the edges are sorted first.
  float x0 = std::min(worldRect.x, worldRect.x + worldRect.z),
        x1 = std::max(worldRect.x, worldRect.x + worldRect.z);
  float y0 = std::min(worldRect.y, worldRect.y + worldRect.w),
        y1 = std::max(worldRect.y, worldRect.y + worldRect.w);
  return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 p) const {
  // A zero scale is replaced by 1 to avoid dividing by zero.
  glm::vec2 s(worldScale.x != 0 ? worldScale.x : 1, worldScale.y != 0 ? worldScale.y : 1);
  return (p - glm::vec2(worldRect.x, worldRect.y)) / s;
}

// May change the object: a missing component is added with its default anchors and size.
RectTransform& RectOf(GameObject& object) {
  if (auto* r = object.GetComponent<RectTransform>()) return *r;
  return *object.AddComponent<RectTransform>();
}

}  // namespace engine
