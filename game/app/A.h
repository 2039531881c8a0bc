#pragma once
// The game's scene-root base and service locator. Static references point at the run's main
// objects while the run scene is loaded; each is added with the system that owns the object.
#include <functional>
#include <memory>

#include "core/root/BaseA.h"
#include "engine/scene/Handle.h"
#include "game/data/EQualityLevel.h"

namespace core {
class ObjectPool;
}

namespace game {

class LevelController;
class Player;
class PlayerPosition;
class EnviromentSwitcher;
class SpawnerSwitcher;
class RunGist;
class UISoundsManager;

// The render resolution for a quality level: the display size times the level's render scale (the
// graphic settings book's QualityToRenderScale), each product rounded to the nearest integer with
// halves to even; the engine's quality level is 1 for Best and 0 otherwise. A book without a sound
// scale for the level is reported once and the level's usual scale is used: 0.5 (Low), 0.6666667
// (Medium) or 1.0 (Best).
struct QualityResolution {
  int width;
  int height;
  int engineQualityLevel;
};
QualityResolution ResolutionForQuality(EQualityLevel level, int targetW, int targetH);
QualityResolution ResolutionForQuality(EQualityLevel level, int targetW, int targetH, float scale);
// The render scale of the level from the graphic settings book (or the usual one, as above).
float RenderScaleForQuality(EQualityLevel level);

class A : public core::BaseA {
 public:
  // The run's main objects, set by the run root when the run scene is wired and cleared when it is
  // left. Empty outside a run; the handles answer "gone" once their object is destroyed.
  static inline engine::Handle<game::LevelController> LevelController;
  static inline engine::Handle<game::Player> Player;
  static inline std::shared_ptr<game::PlayerPosition> PlayerPosition;
  static inline engine::Handle<game::EnviromentSwitcher> EnviromentSwitcher;
  static inline engine::Handle<game::SpawnerSwitcher> SpawnerSwitcher;
  static inline engine::Handle<core::ObjectPool> CommonPool;
  static inline engine::Handle<core::ObjectPool> BlockPool;
  static inline engine::Handle<core::ObjectPool> EffectsPool;
  // The heads-up display of the run (the run screen), found in the run scene.
  static inline engine::Handle<game::RunGist> RunGist;
  // The interface sound player of the scene (menu, first launch and run), while the scene lives.
  static inline engine::Handle<game::UISoundsManager> UISoundsManager;
  // Every run reference back to empty (leaving the run scene; the global reset).
  static void ResetRunLinks();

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
