/*
 * Compares the settings with a default-constructed book, so the fallback values are defined only
 * by the member initialisers.
 */
#include "game/books/EnergySettingsBook.h"

namespace game {

std::string EnergySettingsBook::Check() {
  const EnergySettingsBook defaults;
  std::string errors;
  auto bad = [&](const char* field, const std::string& why) {
    // The separator is skipped for the first message, so two problems read as one line joined by
    // "; ".
    errors += std::string(errors.empty() ? "" : "; ") + field + " " + why + ", the default is used";
  };
  if (MaxEnergy < 1) {
    bad("MaxEnergy", "must be at least 1");
    MaxEnergy = defaults.MaxEnergy;
  }
  if (SecondsToRefillOne < 1) {
    bad("SecondsToRefillOne", "must be at least 1");
    SecondsToRefillOne = defaults.SecondsToRefillOne;
  }
  if (RefillCost.Amount() < 0) {
    bad("RefillCost", "must not be negative");
    RefillCost = defaults.RefillCost;
  }
  return errors;
}

}  // namespace game
