#pragma once
// A second rectangle for a portrait screen: the object's RectTransform as set in the template is
// the landscape layout; while the screen is taller than wide the portrait rectangle is used
// instead. Checked every frame, so turning the device (or resizing the window) re-lays it out.
#include <glm/vec2.hpp>

#include "engine/meta/GlmMeta.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace game {

class OrientationLayout final : public engine::Component {
 public:
  glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0.0f}, size{100.0f};

  // Applies the layout for the current screen shape.
  void Apply();
  void Awake() override;
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }

  static void Describe(engine::meta::Members<OrientationLayout>& m) {
    m.Field("anchorMin", &OrientationLayout::anchorMin);
    m.Field("anchorMax", &OrientationLayout::anchorMax);
    m.Field("pivot", &OrientationLayout::pivot);
    m.Field("position", &OrientationLayout::position);
    m.Field("size", &OrientationLayout::size);
  }

 private:
  struct Rect {
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
  };
  Rect _landscape{};
  int _applied = -1;  // 0 landscape, 1 portrait
};

}  // namespace game
