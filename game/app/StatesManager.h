#pragma once
// Game states and the scenes they live in. Every change of scene goes through Load and the scene
// "Loading", whose SceneLoader then loads the target scene.
#include <map>
#include <optional>
#include <string>

#include "engine/meta/EnumNames.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace game {

enum class EGameState : int { Start = 0, Menu = 1, Run = 2, Loading = 3, FirstLaunch = 4 };
DL_ENUM_NAMES(EGameState, Start, Menu, Run, Loading, FirstLaunch)

enum class EScene : int { Start = 0, Menu = 1, Run = 2, Loading = 3, FirstLaunch = 4 };
DL_ENUM_NAMES(EScene, Start, Menu, Run, Loading, FirstLaunch)

class StateParams {
 public:
  explicit StateParams(EScene linkedScene) : _linkedScene(linkedScene) {}
  EScene LinkedScene() const { return _linkedScene; }

 private:
  EScene _linkedScene;
};

class StatesManager {
 public:
  // Marks Loading as active, tells the loading scene which state comes next, and starts loading
  // the scene "Loading" in place of the current one. Load(Loading) is refused (logged).
  static void Load(EGameState newState);
  // Load(the current state); while a load is under way, the state being loaded.
  static void ReloadCurrent();
  // Sets the current state and logs "Game state: <name>".
  static void MarkStateAsActive(EGameState state);
  static EGameState CurrentState() { return _currentState; }
  static std::string GetSceneName(EGameState state);
  // Back to Start, nothing pending, without a log line (part of the state reset).
  static void Reset();

 private:
  static const std::map<EGameState, StateParams>& StatesParams();
  static inline EGameState _currentState = EGameState::Start;
  // The state the loading step marked before loading its scene, which marks it once more.
  static inline std::optional<EGameState> _markedByLoader;
  friend class SceneLoader;
};

// The loading scene's component: on start it reclaims unused resources, resets the time scale,
// marks the target state active and loads its scene.
class SceneLoader final : public engine::Component {
 public:
  static void SetStateToLoading(EGameState state) { _newState = state; }
  static EGameState StateToLoad() { return _newState; }
  void Start() override;

 private:
  static inline EGameState _newState = EGameState::Start;
};

// Placed in a scene so that its state is right when the scene is opened on its own.
class SetState final : public engine::Component {
 public:
  EGameState State = EGameState::Start;  // by name in templates: "State": "Menu"
  void Awake() override { StatesManager::MarkStateAsActive(State); }
  static void Describe(engine::meta::Members<SetState>& m) { m.Field("State", &SetState::State); }
};

}  // namespace game
