#pragma once
// Base of the interactive controls: an interactable flag (also off when a CanvasGroup above says
// so), and a colour transition on its target graphic for the normal, highlighted, pressed and
// disabled states.
#include <glm/vec4.hpp>

#include "engine/base/Color.h"
#include "engine/meta/ColorMeta.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

struct ColorBlock {
  Color normalColor{1.0f};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  static void Describe(meta::Members<ColorBlock>& m) {
    m.Field("normalColor", &ColorBlock::normalColor);
    m.Field("highlightedColor", &ColorBlock::highlightedColor);
    m.Field("pressedColor", &ColorBlock::pressedColor);
    m.Field("disabledColor", &ColorBlock::disabledColor);
  }
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  ColorBlock colors;
  // The graphic tinted by the transition; the Graphic on the same object when not set.
  Handle<Graphic> targetGraphic;
  // Template fields shared by the controls: "interactable" and the transition colours, written flat
  // ("normalColor", "pressedColor", ...).
  static void Describe(meta::Members<Selectable>& m) {
    m.Field("interactable", &Selectable::interactable);
    m.Inline(&Selectable::colors);
  }

  bool IsInteractable() const;
  void SetInteractable(bool value) { interactable = value; }
  SelectionState state() const;
  bool isPointerDown() const { return _down; }
  bool isPointerInside() const { return _inside; }

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  void ApplyTransition();
  bool _down = false;
  bool _inside = false;
};

}  // namespace engine
