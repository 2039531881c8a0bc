/*
 * Connects the energy dialog's buttons to EnergyLogic and fills the values its controls show. The
 * logic is looked up for each action and may be absent, in which case refilling and consuming do
 * nothing.
 */
#include "game/screens/EnergyDialogGist.h"

#include "core/root/BaseA.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/lang/LangKeys.h"
#include "game/missions/EnergyLogic.h"
#include "game/screens/MsgGist.h"

namespace game {

EnergyLogic* EnergyDialogGist::Energy() const {
  return core::BaseA::HasLogic<EnergyLogic>() ? &core::BaseA::Logic<EnergyLogic>() : nullptr;
}

void EnergyDialogGist::HandleAwake() {
  OnButton("ButtonRefill", [this] { HandlerRefillAll(); });
  OnButton("ButtonVideo", [this] { HandlerWatchVideo(); });
  OnButton("ButtonClose", [this] { Deactivate(); });
}

void EnergyDialogGist::HandleFirstTimeActivate() {
  EnergyLogic* logic = Energy();
  if (!logic) {
    engine::Log::Error("The energy dialog opened without the energy logic");
    return;
  }
  // Set on the first activation only; reopening the dialog does not run this again.
  _energy.Set(logic->Model());
  _costRefill.Set(logic->Settings().RefillCost);
}

void EnergyDialogGist::HandlerRefillAll() {
  if (EnergyLogic* logic = Energy()) logic->TryRefillEnergy();
}

void EnergyDialogGist::HandlerWatchVideo() {
  // The dialog closes before the box is asked for, so the message does not compete with it.
  Deactivate();
  if (MsgGist* box = MsgGist::I()) box->ShowInfo(LangKeys::VideoRewardUnvailable.ToString());
}

void EnergyDialogGist::HandlerConsume() {
  if (EnergyLogic* logic = Energy()) logic->TryConsumeEnergy();
}

}  // namespace game
