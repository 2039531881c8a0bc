/*
 * Fills the explosive list and records which kind is taken on runs. ActiveExplosion in the saved
 * record is the one choice: InitModel shows it in the rows, and SelectDeselect changes it, saves
 * and reloads the list.
 */
#include "game/armory/ExploSelectGist.h"

#include <stdexcept>

#include "game/data/Prefs.h"
#include "game/sound/UISoundsManager.h"

namespace game {

ExplosionPrefs_v1& ExploSelectGist::Pref() {
  if (!Prefs::Explosion) throw std::logic_error("ExploSelectGist: the explosives record is not loaded");
  return *Prefs::Explosion;
}

void ExploSelectGist::InitModel(AmmunitionModel& model, EExplosive item) {
  ExplosionPrefs_v1& p = Pref();
  const ExplosiveParams& param = Param(item);
  const int count = CountOf(item);
  // The last piece of the chosen kind is gone, so the choice is cleared and saved before the row's
  // state is worked out.
  if (count <= 0 && p.ActiveExplosion == item) {
    p.ActiveExplosion.reset();
    Prefs::Save(p);
  }
  AmmunitionModel::Fields f;
  f.used = count <= 0                  ? EUsedType::Impossible
           : p.ActiveExplosion == item ? EUsedType::Used
                                       : EUsedType::AllowUsed;
  f.expire = EUsedExpireType::OneByN;
  f.count = count;
  f.unlocked = IsUnlocked(param);
  f.upgradeCost = 500;
  f.upgradedLevel = 5;
  // With kBuyLimit 5, a count of 4 gives false and a count of 5 gives true.
  f.atLimit = count > kBuyLimit - 1;  // the buy button is offered up to the fifth piece
  model.InitFields(param.CommonInfo, f);
}

void ExploSelectGist::SelectDeselect(const ExplosiveParams&, EExplosive item) {
  ExplosionPrefs_v1& p = Pref();
  if (CountOf(item) <= 0 || p.ActiveExplosion == item) return;
  p.ActiveExplosion = item;
  Prefs::Save(p);
  if (auto* sounds = UISoundsManager::Current()) sounds->PlayUISound(EUISound::SelectWeapon);
  // Reloading comes after the change, so the row that was chosen before also loses its Used state.
  ReloadData();
}

}  // namespace game
