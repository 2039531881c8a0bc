#pragma once
// The explosive list: one kind is chosen for runs (it cannot be unchosen); up to five of a kind are
// offered for purchase.
#include "game/armory/AbstractEquipScreen.h"
#include "game/books/ExplosiveParams.h"
#include "game/data/ExplosionPrefs_v1.h"

namespace game {

class ExploSelectGist final : public AbstractEquipScreen<EExplosive, ExplosiveParams, ExplosionPrefs_v1> {
 public:
  static constexpr int kBuyLimit = 5;

  ExplosionPrefs_v1& Pref() override;
  void InitModel(AmmunitionModel& model, EExplosive item) override;
  void SelectDeselect(const ExplosiveParams& param, EExplosive item) override;

  static void Describe(engine::meta::Members<ExploSelectGist>& m) {
    m.Field("Items", static_cast<std::vector<EExplosive> ExploSelectGist::*>(&ExploSelectGist::Items));
  }

 protected:
  std::map<EExplosive, core::SafeInt>& Counts() override { return Pref().ExplosionToCount; }
};

}  // namespace game
