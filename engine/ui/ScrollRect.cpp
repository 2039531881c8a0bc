/*
 * Scrolls a content rectangle inside a viewport by dragging, inertia, scrollbars or code. Bounds
 * measures the content in viewport units, Offset derives the correction that brings it back within
 * the edges, and SetContentPosition applies moves and refreshes the bars. Drag events move the
 * content directly while Step tracks its speed; after release Step coasts or springs back. Bar
 * changes return through the listeners set in HookBars, with a flag to break the loop.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

// Maps an overshoot to a smaller one with the same sign that never reaches viewSize: 100 past the
// edge of a 200 view gives (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target` (the usual smooth-damp of game engines).
float SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime, x = omega * dt;
  // A rational approximation of e^-x, which keeps falling towards 0 for long frames, so a large dt
  // does not make the spring blow up.
  float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (vel + omega * change) * dt;
  vel = (vel - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // True when the result has reached or passed the target from the starting side; it then stops
  // there with zero speed. dt must not be 0, which Step ensures.
  if ((target - current > 0) == (out > target)) {
    out = target;
    vel = (out - target) / dt;
  }
  return out;
}

// The path "." means the object itself. A RectTransform is added to the found object if missing,
// whereas other component types are only looked up.
template <class T>
Handle<T> Resolve(GameObject& self, const std::string& path) {
  if (path.empty()) return nullptr;
  Transform* t = path == "." ? &self.transform() : self.transform().Find(path);
  if (!t) return nullptr;
  if constexpr (std::is_same_v<T, RectTransform>)
    return &RectOf(t->gameObject());
  else
    return t->gameObject().GetComponent<T>();
}

}  // namespace

// An empty path leaves the handle as it is, so references assigned from code survive.
void ScrollRect::Awake() {
  if (!contentPath.empty()) content = Resolve<RectTransform>(gameObject(), contentPath);
  if (!viewportPath.empty()) viewport = Resolve<RectTransform>(gameObject(), viewportPath);
  if (!horizontalScrollbarPath.empty())
    horizontalScrollbar = Resolve<Scrollbar>(gameObject(), horizontalScrollbarPath);
  if (!verticalScrollbarPath.empty())
    verticalScrollbar = Resolve<Scrollbar>(gameObject(), verticalScrollbarPath);
  HookBars();
}

// Also runs on each Step, so a bar assigned later is still connected. The remembered pointer
// prevents a second listener on the same bar, and the listeners test a handle instead of using a
// raw this because the bar may outlive this component.
void ScrollRect::HookBars() {
  Handle<ScrollRect> self(this);
  if (auto* h = horizontalScrollbar.Get(); h && h != _hookedH) {
    _hookedH = h;
    h->onValueChanged.AddListener([self](float v) {
      if (self && !self->_updatingBars) self->SetHorizontalNormalizedPosition(v);
    });
  }
  if (auto* v = verticalScrollbar.Get(); v && v != _hookedV) {
    _hookedV = v;
    v->onValueChanged.AddListener([self](float value) {
      if (self && !self->_updatingBars) self->SetVerticalNormalizedPosition(value);
    });
  }
}

RectTransform& ScrollRect::View() { return viewport ? *viewport : RectOf(gameObject()); }

// Measures the content as if it stood at the given position: min is its bottom-left corner
// relative to the viewport's. The content is moved and computed for real, so its position and
// results must be restored at the end.
void ScrollRect::Bounds(glm::vec2 position, glm::vec2& min, glm::vec2& size) {
  RectTransform& v = View();
  RectTransform* c = content.Get();
  if (!c) {
    min = glm::vec2(0.0f);
    size = v.localSize;
    return;
  }
  glm::vec2 keep = c->anchoredPosition;
  c->anchoredPosition = position;
  // Lay the content out against the viewport as it now stands (the canvas does the same each frame).
  c->Compute(v.worldRect, v.worldScale, v.localSize);
  glm::vec2 s(v.worldScale.x != 0 ? v.worldScale.x : 1, v.worldScale.y != 0 ? v.worldScale.y : 1);
  min = (glm::vec2(c->worldRect.x, c->worldRect.y) - glm::vec2(v.worldRect.x, v.worldRect.y)) / s;
  size = glm::vec2(c->worldRect.z, c->worldRect.w) / s;
  c->anchoredPosition = keep;
  c->Compute(v.worldRect, v.worldScale, v.localSize);
}

// Returns the shift that brings the content back to its limits, 0 on an axis that is within them
// or disabled. With a view of 100 and a content width of 300, min.x 20 gives -20, and min.x -220
// leaves the right edge at 80 and gives 20.
glm::vec2 ScrollRect::Offset(glm::vec2 position) {
  glm::vec2 min, size;
  Bounds(position, min, size);
  glm::vec2 view = View().localSize, off(0.0f);
  if (horizontal) {
    if (size.x <= view.x)
      off.x = -min.x;  // smaller than the view: keep it at the left edge
    else if (min.x > 0)
      off.x = -min.x;
    else if (min.x + size.x < view.x)
      off.x = view.x - (min.x + size.x);
  }
  if (vertical) {
    float top = min.y + size.y;
    if (size.y <= view.y)
      off.y = view.y - top;  // smaller: keep it at the top edge
    else if (top < view.y)
      off.y = view.y - top;
    else if (min.y > 0)
      off.y = -min.y;
  }
  return off;
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  // A disabled axis keeps its current value, whatever the caller asked for.
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  if (p == c->anchoredPosition) return;
  c->anchoredPosition = p;
  // Computing at once keeps the content's worldRect in step with its new position before the next
  // canvas layout.
  c->Compute(View().worldRect, View().worldScale, View().localSize);
  UpdateScrollbars();
}

// 0 is left or bottom and 1 is right or top; overscrolled content gives values outside that range.
// With a view of 100, a width of 300 and min.x -50, x is 50 / 200 = 0.25. Content that fits
// reports left and top.
glm::vec2 ScrollRect::normalizedPosition() {
  RectTransform* c = content.Get();
  if (!c) return glm::vec2(0.0f);
  glm::vec2 min, size;
  Bounds(c->anchoredPosition, min, size);
  glm::vec2 view = View().localSize, n(0.0f);
  n.x = size.x > view.x ? -min.x / (size.x - view.x) : 0.0f;
  n.y = size.y > view.y ? -min.y / (size.y - view.y) : 1.0f;
  return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 n) {
  RectTransform* c = content.Get();
  if (!c) return;
  glm::vec2 min, size;
  Bounds(c->anchoredPosition, min, size);
  glm::vec2 view = View().localSize, p = c->anchoredPosition;
  // The wanted min is -n * (size - view), and the position moves by the difference from the
  // current one. For n 0.5, size 300, view 100 and min -50 that is -100 + 50 = -50.
  if (size.x > view.x) p.x += -n.x * (size.x - view.x) - min.x;
  if (size.y > view.y) p.y += -n.y * (size.y - view.y) - min.y;
  bool h = horizontal, v = vertical;
  horizontal = vertical = true;  // setting from code works on both axes
  SetContentPosition(p);
  horizontal = h;
  vertical = v;
  velocity = glm::vec2(0.0f);
  // Without this, the jump would count as drag speed in the next Step.
  _prevPosition = c->anchoredPosition;
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  SetNormalizedPosition({x, normalizedPosition().y});
}
void ScrollRect::SetVerticalNormalizedPosition(float y) {
  SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::UpdateScrollbars() {
  RectTransform* c = content.Get();
  if (!c) return;
  glm::vec2 min, size;
  Bounds(c->anchoredPosition, min, size);
  glm::vec2 view = View().localSize;
  glm::vec2 n = normalizedPosition();
  // While set, the bar listeners ignore changes, so a refresh cannot scroll the content again.
  _updatingBars = true;
  if (auto* h = horizontalScrollbar.Get()) {
    // The handle shows the visible share: a view of 100 over 300 gives a third.
    h->SetSize(size.x > 0 ? std::clamp(view.x / size.x, 0.0f, 1.0f) : 1.0f);
    h->SetValueWithoutNotify(n.x);
  }
  if (auto* v = verticalScrollbar.Get()) {
    v->SetSize(size.y > 0 ? std::clamp(view.y / size.y, 0.0f, 1.0f) : 1.0f);
    v->SetValueWithoutNotify(n.y);
  }
  _updatingBars = false;
  if (n != _lastNormalized) {
    // Stored before the call, so a listener that causes another refresh at the same position is
    // not called again.
    _lastNormalized = n;
    onValueChanged.Invoke(n);
  }
}

// Touching the view stops coasting content even if no drag follows.
void ScrollRect::OnPointerDown(PointerEventData&) { velocity = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content) return;
  _dragging = true;
  velocity = glm::vec2(0.0f);
  _pointerStart =
      View().ScreenToLocal(e.pressPosition);  // the content follows the finger from where it went down
  _contentStart = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!_dragging || !content) return;
  // Measured from the drag's start in viewport units, not added up per event, so the resistance
  // applied below does not accumulate. The viewport is used because the content itself moves.
  glm::vec2 delta = View().ScreenToLocal(e.position) - _pointerStart;
  glm::vec2 p = _contentStart + delta;
  glm::vec2 off = Offset(p);
  if (movementType == MovementType::Elastic) {
    glm::vec2 view = View().localSize;
    // p + off is the edge itself, from which the damped overshoot is taken back out. Dragged 50
    // too far in a view of 200, off is -50 and the content stays about 24 past the edge.
    if (off.x != 0) p.x += off.x - RubberDelta(off.x, view.x);  // resist past the edge
    if (off.y != 0) p.y += off.y - RubberDelta(off.y, view.y);
  } else if (movementType == MovementType::Clamped) {
    p += off;
  }
  SetContentPosition(p);
}

// The velocity is kept, so the next Step continues the movement.
void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::LateUpdate() { Step(Time::unscaledDeltaTime); }

void ScrollRect::Step(float dt) {
  HookBars();
  RectTransform* c = content.Get();
  // Both the spring and the speed estimate divide by dt, so a paused frame stops here.
  if (!c || dt <= 0) return;
  glm::vec2 p = c->anchoredPosition;
  glm::vec2 off = Offset(p);
  if (!_dragging && (off != glm::vec2(0.0f) || velocity != glm::vec2(0.0f))) {
    for (int axis = 0; axis < 2; ++axis) {
      if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
      // Past an edge the spring takes over from inertia and inherits its velocity, so a fling
      // slows and returns smoothly.
      if (movementType == MovementType::Elastic && off[axis] != 0) {
        float v = velocity[axis];
        p[axis] = SmoothDamp(p[axis], p[axis] + off[axis], v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
        velocity[axis] = v;
      } else if (inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.25,
        // two half-second steps each halve it.
        velocity[axis] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity[axis]) < 1) velocity[axis] = 0;
        p[axis] += velocity[axis] * dt;
      } else {
        velocity[axis] = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Coasting may have crossed an edge in this step, so the new position is checked again and
      // the speed dropped on the axis that hit.
      glm::vec2 o = Offset(p);
      p += o;
      for (int axis = 0; axis < 2; ++axis)
        if (o[axis] != 0) velocity[axis] = 0;
    }
    SetContentPosition(p);
  }
  if (_dragging && inertia) {
    glm::vec2 nv = (c->anchoredPosition - _prevPosition) / dt;
    // Blends towards the latest speed so that one uneven frame does not decide the fling: a dt of
    // 0.02 moves 20% of the way, 0.1 or more all the way.
    velocity = velocity + (nv - velocity) * std::min(1.0f, dt * 10);
  }
  // Has to follow the speed estimate, which needs the position from the previous Step.
  _prevPosition = c->anchoredPosition;
  // Runs even when nothing moved, since the content or view may have changed size.
  UpdateScrollbars();
}

}  // namespace engine
