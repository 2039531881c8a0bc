#pragma once
// A price or an amount of currency: gems when premium, coins otherwise. Used by the books, the
// armory and the currency manager; stored in design data as {"_amount": n, "_isPremium": b}.
#include <cstdint>
#include <string>

#include "engine/meta/Members.h"

namespace game {

struct SafeCost;

struct Cost {
  std::int64_t _amount = 0;
  bool _isPremium = false;

  Cost() = default;
  Cost(std::int64_t amount, bool isPremium) : _amount(amount), _isPremium(isPremium) {}

  std::int64_t Amount() const { return _amount; }
  bool IsPremium() const { return _isPremium; }
  // The protected form, for keeping a price in memory.
  SafeCost Safe() const;

  // "120" for coins, "120 gems" for gems (diagnostics; screens format prices themselves).
  std::string ToString() const;
  friend bool operator==(const Cost&, const Cost&) = default;

  static void Describe(engine::meta::Members<Cost>& m) {
    m.Field("_amount", &Cost::_amount);
    m.Field("_isPremium", &Cost::_isPremium);
  }
};

}  // namespace game
