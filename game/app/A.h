#pragma once
// The game's scene-root base and service locator. Static references point at the run's main
// objects while the run scene is loaded; each is added with the system that owns the object.
#include <functional>

#include "core/root/BaseA.h"
#include "game/data/EQualityLevel.h"

namespace game {

// The render resolution for a quality level: the display size times 0.5 (Low), 0.6666667 (Medium)
// or 1.0 (Best), each product rounded to the nearest integer with halves to even; the engine's
// quality level is 1 for Best and 0 otherwise.
struct QualityResolution {
  int width;
  int height;
  int engineQualityLevel;
};
QualityResolution ResolutionForQuality(EQualityLevel level, int targetW, int targetH);

class A : public core::BaseA {
 protected:
  // The one-time game initialisation (first root of the process).
  void HandlePreInitGame() override;
  // Quit: saves every record marked for automatic saving.
  void HandleUninitGame() override;
};

// Base of the first-launch, menu and run roots: wires the interface sounds and applies the
// quality setting.
class ABaseScene : public A {
 protected:
  void HandleInitGameState() override;
  std::function<void()> ClearLinksAction() const override { return &ABaseScene::ReleaseLinks; }
  static void ReleaseLinks();
  void ApplyQuality();
};

}  // namespace game
