/*
 * Cycles the overlay's mode on a button press and, in every mode but None, copies the frame-rate
 * text into FPSInfo on each update. HandleStart takes the mode from the developer record when
 * there is one.
 */
#include "game/screens/DevGameGist.h"

#include "engine/scene/GameObject.h"
#include "game/data/DevPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/screens/FPSCounter.h"

namespace game {

void DevGameGist::HandleAwake() {
  OnButton("ButtonDevMode", [this] { ChangeDevContextState(); });
}

void DevGameGist::HandleStart() {
  if (Prefs::Dev) SetDevContextState(Prefs::Dev->DevContextState);
}

void DevGameGist::ChangeDevContextState() {
  // SpecButtons must stay the highest value: the modulo is built from it and turns the step past
  // it into 0.
  const int next =
      (static_cast<int>(_devContextState) + 1) % (static_cast<int>(EDevContextState::SpecButtons) + 1);
  SetDevContextState(static_cast<EDevContextState>(next));
}

void DevGameGist::SetDevContextState(EDevContextState state) {
  _devContextState = state;
  DevContextState.Set(static_cast<int>(state));
  if (Prefs::Dev) Prefs::Dev->DevContextState = state;
}

void DevGameGist::Update() {
  if (_devContextState == EDevContextState::None) return;
  auto* go = fpsCounter.empty() ? nullptr : engine::GameObject::Find(fpsCounter);
  if (auto* counter = go ? go->GetComponent<FPSCounter>() : nullptr) FPSInfo.Set(counter->Info());
}

}  // namespace game
