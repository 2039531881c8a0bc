/*
 * Runs a whole scene and a list of templates on a real engine and judges them by their results:
 * shot and hit counters in one case, logged errors in the other. Both cases first point the asset
 * folder at the source tree and register the component types that the templates name.
 */
#include "game/dev/RangeScene.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiComponents.h"
#include "game/books/Books.h"
#include "game/data/EEnviroment.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerTargeting.h"
#include "game/sound/SoundComponents.h"

namespace game {
namespace {

void RegisterForTemplates() {
  engine::Paths::SetAssetsDir(DL_SOURCE_ASSETS);
  engine::RegisterRenderComponents();
  engine::RegisterUiComponents();
  engine::RegisterAudioComponents();
  engine::RegisterAnimationComponents();
  RegisterWeaponComponents();
  RegisterSoundComponents();
}

TEST(RangeTest, TheRigFiresAtTheZombiesAndLandsHits) {
  RegisterForTemplates();
  Books::ResetForTests();
  RegisterRangeScene();
  engine::EngineConfig config;
  config.firstScene = "Range";
  engine::Engine engine(config);
  for (int i = 0; i < 600; ++i) engine.Frame();
  ASSERT_TRUE(PlayerAttack::Instance());
  EXPECT_GT(Weapon::shotsFired, 10);
  EXPECT_GT(Weapon::hitsLanded, 5);
}

TEST(RangeTest, EveryAmbienceAndTheMusicTemplatesBuildCleanly) {
  RegisterForTemplates();
  engine::Engine engine(engine::EngineConfig{});
  engine::SceneManager::RegisterBuilder("Empty", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("Empty");
  engine.Frame();
  std::vector<std::string> paths = {"Music/RunMusic", "Music/MenuMusic", "UI/TargetMarker"};
  // Walks the enum by number from 0 to SubwayA, so each value in that range needs an ambience
  // template of the same name.
  for (int i = 0; i <= static_cast<int>(EEnviroment::SubwayA); ++i) {
    paths.push_back("Ambience/" + engine::meta::EnumName(static_cast<EEnviroment>(i)));
  }
  for (const auto& path : paths) {
    // A new capture for each path keeps one template's errors out of the next one's count; the
    // frame below runs while it listens, so errors from the first update count too.
    engine::LogCapture log;
    engine::GameObject* go = engine::Templates::Instantiate(path);
    EXPECT_TRUE(go) << path;
    engine.Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << path;
  }
}

}  // namespace
}  // namespace game
