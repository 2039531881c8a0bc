/*
 * Supplies the defaults shared by drawable elements: their rectangle, a tint where groups fade
 * only alpha, and rectangular hit tests.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() { return RectOf(gameObject()); }
glm::vec4 Graphic::DrawColor(float groupAlpha) const {
  glm::vec4 c = color * stateTint;
  c.a *= groupAlpha;
  return c;
}
bool Graphic::HitTest(glm::vec2 p) { return rectTransform().Contains(p); }

}  // namespace engine
