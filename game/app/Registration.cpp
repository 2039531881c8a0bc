/*
 * Ties the names used in scene and template data to C++ types, so that loading a file can create
 * the right objects. RegisterAll calls the groups of the engine, the core library and the game in
 * turn and also installs the hooks between game classes; two local helpers hold the run's
 * components and the shared screens. It must run before the first scene loads, and its work lasts
 * for the whole process, through GlobalState::Reset as well.
 */
#include "game/app/Registration.h"
#include "game/armory/ArmoryScreens.h"
#include "game/missions/MissionGenerator.h"
#include "game/spawning/DailyConfiguration.h"

#include "core/bnd/BndComponents.h"
#include "core/debugui/ScreenDebugConsole.h"
#include "core/gist/BaseGist.h"
#include "core/listview/ListViews.h"
#include "core/pool/ObjectPool.h"
#include "core/timing/Rotator.h"
#include "core/ui/UISensor.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/DescribedFields.h"
#include "engine/ui/UiComponents.h"
#include "game/app/FightLinks.h"
#include "game/app/SceneRoots.h"
#include "game/art/ArtBuilders.h"
#include "game/data/SaveTool.h"
#include "game/dev/Bestiary.h"
#include "game/dev/Carnage.h"
#include "game/dev/Gallery.h"
#include "game/dev/RangeScene.h"
#include "game/dev/StreetAtNight.h"
#include "game/effects/BloodController.h"
#include "game/effects/ControlledPS.h"
#include "game/effects/EffectComponents.h"
#include "game/map/MapRegistration.h"
#include "game/menus/MenuRegistration.h"
#include "game/missions/EnergyModel.h"
#include "game/player/PerkMoving.h"
#include "game/player/Player.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerMovement.h"
#include "game/run/Barrel.h"
#include "game/run/Block.h"
#include "game/run/CameraMovement.h"
#include "game/run/DistanceKiller.h"
#include "game/run/EnviromentAmbience.h"
#include "game/run/EnviromentSwitcher.h"
#include "game/run/LevelController.h"
#include "game/run/LevelSpawner.h"
#include "game/run/RandomEnabled.h"
#include "game/run/RunManager.h"
#include "game/run/SpawnerSwitcher.h"
#include "game/run/TrainingTargets.h"
#include "game/screens/BestiariumItemContext.h"
#include "game/screens/BndCost.h"
#include "game/screens/DevGameGist.h"
#include "game/screens/EnergyDialogGist.h"
#include "game/screens/FPSCounter.h"
#include "game/screens/FinishGist.h"
#include "game/screens/GameIntroGist.h"
#include "game/screens/MoneyHolderSubgist.h"
#include "game/screens/MsgGist.h"
#include "game/screens/NewMeetGist.h"
#include "game/screens/PauseGist.h"
#include "game/screens/RunGist.h"
#include "game/screens/RunSceneGist.h"
#include "game/screens/StrobberGist.h"
#include "game/screens/UnlockWidgetSubgist.h"
#include "game/sound/SoundComponents.h"
#include "game/spawning/Registration.h"

