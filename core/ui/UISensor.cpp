/*
 * Relays pointer callbacks to listeners while tracking press and drag state. A press stores the
 * start position, drags move the current one, and the per-frame update repeats the press event
 * while the pointer is held inside.
 */
#include "core/ui/UISensor.h"

#include "engine/scene/DescribedFields.h"

namespace core {

void UISensor::OnBeginDrag(engine::PointerEventData& e) {
  OnBeginDragEvent.Invoke(e);
  // Set until the end of the drag, so a click that arrives before then is swallowed.
  m_isDragging = true;
}

void UISensor::OnDrag(engine::PointerEventData& e) {
  _currentPointerData = e;
  _currentPosition = e.position;
  OnDragEvent.Invoke(e);
}

void UISensor::OnEndDrag(engine::PointerEventData& e) {
  OnEndDragEvent.Invoke(e);
  m_isDragging = false;
}

void UISensor::OnPointerClick(engine::PointerEventData& e) {
  if (!m_isDragging) OnPointerClickEvent.Invoke(e);
}

void UISensor::OnPointerDown(engine::PointerEventData& e) {
  _onPressPosition = e.position;
  _currentPosition = e.position;
  _currentPointerData = e;
  OnPointerDownEvent.Invoke(e);
  // Set after the event, so down listeners still see IsPressed false and a zero stick vector; up
  // listeners, in turn, still see the pressed state.
  m_isPressed = true;
  _pressInProgress = true;
}

void UISensor::OnPointerUp(engine::PointerEventData& e) {
  OnPointerUpEvent.Invoke(e);
  m_isPressed = false;
  _pressInProgress = false;
}

void UISensor::OnPointerExit(engine::PointerEventData&) { m_isPressed = false; }

void UISensor::OnPointerEnter(engine::PointerEventData&) {
  // Sliding back in resumes the press only if it began on this sensor.
  if (_pressInProgress) m_isPressed = true;
}

void UISensor::Update() {
  // Sends the data stored by the last down or drag.
  if (m_isPressed) OnPointerPressEvent.Invoke(_currentPointerData);
}

void UISensor::Register() { engine::RegisterDescribedComponent<UISensor>("UISensor"); }

}  // namespace core
