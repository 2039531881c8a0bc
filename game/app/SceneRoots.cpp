#include "game/app/SceneRoots.h"

#include "engine/base/Log.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/Templates.h"
#include "game/app/Startup.h"
#include "game/app/StatesManager.h"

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
  if (Startup::IsFirstLaunch()) {
    Startup::PrepareFirstLaunch();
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
  // The run's main objects are published through A's static references, and the mission judge and
  // equipment logics registered, by the run systems as they are added.
}

void ARun::ReleaseRunLinks() {
  ABaseScene::ReleaseLinks();
  // Clears A's run references and unregisters the run logics (see HandleInitGameState).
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
