#pragma once
// The list item view of an equipment or explosive item: a tap opens the item's dialog, the mark
// button (a child named "Mark") selects or takes off the item.
#include "core/listview/AbstractItemHolder.h"
#include "game/armory/AmmunitionModel.h"

namespace game {

class EquipmentItemHolder final : public core::AbstractItemHolder<AmmunitionModel> {
 public:
  void HandlerTap();
  void HandlerMark();
  void Awake() override;
  static void Describe(engine::meta::Members<EquipmentItemHolder>& m) { DescribeHolder(m); }

 protected:
  void HandleTap() override { HandlerTap(); }
};

// The binding target of a weapon slot toggle widget.
class WeaponToggleContext final : public core::BaseItemContext {
 public:
  core::BoolJet InHands;
  core::BoolJet Selected;
  static void Describe(engine::meta::Members<WeaponToggleContext>& m) {
    m.Field("InHands", &WeaponToggleContext::InHands);
    m.Field("Selected", &WeaponToggleContext::Selected);
  }
};

}  // namespace game
