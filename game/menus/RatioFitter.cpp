/*
 * Sizes a rectangle from its parent's current size, trying the full width first and falling back
 * to the full height.
 */
#include "game/menus/RatioFitter.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

void RatioFitter::FitSelf(engine::RectTransform& self) {
  engine::Transform* parent = transform().parent();
  auto* prt = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!prt || ratio <= 0) return;
  const glm::vec2 room = prt->size();
  float w = room.x, h = room.x / ratio;
  // At 16:9, a 1600 by 800 parent would need height 900, so height becomes 800 and width about
  // 1422.
  if (h > room.y) {
    h = room.y;
    w = room.y * ratio;
  }
  self.anchorMin = self.anchorMax = {0.5f, 0.5f};
  self.pivot = {0.5f, 0.5f};
  self.anchoredPosition = {0, 0};
  self.sizeDelta = {std::max(0.0f, w), std::max(0.0f, h)};
}

}  // namespace game
