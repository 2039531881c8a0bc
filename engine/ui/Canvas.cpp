/*
 * Keeps a registry of enabled canvases and runs the root ones through two passes: layout, then
 * collection into draw lists. Layout walks each tree from parent to child, so every rectangle is
 * computed from one already known. Collection flattens the trees into lists sorted by order,
 * carrying clip, alpha and raycast state downwards. Drawing reads these lists forwards and
 * raycasting reads them backwards, so what is painted last is hit first. Both lay out first,
 * because collection and hit tests use the computed rectangles.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/render/Batch2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A function-local static exists from its first use, so registration does not depend on the order
// in which static objects are initialised.
std::vector<Handle<Canvas>>& Registry() {
  static std::vector<Handle<Canvas>> r;
  return r;
}

std::vector<Canvas*> RootCanvases() {
  auto& r = Registry();
  // Dead handles go first, since the loop below dereferences each one.
  std::erase_if(r, [](const Handle<Canvas>& h) { return !h; });
  std::vector<Canvas*> out;
  for (auto& h : r)
    if (h->isActiveAndEnabled() && h->isRootCanvas()) out.push_back(h.Get());
  return out;
}

// An inactive object ends the walk for its whole subtree. An object without a RectTransform passes
// its parent's rectangle, scale and size on unchanged.
void LayoutTree(GameObject& go, const glm::vec4& parentWorld, const glm::vec2& parentScale,
                const glm::vec2& parentSize) {
  if (!go.activeSelf()) return;
  glm::vec4 world = parentWorld;
  glm::vec2 scale = parentScale, size = parentSize;
  if (auto* rt = go.GetComponent<RectTransform>()) {
    auto* group = go.GetComponent<LayoutGroup>();
    // The order matters: fitting changes the group's own size before Compute reads it, and Arrange
    // needs the computed rectangle but must place the children before the recursion computes them.
    if (group && group->enabled() && group->fitContent) group->FitSelf(*rt);
    rt->Compute(parentWorld, parentScale, parentSize);
    if (group && group->enabled()) group->Arrange(*rt);
    world = rt->worldRect;
    scale = rt->worldScale;
    size = rt->localSize;
  }
  for (Transform* c : go.transform().children()) LayoutTree(c->gameObject(), world, scale, size);
}

void LayoutCanvas(Canvas& canvas) {
  glm::vec2 screen(Screen::width(), Screen::height());
  float k = Canvas::ComputeScale(canvas, screen);
  canvas.scaleFactor = k;
  auto& rt = RectOf(canvas.gameObject());
  // The root canvas covers the screen: its size in canvas units is the screen over the scale.
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  rt.anchoredPosition = {0, 0};
  // With a 1920 pixel wide screen and a scale of 1.5 the root is 1280 units wide. Anchors, pivot
  // and position are overwritten on each layout, so values set on a root canvas do not last.
  rt.sizeDelta = screen / k;
  auto& t = canvas.transform();
  if (t.localScale() != glm::vec3(1.0f)) t.SetLocalScale(glm::vec3(1.0f));
  LayoutTree(canvas.gameObject(), glm::vec4(0, 0, screen), glm::vec2(k), screen / k);
}

struct DrawItem {
  Graphic* graphic;
  glm::vec4 clip;
  float alpha;
  bool raycastable;
};
struct DrawList {
  int order;
  std::vector<DrawItem> items;
};

// Rectangles are (x, y, width, height), and a negative width means no clip. (0, 0, 100, 100) with
// (80, 50, 100, 100) gives (80, 50, 20, 50). Disjoint rectangles are held at size zero, since a
// negative width would read as unclipped.
glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
  if (a.z < 0) return b;
  if (b.z < 0) return a;
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Appends the subtree to `list` in drawing order, parents before children. Clip, alpha and
// raycastable are passed by value, so a change made here reaches descendants but not siblings.
void Collect(GameObject& go, glm::vec4 clip, float alpha, bool raycastable, DrawList& list,
             std::vector<DrawList>& lists, bool isRoot) {
  if (!go.activeSelf()) return;
  if (!isRoot) {
    if (auto* c = go.GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) {
      // A sorting override: this subtree forms its own draw list.
      DrawList sub{c->sortingOrder, {}};
      // Passing true for isRoot skips the override test on this same canvas, which would otherwise
      // recurse without end. The inherited clip and alpha still apply to the separate list.
      Collect(go, clip, alpha, raycastable, sub, lists, true);
      lists.push_back(std::move(sub));
      return;
    }
  }
  if (auto* group = go.GetComponent<CanvasGroup>(); group && group->enabled()) {
    // A group at 0.8 under one at 0.5 gives 0.4, or 0.8 when it ignores its parents. Raycast
    // blocking has no such exception: once off, it stays off for everything below.
    alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    raycastable = raycastable && group->blocksRaycasts;
  }
  auto* rt = go.GetComponent<RectTransform>();
  for (auto* g : go.GetComponents<Graphic>())
    if (g->enabled()) list.items.push_back({g, clip, alpha, raycastable && g->raycastTarget});
  // The clip is narrowed after this object's own graphics were added, so a mask limits its
  // children and not itself.
  if (rt)
    if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled())
      clip = Intersect(clip, rt->worldRect);
  for (Transform* c : go.transform().children())
    Collect(c->gameObject(), clip, alpha, raycastable, list, lists, false);
}

std::vector<DrawList> BuildLists() {
  std::vector<DrawList> lists;
  for (Canvas* c : RootCanvases()) {
    DrawList main{c->sortingOrder, {}};
    std::vector<DrawList> nested;
    Collect(c->gameObject(), glm::vec4(0, 0, -1, -1), 1.0f, true, main, nested, true);
    lists.push_back(std::move(main));
    for (auto& n : nested) lists.push_back(std::move(n));
  }
  // The sort must be stable: lists of equal order keep the order in which they were gathered,
  // which for root canvases is that of the registry.
  std::stable_sort(lists.begin(), lists.end(),
                   [](const DrawList& a, const DrawList& b) { return a.order < b.order; });
  return lists;
}

}  // namespace

// Disabled canvases above do not count, so disabling a parent canvas turns a nested one into a
// root.
bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

// A 2560 x 720 screen against 1280 x 720 has log ratios 1 and 0; matching at 0.5 gives 2^0.5,
// about 1.41. A reference size that is not positive falls back to scaleFactor, or to 1 if that is
// not positive either.
float Canvas::ComputeScale(const Canvas& c, glm::vec2 screen) {
  if (c.scaleMode == CanvasScaleMode::ConstantPixelSize || c.referenceResolution.x <= 0 ||
      c.referenceResolution.y <= 0)
    return c.scaleFactor > 0 ? c.scaleFactor : 1.0f;
  // Blend the width and height ratios in log space, so that matching halfway is symmetrical.
  float lw = std::log2(screen.x / c.referenceResolution.x),
        lh = std::log2(screen.y / c.referenceResolution.y);
  float m = std::clamp(c.matchWidthOrHeight, 0.0f, 1.0f);
  return std::pow(2.0f, lw + (lh - lw) * m);
}

void Canvas::OnEnable() {
  auto& r = Registry();
  // Guards against a double entry, which would lay out and draw the canvas twice.
  for (auto& h : r)
    if (h.Get() == this) return;
  r.emplace_back(this);
}
void Canvas::OnDisable() {
  std::erase_if(Registry(), [this](const Handle<Canvas>& h) { return !h || h.Get() == this; });
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : RootCanvases()) LayoutCanvas(*c);
}

void Canvas::BuildAll(Batch2D& batch) {
  ForceUpdateCanvases();
  batch.Clear();
  for (auto& list : BuildLists())
    for (auto& item : list.items) {
      UiDrawContext ctx{batch, item.clip, item.alpha};
      item.graphic->Populate(ctx);
    }
}

std::vector<Graphic*> Canvas::RaycastAll(glm::vec2 p) {
  std::vector<Graphic*> hits;
  ForceUpdateCanvases();
  auto lists = BuildLists();
  // Both loops run in reverse so that the topmost graphic comes first in the result.
  for (auto l = lists.rbegin(); l != lists.rend(); ++l)
    for (auto i = l->items.rbegin(); i != l->items.rend(); ++i) {
      if (!i->raycastable) continue;
      // A point outside the clip misses even if the graphic's own rectangle contains it, so
      // content scrolled out of a mask takes no input.
      if (i->clip.z >= 0 && !(p.x >= i->clip.x && p.x <= i->clip.x + i->clip.z && p.y >= i->clip.y &&
                              p.y <= i->clip.y + i->clip.w))
        continue;
      if (i->graphic->HitTest(p)) hits.push_back(i->graphic);
    }
  return hits;
}

}  // namespace engine
