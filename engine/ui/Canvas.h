#pragma once
// The root of an interface tree drawn over the 3D scene (screen-space overlay). It lays out the
// RectTransforms below it against the screen, draws its graphics in sibling order (depth first)
// and answers pointer raycasts. A nested Canvas with `overrideSorting` draws its subtree in its own
// sorting order instead (a template's sorting override). Canvases with a higher sortingOrder draw on
// top; equal orders keep creation order.
//
// Canvas units: with ScaleWithScreenSize the canvas is referenceResolution scaled to the screen,
// matching width (0) or height (1) or between; ConstantPixelSize uses scaleFactor as given.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/meta/GlmMeta.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace engine {

class Batch2D;
class Graphic;
class RectTransform;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
 public:
  std::string TypeName() const override { return "Canvas"; }

  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1.0f;  // computed for ScaleWithScreenSize
  // Template fields; a written "scaleFactor" also switches to a constant pixel size.
  static void Describe(meta::Members<Canvas>& m) {
    m.Field("scaleFactor", &Canvas::scaleFactor).Set(&Canvas::SetConstantScale);
    m.Field("sortingOrder", &Canvas::sortingOrder);
    m.Field("overrideSorting", &Canvas::overrideSorting);
    m.Field("referenceResolution", &Canvas::referenceResolution);
    m.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight).Stored("match");
  }

  bool isRootCanvas() const;
  // A constant pixel size of `factor` canvas pixels per unit.
  void SetConstantScale(float factor) {
    scaleMode = CanvasScaleMode::ConstantPixelSize;
    scaleFactor = factor;
  }

  // Lays out every root canvas against the screen now.
  static void ForceUpdateCanvases();
  // Lays out and builds the triangles of every canvas (what the renderer draws).
  static void BuildAll(Batch2D& batch);
  // The graphics under a screen point that take raycasts, topmost first, across all canvases (laid
  // out first).
  static std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint);
  // The canvas scale a screen size gives (exposed for tests).
  static float ComputeScale(const Canvas& canvas, glm::vec2 screen);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
