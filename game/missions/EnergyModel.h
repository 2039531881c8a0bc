#pragma once
// What the energy indicator and the energy dialog show, as reactive values (bound by name).
#include <string>

#include "core/bnd/BndTarget.h"
#include "core/jet/BoolJet.h"
#include "core/jet/FloatJet.h"
#include "core/jet/IntJet.h"
#include "core/jet/TimeSpanJet.h"

namespace game {

class EnergyModel final : public core::IBndModel {
 public:
  core::IntJet MaxEnergy;
  core::IntJet CurrentEnergy;
  // CurrentEnergy + 1 while not full (the unit being filled), else CurrentEnergy.
  core::IntJet CurrentEnergyCeiling;
  core::BoolJet Fully;
  // Progress of the unit being filled, 0..1 (0 when full).
  core::FloatJet NextEnergyFilled01;
  // Time left until the next unit (0 when full).
  core::TimeSpanJet UntilNextFilled;

  // "MaxEnergy: 5, CurrentEnergy: 3, ..." (for logs).
  std::string ToString() const;

  static void Describe(engine::meta::Members<EnergyModel>& m) {
    m.Field("MaxEnergy", &EnergyModel::MaxEnergy);
    m.Field("CurrentEnergy", &EnergyModel::CurrentEnergy);
    m.Field("CurrentEnergyCeiling", &EnergyModel::CurrentEnergyCeiling);
    m.Field("Fully", &EnergyModel::Fully);
    m.Field("NextEnergyFilled01", &EnergyModel::NextEnergyFilled01);
    m.Field("UntilNextFilled", &EnergyModel::UntilNextFilled);
  }
};

}  // namespace game
