#pragma once
// The developer overlay of a run: nothing, the frame rate, or the frame rate with the developer
// buttons, as the developer record says. F3 (or its own button) moves to the next mode.
#include <string>

#include "core/gist/BaseGist.h"
#include "core/jet/IntJet.h"
#include "core/jet/StringJet.h"
#include "game/data/EDevContextState.h"

namespace game {

class DevGameGist final : public core::AddonGist {
 public:
  // The scene object holding the frame-rate counter.
  std::string fpsCounter = "FPSCounter";
  // The mode as an EDevContextState value, for the bindings.
  core::IntJet DevContextState;
  core::StringJet FPSInfo;

  EDevContextState State() const { return _devContextState; }
  // The next mode, from the last back to the first.
  void ChangeDevContextState();
  // Stores the mode here, in its mirror and in the developer record (saved with the record).
  void SetDevContextState(EDevContextState state);
  void Die() {}
  void AddHp() {}
  void Update() override;

  static void Describe(engine::meta::Members<DevGameGist>& m) {
    m.Field("fpsCounter", &DevGameGist::fpsCounter);
    m.Field("DevContextState", &DevGameGist::DevContextState);
    m.Field("FPSInfo", &DevGameGist::FPSInfo);
  }

 protected:
  void HandleAwake() override;
  void HandleStart() override;

 private:
  EDevContextState _devContextState = EDevContextState::None;
};

}  // namespace game
