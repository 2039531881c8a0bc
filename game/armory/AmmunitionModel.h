#pragma once
// The list item of the equipment and explosive screens: what one item is, costs and how it stands
// in the loadout, with the operations its views call (buy, select, upgrade, open the dialog). The
// screen that made it wires the callbacks; after each operation the model refills itself, so the
// list item and the dialog show the new state.
#include <cstdint>
#include <functional>
#include <string>

#include "core/jet/BoolJet.h"
#include "core/jet/IntJet.h"
#include "core/jet/LongJet.h"
#include "core/jet/SpriteJet.h"
#include "core/jet/StringJet.h"
#include "core/listview/BaseItemModel.h"
#include "engine/meta/EnumNames.h"

namespace game {

struct EquipmentCommonInfo;

// How an item stands in the loadout.
enum class EUsedType : int { Impossible = 0, AllowUsed = 1, Used = 2, UsedInSlot1 = 3, UsedInSlot2 = 4 };
DL_ENUM_NAMES(EUsedType, Impossible, AllowUsed, Used, UsedInSlot1, UsedInSlot2)
// How an item is used up.
enum class EUsedExpireType : int { OneByOne = 0, OneByN = 1, Infinity = 2 };
DL_ENUM_NAMES(EUsedExpireType, OneByOne, OneByN, Infinity)

class AmmunitionModel final : public core::BaseItemModel {
 public:
  core::StringJet Name;  // upper-cased
  core::StringJet Description;
  core::IntJet UsedType;        // an EUsedType
  core::IntJet UsedExpireType;  // an EUsedExpireType
  core::LongJet UpgradeCost;
  core::BoolJet UpgradeIsPremium;
  core::BoolJet Unlocked;
  core::IntJet LevelUnlock;
  core::LongJet BuyCost;
  core::BoolJet BuyIsPremium;
  core::IntJet Count;
  core::StringJet CountStr;
  core::SpriteJet Ico;
  core::StringJet IcoName;  // the icon's sprite name
  core::BoolJet HasIco;     // false when the icon's picture is missing
  core::IntJet UpgradedLevel;
  core::StringJet UsedStatus;
  core::BoolJet AllowBuy;

  std::function<void()> _onUpgrade, _onSelect, _onBuy;
  std::function<void(AmmunitionModel&)> _showDialog;
  std::function<void(AmmunitionModel&)> _updateModel;

  struct Fields {
    EUsedType used = EUsedType::Impossible;
    EUsedExpireType expire = EUsedExpireType::OneByN;
    int count = 0;
    bool unlocked = false;
    std::int64_t upgradeCost = 0;
    bool upgradeIsPremium = false;
    int upgradedLevel = 0;
    bool atLimit = false;  // no more may be bought
  };
  void InitFields(const EquipmentCommonInfo& info, const Fields& f);

  // Only for an unlocked item; each refills the model afterwards.
  void Buy();
  void Select();
  // Any item; refills afterwards.
  void Upgrade();
  // Opens the item dialog for an unlocked item.
  void ShowDialog();
  void UpdateImmediate();

  // The upper-cased localized status text; std::invalid_argument for a value outside 0..4.
  static std::string GetLocalizedUsedStatus(EUsedType type);
  // The sprite of an item icon ("Sprites/Items/" + name), or none when there is no such picture.
  static std::shared_ptr<const engine::Sprite> LoadIcon(const std::string& name);

  static void Describe(engine::meta::Members<AmmunitionModel>& m);
};

}  // namespace game
