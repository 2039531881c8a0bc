/*
 * Turns a weapon's design numbers into run-time results: gore effects by weighted draws, and
 * damage per ray. LoadUpgrades must run before damage is asked for, since GetAimedDamage starts
 * from the upgraded base and GetDynamicDamage scales that result by a random draw.
 */
#include "game/books/WeaponParams.h"

#include "engine/base/Random.h"

namespace game {

int WeightedChoice(const std::vector<float>& weights, float uniform01) {
  float sum = 0;
  for (float w : weights) sum += w;
  float r = sum * uniform01;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (r < weights[i]) return static_cast<int>(i);
    r -= weights[i];
  }
  // Reached when uniform01 is 1, when rounding uses up no weight, or when all weights are 0. An
  // empty list also gives 0, which is then not a valid index.
  return weights.empty() ? 0 : static_cast<int>(weights.size()) - 1;
}

FXResult LimbFX::CalcFXResult() const {
  if (engine::Random::Value() < offOrHitProbability) {
    return engine::Random::Value() < blowInsteadOffProbability ? FXResult::BLOW_LIMB : FXResult::OFF_LIMB;
  }
  return FXResult::COMMON_HIT;
}

FXResult FXParams::CalcDeadFXResult() const {
  static constexpr FXResult kResults[] = {FXResult::COMMON_HIT, FXResult::BLOW_HEAD, FXResult::BLOW_BODY};
  // The weights must stay in the order of kResults; the defaults of 0.5 each give every result one
  // third.
  return kResults[WeightedChoice({onDeadNothingEffect, onDeadBlowHead, onDeadBlowBody},
                                 engine::Random::Value())];
}

void WeaponParams::ResetUpgrades() {
  _damageUpgradeMultiplayer = 1;
  _distanceUpgradeAdded = 0;
  _ammoUpgradeAdded = 0;
}

void WeaponParams::LoadUpgrades(const std::vector<WeaponUpgrade>& upgrades) {
  ResetUpgrades();
  for (const WeaponUpgrade& u : upgrades) {
    switch (u.UpgradeType) {
      case EWeaponUpgrade::UpgradeDistance:
        _distanceUpgradeAdded += static_cast<float>(u.Amount);
        break;
      case EWeaponUpgrade::UpgradeDamagePercent:
        // Amounts of 10 and then 20 give 1.1 * 1.2 = 1.32, not 1.3.
        _damageUpgradeMultiplayer *= (static_cast<float>(u.Amount) + 100.0f) / 100.0f;
        break;
      case EWeaponUpgrade::UpgradeAmmo:
        _ammoUpgradeAdded += u.Amount;
        break;
    }
  }
}

float WeaponParams::GetAimedDamage(float k) const {
  float base = GetBaseDamageWithUpgrades();
  if (criticalDamageFactor > 1) {
    if (k >= 0.999f) {
      base *= criticalDamageFactor;
    } else {
      // Partial aim climbs only halfway to the full bonus, then jumps. With a factor of 3, half is
      // 2: k = 0.5 gives 1.5 times the base, k just under 0.999 about 2 times, and from 0.999 on 3
      // times.
      const float half = (criticalDamageFactor + 1) / 2;
      base *= 1 + (half - 1) * k;
    }
  }
  return base;
}

float WeaponParams::GetDynamicDamage(float k) const {
  return GetAimedDamage(k) * engine::Random::Range(0.8f, 1.25f);
}

std::string WeaponParams::Check() const {
  if (ShootProjectiles == 2) {
    return "ShootProjectiles is 2: a shot has 1 ray or a fan of 3 or more (the weapon fires 1 ray)";
  }
  if (ShootProjectiles < 1) return "ShootProjectiles must be at least 1 (the weapon fires 1 ray)";
  return {};
}

}  // namespace game
