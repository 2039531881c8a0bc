#pragma once
// The equipment list: two slots. Marking an item takes it off when worn, else wears it in a free
// slot, or asks which slot to replace, or (when it conflicts with a worn item) which of the two to
// keep. Conflicts count both ways, and wearing an item takes off every worn item it conflicts with,
// so two conflicting items are never worn together.
#include <optional>

#include "game/armory/AbstractEquipScreen.h"
#include "game/books/EquipParams.h"
#include "game/data/EquipPrefs_v1.h"

namespace game {

class EquipSelectGist final : public AbstractEquipScreen<EEquip, EquipParams, EquipPrefs_v1> {
 public:
  EquipPrefs_v1& Pref() override;
  void InitModel(AmmunitionModel& model, EEquip item) override;
  void SelectDeselect(const EquipParams& param, EEquip item) override;

  // True when either item's design record names the other.
  static bool Conflicts(EEquip a, EEquip b);
  // Wears `item` in slot 1 or 2, taking off whatever else conflicts with it; plays the select sound.
  void PutInSlot(int slot, EEquip item);

  static void Describe(engine::meta::Members<EquipSelectGist>& m) {
    m.Field("Items", static_cast<std::vector<EEquip> EquipSelectGist::*>(&EquipSelectGist::Items));
  }

 protected:
  std::map<EEquip, core::SafeInt>& Counts() override { return Pref().EquipToCount; }

 private:
  void ConflictDialog(int slot, EEquip worn, EEquip item);
};

}  // namespace game