namespace game {

namespace {

// The components of the run scene and its templates.
void RegisterRunComponents() {
  using engine::RegisterDescribedComponent;
  using engine::Templates;
  // The strings below are the names that data files use. A class can be renamed freely, but
  // changing its string breaks each file that mentions it.
  core::UISensor::Register();
  // ARun::HandleInitGameState looks for this component and for Player by type in the run scene,
  // and logs an error when either is missing.
  RegisterDescribedComponent<LevelController>("LevelController");
  // Registered directly with Templates, without the described fields that most of its neighbours
  // have.
  Templates::RegisterComponent<RunManager>("RunManager");
  RegisterDescribedComponent<Block>("Block");
  RegisterDescribedComponent<LevelSpawner>("LevelSpawner");
  RegisterDescribedComponent<EnviromentSwitcher>("EnviromentSwitcher");
  RegisterDescribedComponent<SpawnerSwitcher>("SpawnerSwitcher");
  RegisterDescribedComponent<RandomEnabled>("RandomEnabled");
  RegisterDescribedComponent<CameraMovement>("CameraMovement");
  RegisterDescribedComponent<AutoAttachByName>("AutoAttachByName");
  RegisterDescribedComponent<Player>("Player");
  RegisterDescribedComponent<PlayerHealth>("PlayerHealth");
  RegisterDescribedComponent<PlayerMovement>("PlayerMovement");
  RegisterDescribedComponent<PlayerInput>("PlayerInput");
  Templates::RegisterComponent<PerkMoving>("PerkMoving");
  RegisterDescribedComponent<FlashLight>("FlashLight");
  // Screens go through RegisterGist instead of the component calls, since they are asked for as
  // gists by name.
  core::RegisterGist<RunGist>("RunGist");
  Templates::RegisterComponent<FPSCounter>("FPSCounter");
  Templates::RegisterComponent<EnviromentAmbience>("EnviromentAmbience");
  RegisterDescribedComponent<TrainingTargets>("TrainingTargets");
  RegisterDescribedComponent<Barrel>("Barrel");
  RegisterDescribedComponent<DistanceKiller>("DistanceKiller");
  RegisterDescribedComponent<BloodController>("BloodController");
  RegisterDescribedComponent<ControlledPS>("ControlledPS");
  // The effects keep their list in their own function, so a new effect component is added there
  // and not here.
  RegisterEffectComponents();
  core::RegisterGist<GameIntroGist>("GameIntroGist");
  core::RegisterGist<PauseGist>("PauseGist");
  core::RegisterGist<FinishGist>("FinishGist");
  // ARun::HandleInitGameState asks for this gist by the same string and takes the RunGist from it,
  // so the two strings must change together.
  core::RegisterGist<RunSceneGist>("RunSceneGist");
}

// The screens shared by the menu and the run.
void RegisterCommonScreens() {
  // One registration serves both places, because it belongs to the process and not to a scene.
  core::RegisterGist<MsgGist>("MsgGist");
  core::RegisterGist<EnergyDialogGist>("EnergyDialogGist");
  core::RegisterGist<NewMeetGist>("NewMeetGist");
  core::RegisterGist<BestiariumItemContext>("BestiariumItemContext");
  core::RegisterGist<DevGameGist>("DevGameGist");
  core::RegisterGist<StrobberGist>("StrobberGist");
  core::RegisterGist<UnlockWidgetSubgist>("UnlockWidgetSubgist");
  // A component with described fields among the gists, hence the different call.
  engine::RegisterDescribedComponent<BndCost>("BndCost");
  core::RegisterGist<MoneyHolderSubgist>("MoneyHolderSubgist");
  RegisterArmoryScreens();
  // Registers the fields of EnergyModel for binding; unlike the lines above, it gives no name for
  // data files to use.
  core::RegisterBndFields<EnergyModel>();
}

}  // namespace

void RegisterAll() {
  // Makes a second call return at once, so tests and tools may call this without knowing whether
  // it has been done. It is a plain flag, so the calls must come from one thread.
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call made from inside one of the groups would return as well.
  done = true;
  // Daily missions take their sizes from the daily configuration.
  MissionGenerator::DailyN = [](EMissionType type, int seed) {
    // The configuration is fetched inside the hook, so registering does not touch it; it is asked
    // for when a daily mission needs a size.
    return DailyConfiguration::GetInstace().GetN(type, seed);
  };
  // The groups follow the layers: engine and core types come before the game's own, apart from the
  // art builders.
  engine::RegisterRenderComponents();
  RegisterArtBuilders();
  engine::RegisterUiComponents();
  core::RegisterBindingComponents();
  core::RegisterListViewComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterAudioComponents();
  engine::RegisterAnimationComponents();
  core::Rotator::Register();
  core::ObjectPool::RegisterType();
  core::ScreenDebugConsole::Register();
  RegisterSoundComponents();
  RegisterWeaponComponents();
  RegisterAppComponents();
  // Needs no run objects yet, since the hooks look them up when called. Like the registrations
  // around it, it is done once per process.
  InstallFightLinks();
  RegisterRunComponents();
  RegisterSpawnAndEnemyComponents();
  RegisterCommonScreens();
  RegisterMenuComponents();
  RegisterMapComponents();
  // The developer scenes are built by code and have no scene file, so `dreadlane check`, which
  // walks the JSON files, does not load them.
  RegisterGalleryScene();
  RegisterStreetAtNightScene();
  RegisterBestiaryScene();
  RegisterCarnageScene();
  RegisterRangeScene();
}

// Hands the words on unchanged and returns the save tool's status as the exit code. RunCheck,
// declared beside it, is defined in DataCheck.cpp.
int RunTool(const std::vector<std::string>& args) { return RunSaveTool(args); }

}  // namespace game
