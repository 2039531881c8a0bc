#pragma once
// An invisible touch surface: turns pointer input over its rectangle into events, a pressed state
// and a stick-like drag vector (the run's control buttons and swipe area are sensors).
#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace core {

class UISensor final : public engine::Graphic,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
 public:
  using PointerDataEvent = engine::UiEvent<const engine::PointerEventData&>;
  PointerDataEvent OnBeginDragEvent, OnDragEvent, OnEndDragEvent, OnPointerClickEvent, OnPointerDownEvent,
      OnPointerPressEvent, OnPointerUpEvent;

  bool IsPressed() const { return m_isPressed; }
  // While pressed: the current pointer position minus the press position; else (0, 0).
  glm::vec2 GetStickInfo() const {
    return m_isPressed ? _currentPosition - _onPressPosition : glm::vec2(0.0f);
  }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void Update() override;
  void OnDisable() override { m_isPressed = false; }
  std::string TypeName() const override { return "UISensor"; }

  static void Describe(engine::meta::Members<UISensor>& m) { m.Base<engine::Graphic>(); }
  // Registers "UISensor" for templates.
  static void Register();

 private:
  engine::PointerEventData _currentPointerData;
  glm::vec2 _currentPosition{0.0f};
  glm::vec2 _onPressPosition{0.0f};
  bool m_isDragging = false;
  bool m_isPressed = false;
  bool _pressInProgress = false;  // the pointer went down here and has not gone up
};

}  // namespace core
