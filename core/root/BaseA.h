#pragma once
// The scene root: every playable scene holds exactly one. The first root of the process runs the
// one-time game initialisation; every root hands over from the previous one and drives the
// registered logics each frame and physics step; quitting runs HandleUninitGame.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/root/AbstractLogicContainer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace core {

class BaseA : public engine::Component {
 public:
  // The logic registry: at most one logic per type, kept for the whole process in registration
  // order. Registering a type twice, asking for or unregistering a missing type throw
  // std::logic_error and leave the registry as it was.
  template <class T>
  static T& RegisterLogic(std::unique_ptr<T> logic) {
    T* raw = logic.get();
    AddLogic(std::type_index(typeid(T)), std::move(logic), TypeLabel<T>());
    raw->Init();
    return *raw;
  }
  template <class T>
  static T& Logic() {
    return static_cast<T&>(FindLogic(std::type_index(typeid(T)), TypeLabel<T>()));
  }
  template <class T>
  static bool HasLogic() {
    return TryLogic(std::type_index(typeid(T))) != nullptr;
  }
  // Runs the logic's Uninit while it is still registered (Logic<T>() answers it inside its
  // HandleUninit), then removes it; a throwing HandleUninit is logged and the entry still goes.
  template <class T>
  static void UnregisterLogic() {
    RemoveLogic(std::type_index(typeid(T)), TypeLabel<T>());
  }
  static void NotifyGameInited() { _gameInited = true; }
  static bool GameInited() { return _gameInited; }
  // The registered logics in registration order (for diagnostics).
  static std::vector<BaseLogic*> Logics();

  // Back to a process that has never created a root (tests only): drops every logic without
  // calling HandleUninit, clears the hand-over link and the inited flag.
  static void ResetForTests();

 protected:
  virtual void HandleInitGameState() = 0;
  // The release of what this root's scene wired (its HandleUninitGameState). It runs at the
  // hand-over, when the NEXT root is created: by then this root and its scene are gone, so the
  // action must not capture the root; each root returns a static function of its class.
  virtual std::function<void()> ClearLinksAction() const = 0;
  virtual void HandlePreInitGame() = 0;
  virtual void HandleUninitGame() = 0;
  // Runs across frames on the game holder after the one-time initialisation; ends at once here.
  virtual engine::Routine HandleInitGame();
  virtual void HandleUpdate() {}
  virtual void HandleFixedUpdate() {}

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnApplicationQuit() override;

 private:
  template <class T>
  static std::string TypeLabel() {
    return typeid(T).name();
  }
  static void AddLogic(std::type_index type, std::unique_ptr<BaseLogic> logic, const std::string& label);
  static BaseLogic& FindLogic(std::type_index type, const std::string& label);
  static BaseLogic* TryLogic(std::type_index type);
  static void RemoveLogic(std::type_index type, const std::string& label);
  template <class F>
  static void DriveLogics(const char* hook, F&& f);

  static std::vector<std::pair<std::type_index, std::unique_ptr<BaseLogic>>>& _logics();
  static inline bool _gameInited = false;
  static inline std::function<void()> _clearLinks;
};

}  // namespace core
