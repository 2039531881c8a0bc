#pragma once
// Fades and locks a subtree: its alpha multiplies every graphic below; with `interactable` off the
// controls below ignore input; with `blocksRaycasts` off pointers pass through the subtree.
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  std::string TypeName() const override { return "CanvasGroup"; }
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // False when a later group up the hierarchy does not want to be inherited from.
  bool ignoreParentGroups = false;
  static void Describe(meta::Members<CanvasGroup>& m) {
    m.Field("alpha", &CanvasGroup::alpha);
    m.Field("interactable", &CanvasGroup::interactable);
    m.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  }
};

// Clips the graphics below it to its rectangle (scroll views' viewports).
class RectMask2D : public Component {
 public:
  std::string TypeName() const override { return "RectMask2D"; }
};

}  // namespace engine
