#include "game/app/Registration.h"

#include "core/debugui/ScreenDebugConsole.h"
#include "core/pool/ObjectPool.h"
#include "core/timing/Rotator.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/app/SceneRoots.h"
#include "game/art/ArtBuilders.h"
#include "game/data/SaveTool.h"
#include "game/dev/Bestiary.h"
#include "game/dev/Gallery.h"
#include "game/dev/RangeScene.h"
#include "game/player/PlayerComponents.h"
#include "game/sound/SoundComponents.h"
#include "game/spawning/Registration.h"

namespace game {

void RegisterAll() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterRenderComponents();
  RegisterArtBuilders();
  engine::RegisterUiComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterAudioComponents();
  engine::RegisterAnimationComponents();
  core::Rotator::Register();
  core::ObjectPool::RegisterType();
  core::ScreenDebugConsole::Register();
  RegisterSoundComponents();
  RegisterWeaponComponents();
  RegisterAppComponents();
  RegisterSpawnAndEnemyComponents();
  RegisterGalleryScene();
  RegisterBestiaryScene();
  RegisterRangeScene();
}

int RunTool(const std::vector<std::string>& args) { return RunSaveTool(args); }

}  // namespace game
