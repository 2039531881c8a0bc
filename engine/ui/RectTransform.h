#pragma once
// The interface layout of an object: a component beside its Transform (which still holds the
// hierarchy and the scale). Sizes are in canvas units; the canvas maps them to pixels.
//
// Layout against the parent's rectangle P (size in the parent's units):
//   anchor box  = from anchorMin * P to anchorMax * P
//   size        = (anchorMax - anchorMin) * P + sizeDelta
//   pivot point = lerp(anchor box corners, pivot) + anchoredPosition
//   the rectangle sits with its `pivot` fraction on the pivot point; the Transform's local scale
//   (x, y) scales it around the pivot, and everything below it.
// The computed rectangle in screen pixels (bottom-left origin) is `worldRect` after the canvas
// lays out (every frame, and on Canvas::ForceUpdateCanvases).
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/meta/GlmMeta.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform : public Component {
 public:
  std::string TypeName() const override { return "RectTransform"; }

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  // Template fields, [x, y] each.
  static void Describe(meta::Members<RectTransform>& m) {
    m.Field("anchorMin", &RectTransform::anchorMin);
    m.Field("anchorMax", &RectTransform::anchorMax);
    m.Field("pivot", &RectTransform::pivot);
    m.Field("anchoredPosition", &RectTransform::anchoredPosition).Stored("position");
    m.Field("sizeDelta", &RectTransform::sizeDelta).Stored("size");
  }

  // Stretches to fill the parent (anchors 0..1, no offsets).
  void SetFill();
  // Anchors and pivot at one point of the parent, e.g. (0, 1) top-left, with a fixed size.
  void SetAnchor(glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size);
  // Offsets of the rectangle's corners from its anchors (as layout editors show them).
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);

  // Results of the last layout pass.
  glm::vec4 worldRect{0.0f};   // x, y, w, h in screen pixels
  glm::vec2 worldScale{1.0f};  // pixels per canvas unit here
  glm::vec2 localSize{0.0f};   // size in this rectangle's own units (children's parent size)
  // Size in canvas units as laid out (rect.width/height).
  glm::vec2 size() const { return localSize; }
  bool Contains(glm::vec2 screenPoint) const;
  // A screen point in this rectangle's units, from its bottom-left corner.
  glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;

  // Computes this rectangle from the parent's result; the canvas calls it top-down.
  void Compute(const glm::vec4& parentWorld, const glm::vec2& parentScale, const glm::vec2& parentLocalSize);
};

// The RectTransform of an object, added when it has none.
RectTransform& RectOf(GameObject& object);

}  // namespace engine
