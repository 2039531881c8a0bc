#pragma once
// The energy dialog: refill all energy for a price, or earn one unit by watching a rewarded video.
// Its controls read the energy model through "_energy.<value>" and the price through "_costRefill".
#include "core/bnd/BndTarget.h"
#include "core/gist/BaseGist.h"
#include "game/data/CostJet.h"
#include "game/missions/EnergyModel.h"

namespace game {

class EnergyLogic;

class EnergyDialogGist final : public core::AddonGist {
 public:
  core::ModelJet<EnergyModel> _energy;
  CostJet _costRefill;

  void HandlerRefillAll();
  // Closes the dialog and offers a rewarded video; no video provider is installed in this build, so
  // the video is unavailable and the box says so (energy unchanged).
  void HandlerWatchVideo();
  void HandlerConsume();

  static void Describe(engine::meta::Members<EnergyDialogGist>& m) {
    m.Field("_energy", &EnergyDialogGist::_energy);
    m.Field("_costRefill", &EnergyDialogGist::_costRefill);
  }

 protected:
  void HandleAwake() override;
  void HandleFirstTimeActivate() override;

 private:
  EnergyLogic* Energy() const;
};

}  // namespace game
