/*
 * Turns the two worn equipment slots into the run's effects and then spends one piece of each. Go
 * works in that order because Consume can empty a slot, after which IsActive would no longer find
 * the item. Numbers come from the book through GetParam and ReadFloat, and the counts live in the
 * record behind _pref, which Go saves at its end.
 */
#include "game/player/EquipLogic.h"

#include <stdexcept>

#include "game/books/Books.h"
#include "game/data/Prefs.h"

namespace game {

EquipLogic::EquipLogic() : _pref(Prefs::Equip), _book(&Books::Equip()) {
  if (!_pref) throw std::logic_error("EquipLogic needs the equipment record");
}

EquipLogic::EquipLogic(EquipPrefs_v1& pref, const core::BookFromManyAssets<EquipParams>& book)
    : _pref(&pref), _book(&book) {}

bool EquipLogic::IsActive(EEquip equip) const { return _pref->Slot1 == equip || _pref->Slot2 == equip; }

const EquipParams& EquipLogic::GetParam(EEquip equip) const { return (*_book)[equip]; }

float EquipLogic::ReadFloat(EEquip item, const char* name) const {
  try {
    return GetParam(item).Characteristic.Float(name);
  } catch (const std::runtime_error& e) {
    // Rethrown with the item's name in front, since the inner message comes from a lookup that was
    // given only the characteristic.
    throw std::runtime_error(std::string("Equipment ") + std::string(engine::meta::EnumName(item)) + ": " +
                             e.what());
  }
}

void EquipLogic::TryLoadArmor(EEquip armor) {
  _armor = ReadFloat(armor, "Armor");
  _armorRegenerateSpeed = ReadFloat(armor, "RegenerateInSecond");
}

void EquipLogic::Go() {
  _dangerDistance = IsActive(EEquip::Cloak) ? ReadFloat(EEquip::Cloak, "DangerDistance") : 10000.0f;
  _targetSpeedMultiplier = 1;
  _isStimulants = IsActive(EEquip::Pills);
  _gasDamage = !IsActive(EEquip::GasMask);
  _armor = 0;
  _armorRegenerateSpeed = 0;
  // Premium armour wins when both kinds are worn; the two values are not added together.
  if (IsActive(EEquip::PremiumArmor))
    TryLoadArmor(EEquip::PremiumArmor);
  else if (IsActive(EEquip::Armor))
    TryLoadArmor(EEquip::Armor);
  // Taken before Consume, which may reset both slots; asked afterwards, a run that used the last
  // pieces would not be saved.
  const bool worn = _pref->Slot1 || _pref->Slot2;
  Consume(_pref->Slot1, true);
  Consume(_pref->Slot2, false);
  // Keeps a single remaining item in the first slot.
  if (_pref->Slot2 && !_pref->Slot1) {
    _pref->Slot1 = _pref->Slot2;
    _pref->Slot2.reset();
  }
  // Saved at once: a crash must not give back the pieces this run used.
  if (worn && Prefs::IsInited()) Prefs::Save(*_pref);
}

void EquipLogic::Consume(std::optional<EEquip>& slot, bool isFirst) {
  (void)isFirst;
  if (!slot) return;
  // Infinite items keep both their count and their slot.
  if (GetParam(*slot).IsInfinity) return;
  auto& count = _pref->EquipToCount[*slot];
  // A count of 3 becomes 2 and the item stays worn; 1 becomes 0 and the slot empties. A count of 0
  // gives -1, which is stored as 0.
  int left = static_cast<int>(count) - 1;
  if (left <= 0) {
    count = 0;
    slot.reset();
  } else {
    count = left;
  }
}

}  // namespace game
