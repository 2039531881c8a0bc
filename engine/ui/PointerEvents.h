#pragma once
// Pointer events of the interface canvas and the handler interfaces components implement. The
// event system sends each event to the nearest object, from the hit graphic up through its
// ancestors, that has a component implementing the handler.
#include <glm/vec2.hpp>

#include "engine/scene/Handle.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  Handle<GameObject> pointerEnter;     // object under the pointer (the hit graphic's)
  Handle<GameObject> pointerPress;     // object that got the down (and may get the click)
  Handle<GameObject> rawPointerPress;  // the graphic hit at the down
  Handle<GameObject> pointerDrag;      // object that handles dragging for this press
  bool dragging = false;
  bool eligibleForClick = false;
  bool pressed = false;
  int clickCount = 0;
  double clickTime = 0;
  // Set by a handler to stop the event from bubbling further (unused by the built-in controls).
  bool used = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
