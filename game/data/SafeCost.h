/*
 * Holds an amount and a premium flag in protected form and gives them out as a plain Cost.
 */
#pragma once
// A price kept in memory with protected numbers (see core/prefs/SafeLong.h).
#include "core/prefs/SafeBool.h"
#include "core/prefs/SafeLong.h"
#include "game/data/Cost.h"

namespace game {

struct SafeCost {
  core::SafeLong Amount;
  core::SafeBool IsPremium;

  SafeCost() = default;
  SafeCost(std::int64_t amount, bool isPremium) : Amount(amount), IsPremium(isPremium) {}

  Cost GetCost() const { return Cost(Amount.Value(), IsPremium.Value()); }
  // Both sides are unwrapped first, so equality follows Cost's own rule and not the protected
  // representation.
  friend bool operator==(const SafeCost& a, const SafeCost& b) { return a.GetCost() == b.GetCost(); }

  static void Describe(engine::meta::Members<SafeCost>& m) {
    m.Field("Amount", &SafeCost::Amount);
    m.Field("IsPremium", &SafeCost::IsPremium);
  }
};

}  // namespace game
