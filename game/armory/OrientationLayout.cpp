/*
 * Switches a RectTransform between its template rectangle and a portrait one when the screen
 * changes shape. Awake must store the template's values before the first Apply overwrites them.
 */
#include "game/armory/OrientationLayout.h"

#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void OrientationLayout::Awake() {
  engine::RectTransform& r = engine::RectOf(gameObject());
  _landscape = {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta};
  Apply();
}

void OrientationLayout::Apply() {
  const int portrait = engine::Screen::height() > engine::Screen::width() ? 1 : 0;
  // Most frames end here, and a square screen counts as landscape.
  if (portrait == _applied) return;
  _applied = portrait;
  engine::RectTransform& r = engine::RectOf(gameObject());
  const Rect use = portrait ? Rect{anchorMin, anchorMax, pivot, position, size} : _landscape;
  r.anchorMin = use.anchorMin;
  r.anchorMax = use.anchorMax;
  r.pivot = use.pivot;
  r.anchoredPosition = use.position;
  r.sizeDelta = use.size;
}

}  // namespace game
