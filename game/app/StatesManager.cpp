#include "game/app/StatesManager.h"

#include "core/timing/TimeScaleManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace game {

const std::map<EGameState, StateParams>& StatesManager::StatesParams() {
  static const std::map<EGameState, StateParams> params = {
      {EGameState::Start, StateParams(EScene::Start)},
      {EGameState::Menu, StateParams(EScene::Menu)},
      {EGameState::Run, StateParams(EScene::Run)},
      {EGameState::Loading, StateParams(EScene::Loading)},
      {EGameState::FirstLaunch, StateParams(EScene::FirstLaunch)},
  };
  return params;
}

void StatesManager::Load(EGameState newState) {
  if (newState == EGameState::Loading) {
    // The loading scene would load itself again and again.
    engine::Log::Error("StatesManager.Load(Loading) ignored: Loading is the way to a state, not a target");
    return;
  }
  MarkStateAsActive(EGameState::Loading);
  SceneLoader::SetStateToLoading(newState);
  engine::SceneManager::LoadScene(GetSceneName(EGameState::Loading));
}

// While a load is under way the current state is Loading: the state being loaded is the one to reload.
void StatesManager::ReloadCurrent() {
  Load(_currentState == EGameState::Loading ? SceneLoader::StateToLoad() : _currentState);
}

void StatesManager::MarkStateAsActive(EGameState state) {
  // The loader marks the state it loads, and the loaded scene marks it again: one log line.
  const bool again = _markedByLoader == state;
  _markedByLoader.reset();
  _currentState = state;
  if (!again) engine::Log::Info("Game state: " + engine::meta::EnumName(state));
}

std::string StatesManager::GetSceneName(EGameState state) {
  return engine::meta::EnumName(StatesParams().at(state).LinkedScene());
}

void SceneLoader::Start() {
  // What a managed runtime would collect here: cached templates nobody holds any more.
  engine::Templates::ClearCache();
  core::TimeScaleManager::Reset();
  StatesManager::MarkStateAsActive(_newState);
  StatesManager::_markedByLoader = _newState;
  engine::SceneManager::LoadScene(StatesManager::GetSceneName(_newState));
}

void StatesManager::Reset() {
  _currentState = EGameState::Start;
  SceneLoader::SetStateToLoading(EGameState::Start);
}

}  // namespace game
