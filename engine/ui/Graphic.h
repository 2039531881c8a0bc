#pragma once
// Base of everything the canvas draws (images, texts, polylines) and of invisible raycast targets.
// A graphic draws in its object's RectTransform; the canvas calls Populate in sibling order.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Color.h"
#include "engine/meta/ColorMeta.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace engine {

class Batch2D;
class RectTransform;

// What a graphic draws into: the batch, the clip rectangle and the alpha of its canvas groups.
struct UiDrawContext {
  Batch2D& batch;
  glm::vec4 clip;  // (x, y, w, h) in pixels; negative size: none
  float alpha = 1;
};

class Graphic : public Component {
 public:
  Color color{1.0f};
  // Whether pointer raycasts hit it.
  bool raycastTarget = true;
  // Set by selectables' colour transitions; multiplies `color`.
  Color stateTint{1.0f};
  // Template fields shared by the graphics.
  static void Describe(meta::Members<Graphic>& m) {
    m.Field("color", &Graphic::color);
    m.Field("raycastTarget", &Graphic::raycastTarget);
  }

  RectTransform& rectTransform();
  // The colour drawn: color x stateTint x the canvas groups' alpha.
  glm::vec4 DrawColor(float groupAlpha) const;
  virtual void Populate(UiDrawContext& ctx) {}
  // True when a pointer at `screenPoint` hits it (inside its rectangle by default).
  virtual bool HitTest(glm::vec2 screenPoint);
};

// A raycast target that draws nothing (touch surfaces, blockers).
class RaycastTarget : public Graphic {
 public:
  std::string TypeName() const override { return "RaycastTarget"; }
};

}  // namespace engine
