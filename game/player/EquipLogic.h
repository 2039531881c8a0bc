#pragma once
// The run-wide effects of the equipment the player wears (a logic registered in the run scene):
// fixed once per run by Go, which then uses up one piece of every worn item.
#include <optional>

#include "core/books/BookFromManyAssets.h"
#include "core/root/AbstractLogicContainer.h"
#include "game/books/EquipParams.h"
#include "game/data/EEquip.h"

namespace game {

struct EquipPrefs_v1;

class EquipLogic final : public core::BaseLogic {
 public:
  // The equipment record and book it works on (the game's by default).
  EquipLogic();
  EquipLogic(EquipPrefs_v1& pref, const core::BookFromManyAssets<EquipParams>& book);

  float DangerDistance() const { return _dangerDistance; }
  float TargetSpeedMultiplier() const { return _targetSpeedMultiplier; }
  float Armor() const { return _armor; }
  float ArmorRegenerateSpeed() const { return _armorRegenerateSpeed; }
  bool GasDamage() const { return _gasDamage; }
  bool IsStimulants() const { return _isStimulants; }
  EquipPrefs_v1& Pref() { return *_pref; }

  // Once per run, before play starts: the effects, then one use of each worn item (the record is
  // saved, so used pieces do not come back after a crash). A worn item whose characteristic the game
  // reads but which lacks it throws, naming item and characteristic.
  void Go();
  bool IsActive(EEquip equip) const;
  const EquipParams& GetParam(EEquip equip) const;
  // Armour and its regeneration from an armour item.
  void TryLoadArmor(EEquip armor);
  // One use of the slot's item; empties the slot when the last piece is gone.
  void Consume(std::optional<EEquip>& slot, bool isFirst);

 private:
  float ReadFloat(EEquip item, const char* name) const;
  EquipPrefs_v1* _pref;
  const core::BookFromManyAssets<EquipParams>* _book;
  float _dangerDistance = 10000;
  float _targetSpeedMultiplier = 1;
  float _armor = 0;
  float _armorRegenerateSpeed = 0;
  bool _gasDamage = true;
  bool _isStimulants = false;
};

}  // namespace game
