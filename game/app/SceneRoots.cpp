#include "game/app/SceneRoots.h"

#include "game/app/FightLinks.h"

#include <nlohmann/json.hpp>

#include "core/gist/BaseGist.h"
#include "core/pool/ObjectPool.h"
#include "core/utils/Extensions.h"
#include "engine/base/Log.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/app/Global.h"
#include "game/app/Startup.h"
#include "game/app/StatesManager.h"
#include "game/data/Prefs.h"
#include "game/missions/CampaignKit.h"
#include "game/missions/MissionJudgeLogic.h"
#include "game/player/Autopilot.h"
#include "game/player/Bot.h"
#include "game/player/EquipLogic.h"
#include "game/player/Player.h"
#include "game/player/PlayerPosition.h"
#include "game/run/EnviromentSwitcher.h"
#include "game/run/LevelController.h"
#include "game/run/SpawnerSwitcher.h"
#include "game/screens/RunGist.h"

namespace game {

void AStart::HandleInitGameState() {
  // The start scene does not apply the quality setting; it only runs its loading sequence.
  StartRoutine(LoadingProcess());
}

engine::Routine AStart::LoadingProcess() {
  co_await engine::WaitFrame{};
  co_await engine::WaitFrame{};
  if (_loadingNumber > 0) Startup::ReloadRecords();  // the start scene was entered before in this process
  ++_loadingNumber;
  co_await engine::WaitFrame{};
  const bool first = Startup::IsFirstLaunch();
  if (first) Startup::PrepareFirstLaunch();
  if (Startup::RequestedMission > 0) {
    // --mission N: straight into the story mission, through the loading scene.
    const int mission = Startup::RequestedMission;
    Startup::RequestedMission = 0;
    Startup::ApplyRequestedExplosive();
    if (Startup::RequestedKit) ApplyCampaignKit(mission);
    Global::LoadMissionByIndex(mission);
  } else if (first) {
    StatesManager::Load(EGameState::FirstLaunch);
  } else {
    StatesManager::Load(EGameState::Menu);
  }
}

void AFirstLaunch::HandleInitGameState() {
  ABaseScene::HandleInitGameState();
  Startup::SelectScreenScope("FirstLaunch");
}

void AMenu::HandleInitGameState() {
  ABaseScene::HandleInitGameState();
  Startup::SelectScreenScope("Menu");
}

void ARun::HandleInitGameState() {
  ABaseScene::HandleInitGameState();
  Startup::SelectScreenScope("Run");
  // The run's main objects, found in the run scene (this root's object holds the whole run).
  engine::GameObject& root = gameObject();
  A::Player = root.GetComponentInChildren<game::Player>(true);
  A::LevelController = root.GetComponentInChildren<game::LevelController>(true);
  A::EnviromentSwitcher = root.GetComponentInChildren<game::EnviromentSwitcher>(true);
  A::SpawnerSwitcher = root.GetComponentInChildren<game::SpawnerSwitcher>(true);
  auto pool = [&](const char* name) -> core::ObjectPool* {
    auto* go = core::FindChildWithName(root, name);
    return go ? go->GetComponent<core::ObjectPool>() : nullptr;
  };
  A::CommonPool = pool("CommonPool");
  A::BlockPool = pool("BlockPool");
  A::EffectsPool = pool("EffectsPool");
  A::PlayerPosition = std::make_shared<game::PlayerPosition>();
  // The display is made (hidden) now, so the player's health and the weapons find it from the start.
  if (auto* screens = core::BaseGist::GetInstancedGist("RunSceneGist"))
    A::RunGist = screens->Gist<game::RunGist>();
  if (!A::Player) engine::Log::Error("The run scene has no player");
  if (!A::LevelController) engine::Log::Error("The run scene has no run controller");
  // The mission judge, on the mission being played (none in a scene opened without one).
  if (!HasLogic<MissionJudgeLogic>()) {
    try {
      RegisterLogic(std::make_unique<MissionJudgeLogic>());
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("The mission judge has no mission: ") + e.what());
      if (HasLogic<MissionJudgeLogic>()) UnregisterLogic<MissionJudgeLogic>();
    }
  }
  if (Prefs::IsInited() && !HasLogic<EquipLogic>()) RegisterLogic(std::make_unique<EquipLogic>());
  if (Autopilot::Enabled)
    if (auto* p = A::Player.Get()) p->gameObject().AddComponent<Autopilot>();
  if (Bot::Enabled)
    if (auto* p = A::Player.Get()) p->gameObject().AddComponent<Bot>();
  ResetFightFigures();
}

void ARun::ReleaseRunLinks() {
  ABaseScene::ReleaseLinks();
  A::ResetRunLinks();
  if (HasLogic<EquipLogic>()) UnregisterLogic<EquipLogic>();
  if (HasLogic<MissionJudgeLogic>()) UnregisterLogic<MissionJudgeLogic>();
}

void RegisterAppComponents() {
  using engine::Templates;
  Templates::RegisterComponent<AStart>("AStart");
  Templates::RegisterComponent<AFirstLaunch>("AFirstLaunch");
  Templates::RegisterComponent<AMenu>("AMenu");
  Templates::RegisterComponent<ARun>("ARun");
  Templates::RegisterComponent<SceneLoader>("SceneLoader");
  engine::RegisterDescribedComponent<SetState>("SetState");
}

}  // namespace game
