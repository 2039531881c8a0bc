/*
 * Holds one item's display values and forwards the player's operations to callbacks set from
 * outside. Buy, Select and Upgrade run their callback and then UpdateImmediate, whose own callback
 * is handed this model to refill. InitFields writes the values in one go from the item's design
 * record and its current standing. A callback that was not set is skipped.
 */
#include "game/armory/AmmunitionModel.h"

#include <stdexcept>

#include "core/lang/LangConverter.h"
#include "core/lang/TextCase.h"
#include "engine/base/Resources.h"
#include "engine/render/Sprite.h"
#include "game/books/EquipmentCommonInfo.h"
#include "game/lang/LangKeys.h"

namespace game {

void AmmunitionModel::Describe(engine::meta::Members<AmmunitionModel>& m) {
  using T = AmmunitionModel;
  m.Field("Name", &T::Name);
  m.Field("Description", &T::Description);
  m.Field("UsedType", &T::UsedType);
  m.Field("UsedExpireType", &T::UsedExpireType);
  m.Field("UpgradeCost", &T::UpgradeCost);
  m.Field("UpgradeIsPremium", &T::UpgradeIsPremium);
  m.Field("Unlocked", &T::Unlocked);
  m.Field("LevelUnlock", &T::LevelUnlock);
  m.Field("BuyCost", &T::BuyCost);
  m.Field("BuyIsPremium", &T::BuyIsPremium);
  m.Field("Count", &T::Count);
  m.Field("CountStr", &T::CountStr);
  m.Field("Ico", &T::Ico);
  m.Field("IcoName", &T::IcoName);
  m.Field("HasIco", &T::HasIco);
  m.Field("UpgradedLevel", &T::UpgradedLevel);
  m.Field("UsedStatus", &T::UsedStatus);
  m.Field("AllowBuy", &T::AllowBuy);
}

std::string AmmunitionModel::GetLocalizedUsedStatus(EUsedType type) {
  const core::KeyHolder* key = nullptr;
  switch (type) {
    case EUsedType::Impossible:
      key = &LangKeys::UsedImpossible;
      break;
    case EUsedType::AllowUsed:
      key = &LangKeys::UsedAllow;
      break;
    case EUsedType::Used:
      key = &LangKeys::Used;
      break;
    case EUsedType::UsedInSlot1:
      key = &LangKeys::UsedInSlot1;
      break;
    case EUsedType::UsedInSlot2:
      key = &LangKeys::UsedInSlot2;
      break;
  }
  // The switch has no default, so a number cast to EUsedType that matches no case arrives here
  // with key still null.
  if (!key) throw std::invalid_argument("EUsedType out of range: " + std::to_string(static_cast<int>(type)));
  return core::TextCase::ToUpper(key->ToString());
}

std::shared_ptr<const engine::Sprite> AmmunitionModel::LoadIcon(const std::string& name) {
  if (name.empty()) return nullptr;
  const std::string path = "Sprites/Items/" + name;
  // Checked before loading, so a missing picture yields null, which InitFields turns into HasIco
  // false.
  if (!engine::Resources::Exists(path)) return nullptr;
  return engine::Sprite::Load(path);
}

void AmmunitionModel::InitFields(const EquipmentCommonInfo& info, const Fields& f) {
  Name.Set(core::TextCase::ToUpper(core::LangConverter::Localized(info.NameKey)));
  Description.Set(core::LangConverter::Localized(info.DescKey));
  BuyCost.Set(info.Cost);
  BuyIsPremium.Set(info.IsPremium);
  // The sprite is loaded again only when the name changed or none is held, so ordinary refills
  // skip the work; an icon whose picture is missing is looked up on every refill.
  if (IcoName.Get() != info.FullColorIco || !Ico.Get()) {
    IcoName.Set(info.FullColorIco);
    Ico.Set(LoadIcon(info.FullColorIco));
    HasIco.Set(Ico.Get() != nullptr);
  }
  LevelUnlock.Set(info.UnlockLevel);
  UsedType.Set(static_cast<int>(f.used));
  UsedStatus.Set(GetLocalizedUsedStatus(f.used));
  UsedExpireType.Set(static_cast<int>(f.expire));
  Count.Set(f.count);
  Unlocked.Set(f.unlocked);
  UpgradeCost.Set(f.upgradeCost);
  UpgradeIsPremium.Set(f.upgradeIsPremium);
  UpgradedLevel.Set(f.upgradedLevel);
  // Endless items show the infinity sign and cannot be bought, whatever atLimit says. Otherwise a
  // count of 3 with atLimit set gives "3" and AllowBuy false.
  if (f.expire == EUsedExpireType::Infinity) {
    CountStr.Set("\u221E");
    AllowBuy.Set(false);
  } else {
    CountStr.Set(std::to_string(f.count));
    AllowBuy.Set(!f.atLimit);
  }
}

void AmmunitionModel::Buy() {
  if (!Unlocked.Get()) return;
  if (_onBuy) _onBuy();
  // Runs even when the purchase was refused, since the callback reports no result.
  UpdateImmediate();
}

void AmmunitionModel::Select() {
  if (!Unlocked.Get()) return;
  if (_onSelect) _onSelect();
  UpdateImmediate();
}

void AmmunitionModel::Upgrade() {
  if (_onUpgrade) _onUpgrade();
  UpdateImmediate();
}

void AmmunitionModel::ShowDialog() {
  if (Unlocked.Get() && _showDialog) _showDialog(*this);
}

void AmmunitionModel::UpdateImmediate() {
  if (_updateModel) _updateModel(*this);
}

}  // namespace game
