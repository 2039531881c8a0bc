/*
 * Pins the game's enums, the numbers and names they are known by, and the functions that sort
 * field objects and environments into zombies, places and nights. Some expectations are exact
 * counts, so adding a weapon, a zombie or an environment must be followed by a change here.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/data/EEquip.h"
#include "game/data/EExplosive.h"
#include "game/data/EMissionType.h"
#include "game/data/ETutorial.h"
#include "game/data/EWeapon.h"
#include "game/data/Extensions.h"

namespace game {
namespace {

using engine::meta::EnumName;
using engine::meta::EnumParse;
using engine::meta::EnumValues;

TEST(EnumsTest, NameTablesMatchTheValues) {
  EXPECT_EQ(EnumValues<EWeapon>().size(), 19u);
  EXPECT_EQ(EnumName(EWeapon::Thumper), "Thumper");
  EXPECT_EQ(EnumName(EWeapon::AMrifle), "AMrifle");
  // Together with the count of 19 this places the last weapon at 18, which is what loops over the
  // numeric values rely on.
  EXPECT_EQ(static_cast<int>(EWeapon::AMrifle), 18);
  EXPECT_EQ(EnumParse<EWeapon>("Glock2X"), EWeapon::Glock2X);
  // Parsing is case-sensitive, and an unknown name gives no value instead of a default.
  EXPECT_EQ(EnumParse<EWeapon>("glock2x"), std::nullopt);
  EXPECT_EQ(EnumName(EEquip::GasMask), "GasMask");
  EXPECT_EQ(EnumName(EExplosive::LightNoiseRK), "LightNoiseRK");
  EXPECT_EQ(static_cast<int>(EMissionType::TakeNAmmoBoxes), 5);
  EXPECT_EQ(EnumName(static_cast<EMissionType>(3)), "3");  // unused value has no name
  EXPECT_EQ(static_cast<int>(ETutorial::MenuTutorGasMask), 122);
  // Every table entry names its own value.
  for (auto w : EnumValues<EWeapon>()) EXPECT_EQ(EnumParse<EWeapon>(EnumName(w)), w);
  // Going from value to name and back would also reveal two values sharing a name.
  for (auto m : EnumValues<EMissionType>()) EXPECT_EQ(EnumParse<EMissionType>(EnumName(m)), m);
}

TEST(EnumsTest, ZombiesNightsAndPlaces) {
  int zombies = 0;
  // Counts over the whole enum, so a new kind that IsZombie accepts changes the total.
  for (auto kind : EnumValues<EFieldObject>()) zombies += IsZombie(kind) ? 1 : 0;
  EXPECT_EQ(zombies, 13);
  for (auto kind : {EFieldObject::Barrel, EFieldObject::Ammo, EFieldObject::BoxMinigun, EFieldObject::BoxAKA,
                    EFieldObject::BoxFN, EFieldObject::BoxSpas})
    EXPECT_FALSE(IsZombie(kind)) << EnumName(kind);

  struct Case {
    EEnviroment env;
    EPlace place;
    bool night;
  };
  const Case cases[] = {
      {EEnviroment::Test, EPlace::Forest, false},
      {EEnviroment::CityNight, EPlace::City, true},
      {EEnviroment::CityGreen, EPlace::City, false},
      {EEnviroment::CityRain, EPlace::City, false},
      {EEnviroment::ForestBlue, EPlace::Forest, false},
      {EEnviroment::IndustrialEvening, EPlace::Industrial, false},
      {EEnviroment::IndustrialNight, EPlace::Industrial, true},
      {EEnviroment::IndustrialRain, EPlace::Industrial, false},
      {EEnviroment::ForestSecond, EPlace::Forest, false},
      {EEnviroment::BridgesDay, EPlace::City, false},
      {EEnviroment::StreetsRain, EPlace::City, false},
      {EEnviroment::SubwayA, EPlace::Subway, true},
  };
  // One row for each environment: a new one fails here until its place and night are decided.
  ASSERT_EQ(std::size(cases), EnumValues<EEnviroment>().size());
  for (const auto& c : cases) {
    EXPECT_EQ(GetPlace(c.env), c.place) << EnumName(c.env);
    EXPECT_EQ(IsNight(c.env), c.night) << EnumName(c.env);
  }
  try {
    // A number outside the enum must throw with the parameter's name in the message, not fall back
    // to some place.
    GetPlace(static_cast<EEnviroment>(12));
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("env"), std::string::npos);
  }
}

}  // namespace
}  // namespace game
