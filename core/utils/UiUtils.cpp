/*
 * Sets the alpha of graphics and derives rectangles for canvas elements, either from layout values
 * or from the stored world rectangle.
 */
#include "core/utils/UiUtils.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace core::Utils {

void SetAlpha(engine::Graphic& graphic, float a) { graphic.color.a = a; }

Rect GetScreenRect(const engine::RectTransform& rt) {
  glm::vec2 size = rt.size();
  // With pivot 0.5, anchor 100 and width 40, x is 80; a world scale of 2 then gives x 160 and
  // width 80.
  Rect local{rt.anchoredPosition.x - rt.pivot.x * size.x, rt.anchoredPosition.y - rt.pivot.y * size.y, size.x,
             size.y};
  return Scale(local, rt.worldScale.x);
}

Rect GetScreenRect2(const engine::RectTransform& rt) {
  return {rt.worldRect.x, rt.worldRect.y, rt.worldRect.z, rt.worldRect.w};
}

}  // namespace core::Utils
