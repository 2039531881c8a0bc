/*
 * Works out which of four states a control is in and writes the matching colour to its target
 * graphic. Pointer events only set two flags, pressed and inside; state() combines them with the
 * interactable check on every call, so no stored state can go stale. Each event recolours at once,
 * and LateUpdate recolours again to pick up changes made directly to the public fields or to a
 * CanvasGroup above.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // The walk starts at this object, and a group's own flag is checked before its
  // ignoreParentGroups ends the walk. A disabled group is passed over entirely.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    auto* g = t->gameObject().GetComponent<CanvasGroup>();
    if (g && g->enabled()) {
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) break;
    }
  }
  return true;
}

SelectionState Selectable::state() const {
  // The order is the priority: disabled hides a press, and a press hides the highlight.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_down) return SelectionState::Pressed;
  if (_inside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  ApplyTransition();
}

void Selectable::OnDisable() {
  // Without this, a control disabled in mid-press could still count as pressed when enabled again.
  _down = _inside = false;
  ApplyTransition();
}

void Selectable::LateUpdate() { ApplyTransition(); }

void Selectable::ApplyTransition() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  switch (state()) {
    case SelectionState::Normal:
      g->stateTint = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      g->stateTint = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      g->stateTint = colors.pressedColor;
      break;
    case SelectionState::Disabled:
      g->stateTint = colors.disabledColor;
      break;
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) _down = true;
  ApplyTransition();
}
void Selectable::OnPointerUp(PointerEventData&) {
  _down = false;
  ApplyTransition();
}
void Selectable::OnPointerEnter(PointerEventData&) {
  _inside = true;
  ApplyTransition();
}
void Selectable::OnPointerExit(PointerEventData&) {
  _inside = false;
  ApplyTransition();
}

}  // namespace engine
