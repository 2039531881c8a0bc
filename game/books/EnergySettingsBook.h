#pragma once
// Energy settings (book "EnergySettings/EnergySettings"), used by the energy logic.
#include <string>

#include "engine/meta/Members.h"
#include "game/data/Cost.h"

namespace game {

struct EnergySettingsBook {
  int MaxEnergy = 10;            // energy capacity
  int SecondsToRefillOne = 600;  // seconds to regain one energy unit
  Cost RefillCost{15, true};     // price of a full refill
  // While the number of the last completed story mission is at most this, runs cost no energy.
  int DisableToMission = 3;

  // Puts every unusable value back to its default (at least one unit, a positive interval, a price
  // that is not negative) and answers what it changed, naming the fields; empty when all was fine.
  std::string Check();

  static void Describe(engine::meta::Members<EnergySettingsBook>& m) {
    m.Field("MaxEnergy", &EnergySettingsBook::MaxEnergy);
    m.Field("SecondsToRefillOne", &EnergySettingsBook::SecondsToRefillOne);
    m.Field("RefillCost", &EnergySettingsBook::RefillCost);
    m.Field("DisableToMission", &EnergySettingsBook::DisableToMission);
  }
};

}  // namespace game
