#pragma once
// A control that calls its click listeners when tapped (down and up over it, without a drag taken
// by a scroll view), while interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  std::string TypeName() const override { return "Button"; }
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // Taps it from code (as a click would), when interactable.
  void Press();
};

}  // namespace engine
