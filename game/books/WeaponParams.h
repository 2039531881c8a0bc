#pragma once
// The design data of one weapon (Books/WeaponParams/<EWeapon name>): price, kind, damage, range,
// rays, piercing, aimed damage, sounds, magazine and reserve, gore-effect chances. A weapon keeps
// its own copy (the book stays read-only), and LoadUpgrades writes the three run-time fields of
// that copy from the upgrades unlocked for it.
#include <optional>
#include <vector>

#include "engine/meta/Members.h"
#include "game/books/WeaponUpgrade.h"
#include "game/data/EWeaponType.h"
#include "game/sound/SoundEffect.h"

namespace game {

enum class FXResult : int { COMMON_HIT = 0, OFF_LIMB = 1, BLOW_LIMB = 2, BLOW_HEAD = 3, BLOW_BODY = 4 };
DL_ENUM_NAMES(FXResult, COMMON_HIT, OFF_LIMB, BLOW_LIMB, BLOW_HEAD, BLOW_BODY)

// Chances of a limb effect on a hit that does not kill.
struct LimbFX {
  float blowInsteadOffProbability = 0.5f;
  float offOrHitProbability = 0.5f;
  // BLOW_LIMB or OFF_LIMB when a draw is below offOrHitProbability (a second draw picks), else COMMON_HIT.
  FXResult CalcFXResult() const;
  static void Describe(engine::meta::Members<LimbFX>& m) {
    m.Field("blowInsteadOffProbability", &LimbFX::blowInsteadOffProbability);
    m.Field("offOrHitProbability", &LimbFX::offOrHitProbability);
  }
};

struct FXParams {
  LimbFX limbFX;
  float onDeadBlowBody = 0.5f;
  float onDeadBlowHead = 0.5f;
  float onDeadNothingEffect = 0.5f;
  // A killing hit: weighted choice over (nothing, head, body).
  FXResult CalcDeadFXResult() const;
  static void Describe(engine::meta::Members<FXParams>& m) {
    m.Field("limbFX", &FXParams::limbFX);
    m.Field("onDeadBlowBody", &FXParams::onDeadBlowBody);
    m.Field("onDeadBlowHead", &FXParams::onDeadBlowHead);
    m.Field("onDeadNothingEffect", &FXParams::onDeadNothingEffect);
  }
};

// r = sum * uniform[0, 1]; the first index with r < w, subtracting each missed weight; else the last.
int WeightedChoice(const std::vector<float>& weights, float uniform01);

struct WeaponParams {
  int Cost = 10;
  bool IsPremuim = false;
  EWeaponType WeaponType = EWeaponType::Automatic;
  float damage = 5;
  float Distance = 0.5f;
  int ConsumeBulletsInShot = 1;
  float penetrateDamageFactor = 0.5f;
  int penetrateZombiesCount = 1;
  int ShootProjectiles = 1;
  float spreadAngle = 0;
  float criticalDamageFactor = 1;
  float timeToCritical = 0;
  float LossCriticalOnShoot = 1;
  std::optional<SoundEffect> shootSound;
  std::optional<SoundEffect> lastFireSound;
  int magazineSize = 10;
  int MaxAmmoInBag = 100;
  int AddAmmoFromBox = 20;
  FXParams fxParams;
  std::optional<SoundEffect> SelectedInShopSound;
  // Run-time: written by LoadUpgrades.
  int _ammoUpgradeAdded = 0;
  float _damageUpgradeMultiplayer = 1;
  float _distanceUpgradeAdded = 0;

  float GetBaseDamageWithUpgrades() const { return damage * _damageUpgradeMultiplayer; }
  float GetBaseDistanceWithUpgrades() const { return Distance + _distanceUpgradeAdded; }
  int GetBaseAmmoWithUpgrades() const { return magazineSize + _ammoUpgradeAdded; }
  void ResetUpgrades();
  // Resets, then applies each unlocked step in order (percentages compound).
  void LoadUpgrades(const std::vector<WeaponUpgrade>& upgrades);
  // The damage of one ray at aim progress k (0..1), with a fresh random factor in [0.8, 1.25].
  float GetDynamicDamage(float k) const;
  // The same before the random factor.
  float GetAimedDamage(float k) const;
  // The design-data check run when the book loads: a fan of exactly 2 rays has no defined spread.
  // Returns the message ("" when the data is sound).
  std::string Check() const;

  static void Describe(engine::meta::Members<WeaponParams>& m) {
    using T = WeaponParams;
    m.Field("Cost", &T::Cost);
    m.Field("IsPremuim", &T::IsPremuim);
    m.Field("WeaponType", &T::WeaponType);
    m.Field("damage", &T::damage);
    m.Field("Distance", &T::Distance);
    m.Field("ConsumeBulletsInShot", &T::ConsumeBulletsInShot);
    m.Field("penetrateDamageFactor", &T::penetrateDamageFactor);
    m.Field("penetrateZombiesCount", &T::penetrateZombiesCount);
    m.Field("ShootProjectiles", &T::ShootProjectiles);
    m.Field("spreadAngle", &T::spreadAngle);
    m.Field("criticalDamageFactor", &T::criticalDamageFactor);
    m.Field("timeToCritical", &T::timeToCritical);
    m.Field("LossCriticalOnShoot", &T::LossCriticalOnShoot);
    m.Field("shootSound", &T::shootSound).MayBeMissing();
    m.Field("lastFireSound", &T::lastFireSound).MayBeMissing();
    m.Field("magazineSize", &T::magazineSize);
    m.Field("MaxAmmoInBag", &T::MaxAmmoInBag);
    m.Field("AddAmmoFromBox", &T::AddAmmoFromBox);
    m.Field("fxParams", &T::fxParams).MayBeMissing();
    m.Field("SelectedInShopSound", &T::SelectedInShopSound).MayBeMissing();
    m.Field("_ammoUpgradeAdded", &T::_ammoUpgradeAdded).MayBeMissing();
    m.Field("_damageUpgradeMultiplayer", &T::_damageUpgradeMultiplayer).MayBeMissing();
    m.Field("_distanceUpgradeAdded", &T::_distanceUpgradeAdded).MayBeMissing();
  }
};

}  // namespace game
