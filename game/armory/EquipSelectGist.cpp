/*
 * Fills the equipment list and decides what a tap on an item's mark does to the two worn slots.
 * Slot1 and Slot2 of the saved equipment record are the shared state: InitModel reads them for
 * each row, while SelectDeselect and PutInSlot change them. When a choice is needed, a message box
 * is opened and its callbacks finish the change later through PutInSlot and AfterChange.
 */
#include "game/armory/EquipSelectGist.h"

#include <algorithm>
#include <stdexcept>

#include "core/lang/LangConverter.h"
#include "engine/base/Log.h"
#include "game/books/Books.h"
#include "game/data/Prefs.h"
#include "game/lang/LangKeys.h"
#include "game/screens/MsgGist.h"
#include "game/sound/UISoundsManager.h"

namespace game {

namespace {
bool Names(const EquipParams& p, EEquip other) {
  return std::find(p.Conflicted.begin(), p.Conflicted.end(), other) != p.Conflicted.end();
}
std::string ItemName(EEquip item) {
  return core::LangConverter::Localized(Books::Equip()[item].CommonInfo.NameKey);
}
}  // namespace

EquipPrefs_v1& EquipSelectGist::Pref() {
  if (!Prefs::Equip) throw std::logic_error("EquipSelectGist: the equipment record is not loaded");
  return *Prefs::Equip;
}

// An item does not conflict with itself, even if its own record were to list it.
bool EquipSelectGist::Conflicts(EEquip a, EEquip b) {
  if (a == b) return false;
  return Names(Param(a), b) || Names(Param(b), a);
}

// Building a row can also write the record: an item with none left is taken out of its slot and
// saved, so a used-up item does not stay worn.
void EquipSelectGist::InitModel(AmmunitionModel& model, EEquip item) {
  EquipPrefs_v1& p = Pref();
  const EquipParams& param = Param(item);
  const int count = CountOf(item);
  EUsedType used = EUsedType::AllowUsed;
  if (count < 1) {
    bool changed = false;
    if (p.Slot1 == item) p.Slot1.reset(), changed = true;
    if (p.Slot2 == item) p.Slot2.reset(), changed = true;
    if (changed) Prefs::Save(p);
    used = EUsedType::Impossible;
  } else if (p.Slot1 == item) {
    used = EUsedType::UsedInSlot1;
  } else if (p.Slot2 == item) {
    used = EUsedType::UsedInSlot2;
  }
  AmmunitionModel::Fields f;
  f.used = used;
  f.expire = param.IsInfinity ? EUsedExpireType::Infinity : EUsedExpireType::OneByN;
  f.count = count;
  f.unlocked = IsUnlocked(param);
  f.upgradeCost = 500;
  f.upgradedLevel = 5;
  f.atLimit = false;
  model.InitFields(param.CommonInfo, f);
}

// Does not call AfterChange, so the caller must. If the item sits in slot 1 and is put in slot 2,
// slot 1 is emptied, so one item does not fill both.
void EquipSelectGist::PutInSlot(int slot, EEquip item) {
  EquipPrefs_v1& p = Pref();
  (slot == 1 ? p.Slot1 : p.Slot2) = item;
  std::optional<EEquip>& other = slot == 1 ? p.Slot2 : p.Slot1;
  if (other && (*other == item || Conflicts(*other, item))) other.reset();
  if (auto* sounds = UISoundsManager::Current()) sounds->PlayUISound(EUISound::SelectWeapon);
}

// The button with the worn item's name has no callback, so that answer leaves the slots alone. The
// handle is tested because the screen may be gone when the answer comes.
void EquipSelectGist::ConflictDialog(int slot, EEquip worn, EEquip item) {
  MsgGist* box = MsgGist::I();
  if (!box) return;
  engine::Handle<EquipSelectGist> self(this);
  box->ShowDialog(LangKeys::EquipConflicted.ToString(), ItemName(worn), ItemName(item), nullptr,
                  [self, slot, item] {
                    if (!self) return;
                    self->PutInSlot(slot, item);
                    self->AfterChange();
                  });
}

// The order of the tests matters: taking off comes before the count, and conflicts come before
// free slots, so a conflicting item is not slipped into an empty slot without asking.
void EquipSelectGist::SelectDeselect(const EquipParams&, EEquip item) {
  EquipPrefs_v1& p = Pref();
  if (p.Slot1 == item) {
    p.Slot1.reset();
  } else if (p.Slot2 == item) {
    p.Slot2.reset();
  } else if (CountOf(item) < 1) {
    // none owned: nothing to wear
  } else if (p.Slot1 && Conflicts(*p.Slot1, item)) {
    // If the item conflicts with both worn ones, this one question is enough, because PutInSlot(1,
    // item) then clears slot 2 as well.
    ConflictDialog(1, *p.Slot1, item);
  } else if (p.Slot2 && Conflicts(*p.Slot2, item)) {
    ConflictDialog(2, *p.Slot2, item);
  } else if (p.Slot1 && p.Slot2) {
    if (MsgGist* box = MsgGist::I()) {
      engine::Handle<EquipSelectGist> self(this);
      auto put = [self, item](int slot) {
        return [self, item, slot] {
          if (!self) return;
          self->PutInSlot(slot, item);
          self->AfterChange();
        };
      };
      box->ShowDialog(LangKeys::ReplaceEquip.ToString(), ItemName(*p.Slot1), ItemName(*p.Slot2), put(1),
                      put(2));
    }
  } else if (p.Slot1) {
    PutInSlot(2, item);
  } else {
    PutInSlot(1, item);
  }
  AfterChange();
}

}  // namespace game
