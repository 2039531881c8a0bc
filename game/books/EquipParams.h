#pragma once
// The design data of one equipment item, one asset per entry in Books/Consumables/<EEquip name>.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/meta/Members.h"
#include "game/books/EquipmentCommonInfo.h"
#include "game/data/EEquip.h"

namespace game {

// One named characteristic of an item, its value as text.
struct AbstractCharacteristic {
  std::string Name;
  std::string Value;
  static void Describe(engine::meta::Members<AbstractCharacteristic>& m) {
    m.Field("Name", &AbstractCharacteristic::Name);
    m.Field("Value", &AbstractCharacteristic::Value);
  }
};

// The characteristics of an item. Get answers none for a missing name; Int, Bool and Float throw
// std::runtime_error naming the characteristic when it is missing or does not parse (an item the
// game reads must carry it). Float accepts a decimal comma.
struct AbstractCharacteristicHolder {
  std::vector<AbstractCharacteristic> _characteristics;

  const AbstractCharacteristic* Get(std::string_view name) const;
  int Int(std::string_view name) const;
  bool Bool(std::string_view name) const;
  float Float(std::string_view name) const;

  static void Describe(engine::meta::Members<AbstractCharacteristicHolder>& m) {
    m.Field("_characteristics", &AbstractCharacteristicHolder::_characteristics);
  }
};

struct EquipParams {
  EEquip Type = EEquip::Armor;
  EquipmentCommonInfo CommonInfo;
  AbstractCharacteristicHolder Characteristic;
  std::vector<EEquip> Conflicted;  // items that cannot be worn together with this one
  bool IsInfinity = false;         // never used up

  static void Describe(engine::meta::Members<EquipParams>& m) {
    m.Field("Type", &EquipParams::Type);
    m.Field("CommonInfo", &EquipParams::CommonInfo);
    m.Field("Characteristic", &EquipParams::Characteristic);
    m.Field("Conflicted", &EquipParams::Conflicted);
    m.Field("IsInfinity", &EquipParams::IsInfinity);
  }
};

}  // namespace game
