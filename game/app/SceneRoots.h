#pragma once
// The roots of the scenes "Start", "FirstLaunch", "Menu" and "Run".
#include "engine/scene/Routine.h"
#include "game/app/A.h"

namespace game {

class AStart final : public ABaseScene {
 public:
  // How often the start scene's loading sequence has run in this process.
  static int LoadingNumber() { return _loadingNumber; }
  static void ResetForTests() { _loadingNumber = 0; }

 protected:
  void HandleInitGameState() override;

 private:
  engine::Routine LoadingProcess();
  static inline int _loadingNumber = 0;
};

class AFirstLaunch final : public ABaseScene {
 protected:
  void HandleInitGameState() override;
};

class AMenu final : public ABaseScene {
 protected:
  void HandleInitGameState() override;
};

class ARun final : public ABaseScene {
 protected:
  void HandleInitGameState() override;
  std::function<void()> ClearLinksAction() const override { return &ARun::ReleaseRunLinks; }
  static void ReleaseRunLinks();
};

// Registers the roots and the loading scene's components for scene data.
void RegisterAppComponents();

}  // namespace game
