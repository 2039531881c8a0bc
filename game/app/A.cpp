#include "game/app/A.h"

#include <cmath>

#include "engine/base/Log.h"
#include "game/app/Startup.h"

namespace game {

QualityResolution ResolutionForQuality(EQualityLevel level, int targetW, int targetH) {
  float s = level == EQualityLevel::Low ? 0.5f : level == EQualityLevel::Medium ? 0.6666667f : 1.0f;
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
  // The interface sound player of the scene is found here once interface sounds exist.
  ApplyQuality();
}

void ABaseScene::ReleaseLinks() {}

void ABaseScene::ApplyQuality() { Startup::ApplyQualitySetting(); }

}  // namespace game
