/*
 * Holds a swipeable pager, a line graphic and a safe-area fitter. The pager keeps a whole target
 * page and a fractional displayed position: dragging moves the position directly, SetPage moves
 * the target, and Step eases one to the other. Arrange turns the position into child offsets, so
 * movement shows at the next layout.
 */
#include "engine/ui/PagingLayout.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/base/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/Batch2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int PagingLayout::pageCount() { return static_cast<int>(Children().size()); }

// Clamps the page, so NextPage on the last page changes nothing. Listeners are called only when
// the target changes, at once and not when the easing ends.
void PagingLayout::SetPage(int page, bool animate) {
  int n = pageCount();
  if (n == 0) return;
  page = std::clamp(page, 0, n - 1);
  bool changed = page != _target;
  _target = page;
  if (!animate) _position = static_cast<float>(page);
  if (changed) onPageChanged.Invoke(page);
}

void PagingLayout::Arrange(RectTransform& self) {
  auto kids = Children();
  for (size_t i = 0; i < kids.size(); ++i) {
    auto* k = kids[i];
    k->anchorMin = {0, 0};
    k->anchorMax = {1, 1};
    k->sizeDelta = {0, 0};
    // With a width of 400 and a position of 1.5, page 2 sits 200 to the right and page 1 sits 200
    // to the left.
    k->anchoredPosition = {(static_cast<float>(i) - _position) * self.localSize.x, 0};
  }
}

void PagingLayout::Step(float dt) {
  if (_dragging) return;
  float target = static_cast<float>(_target);
  // The exponential makes easing independent of frame rate: two steps of dt / 2 cover as much as
  // one of dt. At speed 10, 0.1 seconds covers about 63% of the gap.
  float k = 1 - std::exp(-easeSpeed * dt);
  _position += (target - _position) * k;
  // The easing alone only approaches the target, so the last thousandth of a page is snapped.
  if (std::fabs(_position - target) < 0.001f) _position = target;
}

void PagingLayout::LateUpdate() { Step(Time::unscaledDeltaTime); }

void PagingLayout::OnBeginDrag(PointerEventData& e) {
  _dragging = true;
  _dragStart = e.position;
  _dragStartPos = _position;
}

void PagingLayout::OnDrag(PointerEventData& e) {
  if (!_dragging) return;
  auto& rt = RectOf(gameObject());
  float w = rt.worldRect.z > 0 ? rt.worldRect.z : 1;
  float n = static_cast<float>(std::max(1, pageCount()));
  // Moving the pointer right lowers the position, as the pages follow it. The limits allow 0.3 of
  // a page beyond either end: -0.3 to 2.3 for three pages.
  _position = std::clamp(_dragStartPos - (e.position.x - _dragStart.x) / w, -0.3f, n - 0.7f);
}

void PagingLayout::OnEndDrag(PointerEventData& e) {
  _dragging = false;
  float moved = _position - _dragStartPos;
  // Counts from the page nearest to where the drag began, which may be in mid-easing. From 1.0,
  // release at 1.25 with a fraction of 0.2 selects page 2; release at 1.1 returns to page 1.
  int page = static_cast<int>(std::lround(_dragStartPos));
  if (moved > swipeFraction)
    page += 1;
  else if (moved < -swipeFraction)
    page -= 1;
  SetPage(page);
}

void Polyline::Populate(UiDrawContext& ctx) {
  if (points.size() < 2) return;
  glm::vec4 col = DrawColor(ctx.alpha);
  auto& rt = rectTransform();
  glm::vec2 origin(rt.worldRect.x, rt.worldRect.y);
  auto at = [&](size_t i) {
    // The wrap lets the closing segment of a closed line run from the last point to the first.
    glm::vec2 p = points[i % points.size()];
    return relative ? origin + p * glm::vec2(rt.worldRect.z, rt.worldRect.w) : origin + p * rt.worldScale;
  };
  float half = thickness * 0.5f * rt.worldScale.y;
  size_t segs = closed ? points.size() : points.size() - 1;
  glm::vec4 w = Font::WhiteUv();
  glm::vec2 uv[4] = {{w.x, w.y}, {w.x, w.y}, {w.x, w.y}, {w.x, w.y}};
  Texture* atlas = Font::Default().atlas().get();
  for (size_t i = 0; i < segs; ++i) {
    glm::vec2 a = at(i), b = at(i + 1), d = b - a;
    float len = glm::length(d);
    // Repeated points have no direction, and the next line would divide by zero.
    if (len <= 0) continue;
    glm::vec2 n = glm::vec2(-d.y, d.x) / len * half, ext = d / len * half * 0.5f;  // slight overlap at joins
    glm::vec2 p[4] = {a - ext - n, b + ext - n, b + ext + n, a - ext + n};
    ctx.batch.Quad(atlas, p, uv, col, ctx.clip);
  }
}

// Turns the safe area into anchor fractions, so the parent has to cover the screen for the result
// to match. A left inset of 50 on a width of 1000 puts anchorMin.x at 0.05.
void SafeArea::FitSelf(RectTransform& self) {
  glm::vec4 safe = Screen::safeArea();
  float w = static_cast<float>(std::max(1, Screen::width())),
        h = static_cast<float>(std::max(1, Screen::height()));
  self.anchorMin = {safe.x / w, safe.y / h};
  self.anchorMax = {(safe.x + safe.z) / w, (safe.y + safe.w) / h};
  self.sizeDelta = {0, 0};
  self.anchoredPosition = {0, 0};
}

}  // namespace engine
