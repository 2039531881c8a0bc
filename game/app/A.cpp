/*
 * Turns a quality level into a render size, and sets and clears the shared references that game
 * code reaches through A. The scale comes from the graphic settings book, with built-in values
 * when the book cannot supply it. Scene roots fill the interface sound link first and then apply
 * the sound and quality settings.
 */
#include "game/app/A.h"

#include "engine/scene/Scene.h"
#include "game/sound/SoundSettings.h"
#include "game/sound/UISoundsManager.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/books/BookError.h"
#include "engine/base/Log.h"
#include "game/app/Startup.h"
#include "game/books/Books.h"

namespace game {

float RenderScaleForQuality(EQualityLevel level) {
  try {
    return Books::GraphicSettings().GetRenderScale(level);
  } catch (const core::BookError& e) {
    // One flag serves all levels: after the first failure, a failure for another level is not
    // logged either.
    static bool reported = false;
    if (!std::exchange(reported, true))
      engine::Log::Error(std::string("Books/") + Books::kGraphicSettingsPath + ": " + e.what());
    return level == EQualityLevel::Low ? 0.5f : level == EQualityLevel::Medium ? 0.6666667f : 1.0f;
  }
}

QualityResolution ResolutionForQuality(EQualityLevel level, int targetW, int targetH) {
  return ResolutionForQuality(level, targetW, targetH, RenderScaleForQuality(level));
}

QualityResolution ResolutionForQuality(EQualityLevel level, int targetW, int targetH, float s) {
  // Example at scale 0.5: a width of 1281 gives 640.5 and becomes 640, while 1283 gives 641.5 and
  // becomes 642.
  auto round = [](float v) { return static_cast<int>(std::nearbyint(v)); };  // halves to even
  return {round(static_cast<float>(targetW) * s), round(static_cast<float>(targetH) * s),
          level == EQualityLevel::Best ? 1 : 0};
}

void A::HandlePreInitGame() {
  Startup::InitGame();
  NotifyGameInited();
}

void A::ResetRunLinks() {
  Player.Reset();
  LevelController.Reset();
  EnviromentSwitcher.Reset();
  SpawnerSwitcher.Reset();
  RunGist.Reset();
  CommonPool.Reset();
  BlockPool.Reset();
  EffectsPool.Reset();
  PlayerPosition.reset();
}

void A::HandleUninitGame() { Startup::QuitGame(); }

void ABaseScene::HandleInitGameState() {
  // The root's own children are preferred; the wider search runs only when they hold no sound
  // manager.
  A::UISoundsManager = gameObject().GetComponentInChildren<game::UISoundsManager>(true);
  if (!A::UISoundsManager) {
    auto all = engine::SceneManager::FindObjectsOfType<game::UISoundsManager>(true);
    if (!all.empty()) A::UISoundsManager = all.front();
  }
  SoundSettings::ApplyFromSettings();
  ApplyQuality();
}

void ABaseScene::ReleaseLinks() { A::UISoundsManager.Reset(); }

void ABaseScene::ApplyQuality() { Startup::ApplyQualitySetting(); }

}  // namespace game
