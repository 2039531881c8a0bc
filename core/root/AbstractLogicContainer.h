#pragma once
// Base of the game's registered logics and sublogics: plain objects driven by the scene root.

namespace core {

class AbstractLogicContainer {
 public:
  virtual ~AbstractLogicContainer() = default;
  virtual void HandleUpdate() {}
  virtual void HandleFixedUpdate() {}
  virtual void HandleInit() {}
  virtual void HandleUninit() {}

  void Init() { HandleInit(); }
  void Uninit() { HandleUninit(); }
  void ExecuteUpdate() { HandleUpdate(); }
  void ExecuteFixedUpdate() { HandleFixedUpdate(); }
};

// The type under which game logics are registered (see BaseA::RegisterLogic).
class BaseLogic : public AbstractLogicContainer {};

}  // namespace core
