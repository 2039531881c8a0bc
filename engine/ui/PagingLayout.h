#pragma once
// Pages side by side: every active child fills the rectangle, page i placed i widths to the right.
// Swiping moves between pages: a release past `swipeFraction` of a page (or fast enough) goes to the
// next or previous page, otherwise back. The position eases to the target page in real time.
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class PagingLayout : public LayoutGroup,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  std::string TypeName() const override { return "PagingLayout"; }
  float swipeFraction = 0.2f;
  float easeSpeed = 10.0f;  // per second
  // Template fields (only the swipe threshold; the layout group's fields are not read for pages).
  static void Describe(meta::Members<PagingLayout>& m) {
    m.Field("swipeFraction", &PagingLayout::swipeFraction);
  }
  UiEvent<int> onPageChanged;

  int pageCount();
  int currentPage() const { return _target; }
  // The displayed position in pages (fractional while moving).
  float position() const { return _position; }
  void SetPage(int page, bool animate = true);
  void NextPage() { SetPage(_target + 1); }
  void PreviousPage() { SetPage(_target - 1); }
  void Step(float dt);

  void Arrange(RectTransform& self) override;
  void LateUpdate() override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  int _target = 0;
  float _position = 0;
  float _dragStartPos = 0;
  glm::vec2 _dragStart{0.0f};
  bool _dragging = false;
};

// A line through points given in the rectangle's units (from its bottom-left corner), `thickness`
// units wide; closed joins the last point to the first.
class Polyline : public Graphic {
 public:
  std::string TypeName() const override { return "Polyline"; }
  std::vector<glm::vec2> points;
  float thickness = 4.0f;
  bool closed = false;
  // Points as fractions of the rectangle (0..1) instead of units.
  bool relative = false;
  // Template fields; "points" is a list of [x, y].
  static void Describe(meta::Members<Polyline>& m) {
    m.Base<Graphic>();
    m.Field("points", &Polyline::points);
    m.Field("thickness", &Polyline::thickness);
    m.Field("closed", &Polyline::closed);
    m.Field("relative", &Polyline::relative);
  }
  void Populate(UiDrawContext& ctx) override;
};

// Keeps its rectangle on the screen's safe area (Screen::safeArea), for a child of a root canvas.
class SafeArea : public LayoutGroup {
 public:
  std::string TypeName() const override { return "SafeArea"; }
  SafeArea() { fitContent = true; }
  void FitSelf(RectTransform& self) override;
  void Arrange(RectTransform& self) override {}
};

}  // namespace engine
