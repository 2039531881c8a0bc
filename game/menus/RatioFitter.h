#pragma once
// Keeps its rectangle at a fixed ratio of width to height, as large as fits inside the parent's
// rectangle and centred in it, so pictures drawn from anchored parts never stretch on a tall or a
// wide screen. A layout group only for the canvas's fitting pass; it places no children.
#include "engine/ui/LayoutGroup.h"

namespace game {

class RatioFitter final : public engine::LayoutGroup {
 public:
  float ratio = 16.0f / 9.0f;
  RatioFitter() { fitContent = true; }
  std::string TypeName() const override { return "RatioFitter"; }
  void FitSelf(engine::RectTransform& self) override;
  void Arrange(engine::RectTransform&) override {}
  static void Describe(engine::meta::Members<RatioFitter>& m) { m.Field("ratio", &RatioFitter::ratio); }
};

}  // namespace game
