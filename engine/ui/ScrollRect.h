#pragma once
// A scroll view: drag its content (a direct child of the viewport, which is this object unless
// set) horizontally and/or vertically, with inertia after release and an elastic or clamped edge.
// Positions are the content's anchoredPosition, in viewport units. normalizedPosition is 0..1 per
// axis: x 0 = left edge shown, y 0 = bottom edge shown (1 = top). Optional scroll bars follow the
// position and move it when dragged.
#include <glm/vec2.hpp>

#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };
DL_ENUM_NAMES(MovementType, Unrestricted, Elastic, Clamped)

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerDownHandler {
 public:
  std::string TypeName() const override { return "ScrollRect"; }
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // this object's rectangle when empty
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  Handle<Scrollbar> horizontalScrollbar;
  Handle<Scrollbar> verticalScrollbar;
  UiEvent<glm::vec2> onValueChanged;  // the normalized position, on every change

  glm::vec2 velocity{0.0f};
  bool dragging() const { return _dragging; }
  glm::vec2 normalizedPosition();
  void SetNormalizedPosition(glm::vec2 n);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);
  void StopMovement() { velocity = glm::vec2(0.0f); }
  // Advances inertia and the elastic return by `dt` real seconds (LateUpdate calls it).
  void Step(float dt);

  void Awake() override;
  void LateUpdate() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  // Template wiring: child paths resolved when the object awakes.
  std::string contentPath, viewportPath, horizontalScrollbarPath, verticalScrollbarPath;

  static void Describe(meta::Members<ScrollRect>& m) {
    m.Field("contentPath", &ScrollRect::contentPath).Stored("content");
    m.Field("viewportPath", &ScrollRect::viewportPath).Stored("viewport");
    m.Field("horizontalScrollbarPath", &ScrollRect::horizontalScrollbarPath).Stored("horizontalScrollbar");
    m.Field("verticalScrollbarPath", &ScrollRect::verticalScrollbarPath).Stored("verticalScrollbar");
    m.Field("horizontal", &ScrollRect::horizontal);
    m.Field("vertical", &ScrollRect::vertical);
    m.Field("movementType", &ScrollRect::movementType).Stored("movement");
    m.Field("inertia", &ScrollRect::inertia);
    m.Field("decelerationRate", &ScrollRect::decelerationRate);
    m.Field("elasticity", &ScrollRect::elasticity);
  }

 private:
  RectTransform& View();
  // Content bounds in viewport units (min corner, size) with the content at `position`.
  void Bounds(glm::vec2 position, glm::vec2& min, glm::vec2& size);
  glm::vec2 Offset(glm::vec2 position);
  void SetContentPosition(glm::vec2 p);
  void UpdateScrollbars();
  bool _dragging = false;
  glm::vec2 _pointerStart{0.0f}, _contentStart{0.0f}, _prevPosition{0.0f};
  glm::vec2 _lastNormalized{-1.0f};
  bool _updatingBars = false;
  void HookBars();  // listens to scroll bars set after Awake too
  Scrollbar* _hookedH = nullptr;
  Scrollbar* _hookedV = nullptr;
};

}  // namespace engine
