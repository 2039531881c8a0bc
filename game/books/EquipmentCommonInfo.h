#pragma once
// The name, price and unlock block shared by equipment and explosive design data.
#include <string>

#include "engine/meta/Members.h"

namespace game {

struct EquipmentCommonInfo {
  std::string FullColorIco;  // sprite name
  std::string WhiteIco;      // sprite name
  std::string NameKey;       // language key of the name
  std::string DescKey;       // language key of the description
  int Cost = 0;
  bool IsPremium = false;  // priced in gems
  int UnlockLevel = 0;     // mission number from which it can be bought

  static void Describe(engine::meta::Members<EquipmentCommonInfo>& m) {
    using T = EquipmentCommonInfo;
    m.Field("FullColorIco", &T::FullColorIco);
    m.Field("WhiteIco", &T::WhiteIco);
    m.Field("NameKey", &T::NameKey);
    m.Field("DescKey", &T::DescKey);
    m.Field("Cost", &T::Cost);
    m.Field("IsPremium", &T::IsPremium);
    m.Field("UnlockLevel", &T::UnlockLevel);
  }
};

}  // namespace game
