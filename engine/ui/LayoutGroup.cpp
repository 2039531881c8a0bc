/*
 * Computes the rectangles of a group's children for rows, columns and grids. FitSelf sizes the
 * group from its children's preferred sizes, and Arrange later divides the group's localSize among
 * them, so the group's own Compute has to run between the two. Rows and columns share the Axis
 * helper, which works from the top-left with y downwards; Place converts its results into anchors
 * and offsets.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Keeps the hierarchy order, which becomes the layout order. Only the child's own active flag is
// tested, and a disabled LayoutElement cannot exclude its object.
std::vector<RectTransform*> LayoutGroup::Children() {
  std::vector<RectTransform*> out;
  for (Transform* t : transform().children()) {
    GameObject& g = t->gameObject();
    if (!g.activeSelf()) continue;
    auto* rt = g.GetComponent<RectTransform>();
    if (!rt) continue;
    if (auto* le = g.GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

// Each axis is decided separately: a negative preferred value means unset and leaves sizeDelta in
// force, while 0 is a real size. Since Place writes sizeDelta, a stretched size becomes the next
// pass's input for a child without a preferred size.
glm::vec2 LayoutGroup::Preferred(RectTransform& c) {
  glm::vec2 s = c.sizeDelta;
  if (auto* le = c.gameObject().GetComponent<LayoutElement>(); le && le->enabled()) {
    if (le->preferredWidth >= 0) s.x = le->preferredWidth;
    if (le->preferredHeight >= 0) s.y = le->preferredHeight;
  }
  return s;
}

void LayoutGroup::Place(RectTransform& c, glm::vec2 topLeft, glm::vec2 size) {
  // With both anchors on the parent's top-left corner the size no longer depends on the parent, so
  // sizeDelta is the full size. For topLeft (10, 20), size (100, 50) and a centred pivot, the
  // position below becomes (60, -45).
  c.anchorMin = c.anchorMax = {0, 1};
  c.sizeDelta = size;
  // topLeft is measured from the parent's top-left corner, y downwards.
  c.anchoredPosition = {topLeft.x + c.pivot.x * size.x, -(topLeft.y + (1 - c.pivot.y) * size.y)};
}

namespace {

// Lays out one axis: positions and sizes of the children along it.
void Axis(LayoutGroup& g, const std::vector<glm::vec2>& pref, bool horizontal, float avail, float crossAvail,
          std::vector<glm::vec2>& pos, std::vector<glm::vec2>& size,
          const std::vector<RectTransform*>& kids) {
  size_t n = pref.size();
  float total = 0;
  for (auto& p : pref) total += horizontal ? p.x : p.y;
  // n is unsigned, so the test for an empty list keeps n - 1 from wrapping round to a huge count.
  total += g.spacing * (n > 0 ? n - 1 : 0);
  bool control = horizontal ? g.controlChildWidth : g.controlChildHeight;
  bool expand = horizontal ? g.forceExpandWidth : g.forceExpandHeight;
  bool controlCross = horizontal ? g.controlChildHeight : g.controlChildWidth;
  bool expandCross = horizontal ? g.forceExpandHeight : g.forceExpandWidth;
  // Free space is shared only when the group both controls and expands this axis: 300 available
  // with a total of 240 gives each of 3 children 20 more. Content that is too long is not shrunk.
  float extra = control && expand && n > 0 ? std::max(0.0f, avail - total) / n : 0;
  // The alignment is read as row * 3 + column. A value of 5 gives column 2 and row 1, hence
  // factors of 1.0 across and 0.5 down.
  int a = static_cast<int>(g.childAlignment);
  float mainAlign = horizontal ? (a % 3) * 0.5f : (a / 3) * 0.5f;
  float crossAlign = horizontal ? (a / 3) * 0.5f : (a % 3) * 0.5f;
  float used = total + extra * n;
  // Overflowing content starts at 0 whatever the alignment, so it runs out at the far end only.
  float cursor = std::max(0.0f, avail - used) * mainAlign;
  for (size_t i = 0; i < n; ++i) {
    float m = (horizontal ? pref[i].x : pref[i].y) + extra;
    float c = horizontal ? pref[i].y : pref[i].x;
    if (controlCross && expandCross) c = crossAvail;
    // Unlike the cursor this may go negative: a child larger than the cross size sticks out
    // according to the alignment, equally on both sides when centred.
    float crossPos = (crossAvail - c) * crossAlign;
    if (horizontal) {
      pos[i] = {cursor, crossPos};
      size[i] = {m, c};
    } else {
      pos[i] = {crossPos, cursor};
      size[i] = {c, m};
    }
    cursor += m + g.spacing;
  }
}

}  // namespace

void HorizontalLayoutGroup::FitSelf(RectTransform& self) {
  float total = padding.x + padding.y;
  auto kids = Children();
  for (auto* k : kids) total += Preferred(*k).x;
  total += spacing * (kids.empty() ? 0 : kids.size() - 1);
  self.sizeDelta.x = total;
  // Stretched anchors would add a share of the parent's width to sizeDelta, so they are collapsed
  // to make the total the actual width. The height is left alone.
  if (self.anchorMax.x != self.anchorMin.x) self.anchorMax.x = self.anchorMin.x;
}

void HorizontalLayoutGroup::Arrange(RectTransform& self) {
  auto kids = Children();
  std::vector<glm::vec2> pref, pos(kids.size()), size(kids.size());
  for (auto* k : kids) pref.push_back(Preferred(*k));
  // Padding is taken off here and its left and top parts are added back in Place, so Axis works in
  // a space that starts at 0.
  glm::vec2 inner = self.localSize - glm::vec2(padding.x + padding.y, padding.z + padding.w);
  Axis(*this, pref, true, inner.x, inner.y, pos, size, kids);
  for (size_t i = 0; i < kids.size(); ++i) Place(*kids[i], pos[i] + glm::vec2(padding.x, padding.z), size[i]);
}

void VerticalLayoutGroup::FitSelf(RectTransform& self) {
  float total = padding.z + padding.w;
  auto kids = Children();
  for (auto* k : kids) total += Preferred(*k).y;
  total += spacing * (kids.empty() ? 0 : kids.size() - 1);
  self.sizeDelta.y = total;
  if (self.anchorMax.y != self.anchorMin.y) self.anchorMax.y = self.anchorMin.y;
}

void VerticalLayoutGroup::Arrange(RectTransform& self) {
  auto kids = Children();
  std::vector<glm::vec2> pref, pos(kids.size()), size(kids.size());
  for (auto* k : kids) pref.push_back(Preferred(*k));
  glm::vec2 inner = self.localSize - glm::vec2(padding.x + padding.y, padding.z + padding.w);
  // The main axis is now the height, so the inner sizes are passed in swapped order.
  Axis(*this, pref, false, inner.y, inner.x, pos, size, kids);
  for (size_t i = 0; i < kids.size(); ++i) Place(*kids[i], pos[i] + glm::vec2(padding.x, padding.z), size[i]);
}

int GridLayoutGroup::ColumnCount(const RectTransform& self) const {
  if (columns > 0) return columns;
  float w = self.localSize.x - padding.x - padding.y;
  // n cells need n widths but only n - 1 gaps, so one gap is added before dividing: a width of 320
  // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The minimum of 1 also protects the
  // divisions by the column count.
  return std::max(1, static_cast<int>(std::floor((w + cellSpacing.x) / (cellSize.x + cellSpacing.x))));
}

// Fits the height only. An automatic column count depends on localSize.x, so the width from the
// latest Compute decides the number of rows.
void GridLayoutGroup::FitSelf(RectTransform& self) {
  auto kids = Children();
  int cols = columns > 0 ? columns : std::max(1, ColumnCount(self));
  // Rounds up so that a part-filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
  int rows = kids.empty() ? 0 : static_cast<int>((kids.size() + cols - 1) / cols);
  self.sizeDelta.y = padding.z + padding.w + rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y;
  if (self.anchorMax.y != self.anchorMin.y) self.anchorMax.y = self.anchorMin.y;
}

void GridLayoutGroup::Arrange(RectTransform& self) {
  auto kids = Children();
  int cols = ColumnCount(self);
  // A single short row is aligned by the cells it really has. With several rows all of them start
  // at the same x0, so a part-filled last row lines up with the columns above.
  int usedCols = std::min<int>(cols, static_cast<int>(kids.size()));
  float rowW = usedCols * cellSize.x + std::max(0, usedCols - 1) * cellSpacing.x;
  int a = static_cast<int>(childAlignment);
  float inner = self.localSize.x - padding.x - padding.y;
  float x0 = padding.x + std::max(0.0f, inner - rowW) * (a % 3) * 0.5f;
  for (size_t i = 0; i < kids.size(); ++i) {
    int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
    // Children take the cell size whatever their preferred size, and rows start at the top padding
    // because only the column part of the alignment is used.
    Place(*kids[i], {x0 + c * (cellSize.x + cellSpacing.x), padding.z + r * (cellSize.y + cellSpacing.y)},
          cellSize);
  }
}

}  // namespace engine
