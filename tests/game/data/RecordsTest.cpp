/*
 * Checks the player's saved records from end to end: their keys, stored names and defaults, the
 * trip through the encrypted store, damage and cloud restore, and the rules some records apply to
 * stars, tutorials and daily rewards. The fixture gives each test an empty data folder and loads
 * the records. Tests then change them through the static slots of Prefs, save them, and call Start
 * again to stand for a restart. The version record rises by one with each save, so several tests
 * use it to count saves. Saving is off while records are loaded or replaced and on again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "core/serialization/Parser.h"
#include "engine/base/Log.h"
#include "engine/crypto/Crypto.h"
#include "engine/meta/Calendar.h"
#include "engine/meta/Json.h"
#include "game/data/CostJet.h"
#include "game/data/SafeCost.h"
#include "tests/game/data/PrefsFixture.h"

namespace game {
namespace {

using core::PrefsCore;

// Keys, entry names and their order are written out by hand, so a change that would lose track of
// existing saves shows up here. Rows are matched by position: a new or moved record needs its row
// in the same place.
TEST_F(PrefsFixture, EveryRecordHasItsKeyEntrySyncAndAutosaveInOrder) {
  struct Row {
    const char* key;
    const char* entry;  // "CRY-" + upper-case MD5 of key + "_b5", worked out independently
    bool sync;
    bool autosave;
  };
  const Row rows[] = {
      {"VersionPrefs", "CRY-9C80047F1495E35541D3A773CE95EF6B", true, false},
      {"UserFlagsPrefs_v1", "CRY-2C8378FE53341B86EB91920C7139CBBF", true, true},
      {"SettingsPrefs_v1", "CRY-AAE38F4901AB2341CC0C4871ABCB4C07", false, true},
      {"FK100_v1", "CRY-893EC0BF6749E15C88B426D319EC95A8", true, true},
      {"RH01_v1", "CRY-461CB11BB28B12F1AF357818093EE03A", true, true},
      {"ObjectsMeetPrefs_v1", "CRY-4D0674403304F1403460B0EA85FB6DC6", true, false},
      {"DevPrefs_v1", "CRY-99B3096592A3DCDD8A78AA3494E9A2CB", false, true},
      {"StatisticPrefs_v1", "CRY-0BC942D1870B7729499AF2B89AC0ED81", true, true},
      {"DayMissionPrefs_v1", "CRY-A7BE5E537C2B782433491B25CEC04B37", true, true},
      {"ExplosionPrefs_v1", "CRY-7573C8A3CBAD662AE653BD9B732D244C", true, true},
      {"EquipPrefs_v1", "CRY-5A952BD8D4E9DB61A0A262B5C129D0BD", true, true},
      {"ER_v1", "CRY-DD9223FDB5D9E7B5A7589004E12C36D6", true, false},
      {"FK7_v1", "CRY-C4BF6B4F8A23CF5C1E6D2D77B4CEEB64", true, true},
      {"VideoRewardPrefs_v1", "CRY-EB7D623904EA39E75C527AB19F674D1B", true, false},
      {"DRPrefs_v1", "CRY-7E17BFABFB514A5BA399F8F9D9ADB791", true, false},
      {"AnalPrefs_v1", "CRY-72EE05A70F0CC020FF0C4480F4002471", true, false},
  };
  const auto& all = Prefs::AllPrefses();
  // An assertion, because the loop below indexes rows by the record's position.
  ASSERT_EQ(all.size(), std::size(rows));
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(rows[i].key);
    EXPECT_EQ(all[i].record->PrefsKey(), rows[i].key);
    EXPECT_EQ(PrefsCore::EntryName(all[i].record->PrefsKey() + Prefs::kPostfix), rows[i].entry);
    EXPECT_EQ(all[i].record->IsSync(), rows[i].sync);
    EXPECT_EQ(all[i].record->IsAutoSave(), rows[i].autosave);
  }
  // The slot and the typed lookup must give the same object, or a change made through one would
  // not be seen through the other.
  EXPECT_EQ(Prefs::Money, &PrefsCore::Pref<MoneyPrefs_v1>());
  // A save writes exactly the record's and the version's entries under those names.
  ASSERT_TRUE(Prefs::Save(*Prefs::Money));
  // These are the entries of VersionPrefs and FK7_v1, the money record's key. The other records
  // stay unwritten although they were loaded.
  EXPECT_EQ(Store().Keys(), (std::vector<std::string>{"CRY-9C80047F1495E35541D3A773CE95EF6B",
                                                      "CRY-C4BF6B4F8A23CF5C1E6D2D77B4CEEB64"}));
}

TEST_F(PrefsFixture, ANewPlayerStartsWithTheDefaults) {
  // Loading at start only reads: defaults live in memory and leave the store empty.
  EXPECT_TRUE(Store().Keys().empty());  // nothing written until the first save
  EXPECT_TRUE(Prefs::Weapon->IsBought(EWeapon::Thumper));
  EXPECT_EQ(Prefs::Weapon->BoughtWeapons.size(), 1u);
  EXPECT_EQ(Prefs::Weapon->FirstWeapon(), EWeapon::Thumper);
  // The second slot starts with the Revolver although the bought list holds only the Thumper, so
  // an equipped weapon is not necessarily a bought one.
  EXPECT_EQ(Prefs::Weapon->SecondWeapon(), EWeapon::Revolver);
  EXPECT_EQ(Prefs::Weapon->UpgradeLevel(EWeapon::Revolver), 0);
  EXPECT_EQ(Prefs::Money->Coins.Value(), 0);
  EXPECT_EQ(Prefs::Money->Gems.Value(), 0);
  EXPECT_EQ(Prefs::Mission->LastMissionIndexDone.Value(), 0);
  EXPECT_EQ(Prefs::Mission->LastMissionViewed, -1000);
  EXPECT_FALSE(Prefs::Mission->LastLoadedMission.has_value());
  EXPECT_TRUE(Prefs::UserFlags->FirstLaunch);
  EXPECT_EQ(Prefs::Settings->FpsLimit, 32);
  EXPECT_EQ(Prefs::Settings->QualityLevel, EQualityLevel::Best);
  EXPECT_EQ(Prefs::Settings->ControlType, EControlType::Buttons);
  EXPECT_FLOAT_EQ(Prefs::Settings->MusicLevel, 0.7f);
  EXPECT_EQ(Prefs::Statistic->LastLaunchedDay, -1);
  EXPECT_EQ(Prefs::DayMission->LastDayInited, -1);
  EXPECT_FALSE(Prefs::Explosion->ActiveExplosion.has_value());
  EXPECT_FALSE(Prefs::Equip->Slot1.has_value());
  EXPECT_EQ(Prefs::Energy->StartingRefillAtTime.ToIso(), "0001-01-01T00:00:00.0000000+00:00");
  EXPECT_EQ(Prefs::AnalyticsPrefs->GameCreateWithAnalyticsKey, "");
}

// Member names are part of the storage format. After a rename, an old save would be read as
// lacking that member and would fall back to its default.
TEST_F(PrefsFixture, StoredTextsUseTheStoredNames) {
  struct Row {
    core::BasePrefs* record;
    const char* json;  // compact JSON of the defaults, protected numbers left out of the comparison
  };
  // Makes a record's text comparable: each top-level object with a member "h" is taken for a
  // protected number and replaced by "safe". Arrays are not searched, which is why the weapon
  // record needs a further step below.
  auto plain = [](const core::BasePrefs& r) {
    auto j = core::Parser::ParseJson(r.ToJson());
    // Protected numbers carry random salts: keep only their member names.
    for (auto& [k, v] : j.items())
      if (v.is_object() && (v.contains("h"))) v = "safe";
    return core::Parser::Dump(j, false);
  };
  const Row rows[] = {
      {Prefs::UserFlags,
       R"({"FirstLaunch":true,"WeaponTutorialCompleted":false,"BestiariumTutorialCompleted":false,"DailyTutorialCompleted":false,"GasMaskTutorialCompleted":false,"BestiariumShowed":false,"FeedbackShowed":false,"CheatsUsed":false,"MapPositionX":0.0,"MapPositionY":0.0})"},
      {Prefs::Settings,
       R"({"FpsLimit":32,"Language":0,"QualityLevel":2,"ControlType":1,"SoundLevel":1.0,"MusicLevel":0.7,"TargetW":1920.0,"TargetH":1080.0})"},
      {Prefs::Weapon, R"({"FK1007":"safe","FK1008":"safe","FK1009":[{"r":0,"h":0}],"FK1010":{}})"},
      {Prefs::Mission, R"({"RM391":null,"RM392":"safe","RM393":-1000,"RM394":0,"RM395":[],"RM396":[]})"},
      {Prefs::ObjectsMeet, R"({"Objects":[]})"},
      {Prefs::Dev, R"({"DevContextState":0})"},
      {Prefs::Statistic,
       R"({"RunCount":0,"TotalDistance":0,"StatPref_F34":0,"TotalSecondsOnRun":0,"TotalMoneyEarned":0,"TotalGemsEarned":0,"LastlaunchedDay":-1,"FirstlaunchedDay":-1})"},
      {Prefs::DayMission, R"({"LastDayViewedMissions":-1,"CountOfDone":0,"RewardDone":false})"},
      {Prefs::Explosion, R"({"ExplosionToCount":{},"ActiveExplosion":null,"EXPp20":false})"},
      {Prefs::Equip, R"({"EPv19":{},"EPv17":null,"EPv18":null})"},
      {Prefs::Energy, R"({"ER1":0,"ER2":"0001-01-01T00:00:00.0000000+00:00"})"},
      {Prefs::Money, R"({"FK397":"safe","FK399":"safe"})"},
      {Prefs::VideoReward, R"({"RemainWatchOnDay":0,"LastDay":0})"},
      {Prefs::DailyRetention, R"({"DRP1":0,"DRP2":0})"},
      {Prefs::AnalyticsPrefs, R"({"GameCreateWithAnalyticsKey":"","ABTestImproveArmor":false})"},
  };
  for (const auto& row : rows) {
    std::string text = plain(*row.record);
    // The element salts of the bought list are random too.
    if (row.record == Prefs::Weapon) {
      // The bought list keeps its protected numbers inside an array, so its first element is set
      // to a fixed pair. One is enough, as the default list holds a single weapon.
      auto j = core::Parser::ParseJson(text);
      j["FK1009"][0] = {{"r", 0}, {"h", 0}};
      text = core::Parser::Dump(j, false);
    }
    // Whole texts are compared, so the order of the members counts as well as their names and
    // values.
    EXPECT_EQ(text, row.json) << row.record->PrefsKey();
  }
}

// Gives the records values unlike their defaults, saves them, loads them afresh and compares the
// full texts. A field that is not written or not read back would return to its default and show up
// as a difference.
TEST_F(PrefsFixture, EveryRecordRoundTripsThroughTheStore) {
  // A change to every field of every record.
  Prefs::UserFlags->FirstLaunch = false;
  Prefs::UserFlags->GasMaskTutorialCompleted = true;
  Prefs::UserFlags->CheatsUsed = true;
  Prefs::UserFlags->MapPositionX = -12.25f;
  Prefs::UserFlags->MapPositionY = 3.1f;
  Prefs::Settings->FpsLimit = 60;
  Prefs::Settings->Language = core::ELanguage::Spanish;
  Prefs::Settings->QualityLevel = EQualityLevel::Low;
  Prefs::Settings->ControlType = EControlType::Swipes;
  Prefs::Settings->SoundLevel = 0.25f;
  Prefs::Settings->MusicLevel = 0.0f;
  Prefs::Settings->TargetW = 2560;
  Prefs::Settings->TargetH = 1440;
  // The same name reads and writes: with an argument it sets the slot, without one it returns the
  // weapon.
  Prefs::Weapon->FirstWeapon(EWeapon::Minigun);
  Prefs::Weapon->SecondWeapon(EWeapon::AMrifle);
  Prefs::Weapon->BoughtWeapons.push_back(static_cast<int>(EWeapon::Minigun));
  Prefs::Weapon->WeaponToUpgradeLevel[EWeapon::Minigun] = 4;
  Prefs::Mission->LastLoadedMission = "12";
  Prefs::Mission->LastMissionIndexDone = 12;
  Prefs::Mission->LastMissionViewed = 12;
  Prefs::Mission->CurrentMissionDeadCount = 2;
  Prefs::Mission->PerfectRunMissionsDone = {1, 2, 5};
  Prefs::Mission->SideMissionsDone = {3, 13};
  Prefs::ObjectsMeet->Objects = {EFieldObject::Man, EFieldObject::BoxSpas};
  Prefs::Dev->DevContextState = EDevContextState::SpecButtons;
  Prefs::Statistic->RunCount = 7;
  Prefs::Statistic->TotalDistance = 12345;
  Prefs::Statistic->EndlessRecordKills = 99;
  Prefs::Statistic->TotalSecondsOnRun = 3600;
  // Larger than 32 bits can hold, like the coins below, so a narrower type on the way to the store
  // or back would change it.
  Prefs::Statistic->TotalMoneyEarned = 5'000'000'000;
  Prefs::Statistic->TotalGemsEarned = 77;
  Prefs::Statistic->LastLaunchedDay = 3300;
  Prefs::Statistic->FirstDayLaunch = 3000;
  Prefs::DayMission->LastDayInited = 200;
  Prefs::DayMission->CountOfDone = 2;
  Prefs::DayMission->RewardDone = true;
  Prefs::Explosion->ExplosionToCount[EExplosive::Explo9] = 5;
  Prefs::Explosion->ActiveExplosion = EExplosive::Explo9;
  Prefs::Explosion->TakeTutorial2Grenade = true;
  Prefs::Equip->EquipToCount[EEquip::GasMask] = 1;
  Prefs::Equip->Slot1 = EEquip::Armor;
  Prefs::Equip->Slot2 = EEquip::GasMask;
  Prefs::Energy->CurrentEnergy = 4;
  // Seven decimal places and a +03:00 offset: both must survive, as the text is compared exactly
  // after the reload.
  Prefs::Energy->StartingRefillAtTime =
      *engine::meta::LocalDateTime::ParseIso("2026-12-22T20:35:33.1234567+03:00");
  Prefs::Money->Coins = 1'234'567'890'123;
  Prefs::Money->Gems = 42;
  Prefs::VideoReward->_remainWatchOnDay = 2;
  Prefs::VideoReward->_lastDay = 356;
  Prefs::DailyRetention->LastDayEnterReward = 3277;
  Prefs::DailyRetention->NumberOfTwiceReward = 1;
  Prefs::AnalyticsPrefs->GameCreateWithAnalyticsKey = "b25";
  Prefs::AnalyticsPrefs->ABTestImproveArmor = true;

  std::vector<std::string> before;
  for (const auto& e : Prefs::AllPrefses()) {
    // The version record is left out because every other save already writes it; saving it by
    // itself is not what the count below expects.
    if (e.record.get() != &PrefsCore::Pref<core::VersionPrefs>()) {
      ASSERT_TRUE(Prefs::Save(*e.record));
    }
  }
  // Fifteen of the sixteen records were saved, each raising the version by one from 0.
  EXPECT_EQ(PrefsCore::Version(), 15);
  // The texts are taken after the last save, when the version has its final value, so the version
  // record can be compared too.
  for (const auto& e : Prefs::AllPrefses()) before.push_back(e.record->ToJson());

  // Clears the records and loads them from the store, so nothing below can come from the objects
  // changed above.
  Start();
  ASSERT_EQ(Prefs::AllPrefses().size(), before.size());
  // The texts include the random salts of protected numbers, so equality also means that the
  // stored pairs came back as they were written.
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(Prefs::AllPrefses()[i].record->ToJson(), before[i])
        << Prefs::AllPrefses()[i].record->PrefsKey();
  // Checked against plain values too, since two equal texts could both lack a field.
  EXPECT_EQ(Prefs::Money->Coins.Value(), 1'234'567'890'123);
  EXPECT_EQ(Prefs::Weapon->FirstWeapon(), EWeapon::Minigun);
  EXPECT_EQ(Prefs::Weapon->UpgradeLevel(EWeapon::Minigun), 4);
  EXPECT_TRUE(Prefs::Weapon->IsBought(EWeapon::Minigun));
  EXPECT_EQ(Prefs::Mission->LastLoadedMission, "12");
  EXPECT_EQ(Prefs::Energy->StartingRefillAtTime.ToIso(), "2026-12-22T20:35:33.1234567+03:00");
  EXPECT_EQ(Prefs::Equip->Slot2, EEquip::GasMask);
  EXPECT_FLOAT_EQ(Prefs::UserFlags->MapPositionY, 3.1f);
  // Loading must not count as a save.
  EXPECT_EQ(PrefsCore::Version(), 15);
}

TEST_F(PrefsFixture, ARecordMissingMembersKeepsTheirDefaults) {
  // SaveData takes the key with its postfix and writes the given text, which lets the test store a
  // record that lacks members.
  ASSERT_TRUE(
      PrefsCore::SaveData("FK100_v1_b5", R"({"FK1008":{"r":5,"h":5}})"));  // no bought list, no upgrades
  // "Future" is a member the record does not know; it must be passed over without spoiling
  // FpsLimit beside it.
  ASSERT_TRUE(PrefsCore::SaveData("SettingsPrefs_v1_b5", R"({"FpsLimit":45,"Future":{"a":1}})"));
  Start();
  EXPECT_EQ(Prefs::Settings->FpsLimit, 45);
  EXPECT_FLOAT_EQ(Prefs::Settings->MusicLevel, 0.7f);
  EXPECT_EQ(Prefs::Weapon->BoughtWeapons.size(), 1u);
  EXPECT_TRUE(Prefs::Weapon->IsBought(EWeapon::Thumper));
  // The expected weapon is worked out from the same pair, so the test does not depend on how a
  // pair turns into a number.
  EXPECT_EQ(Prefs::Weapon->SecondWeapon(), static_cast<EWeapon>(core::SafeInt::FromPair(5, 5).Value()));
  EXPECT_EQ(Prefs::Weapon->FirstWeapon(), EWeapon::Thumper);
}

TEST_F(PrefsFixture, ADamagedRecordGoesToBackupAndOnlyItLoadsDefaults) {
  Prefs::Money->Coins = 500;
  Prefs::Mission->LastMissionIndexDone = 9;
  ASSERT_TRUE(Prefs::Save(*Prefs::Money));
  ASSERT_TRUE(Prefs::Save(*Prefs::Mission));
  const std::string entry = PrefsCore::EntryName("FK7_v1_b5");
  std::string damaged = *Store().Get(entry);
  // Changes one character in the middle of the encrypted text. If it is already 'x' it becomes
  // 'y', so the text differs in every case.
  damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'x' ? 'y' : 'x';
  ASSERT_TRUE(Store().Set(entry, damaged));

  // Created before Start, because the damage is reported while the records load.
  engine::LogCapture log;
  Start();
  EXPECT_TRUE(log.Contains("Prefs data not parsed: FK7_v1_b5. Load default.", engine::LogLevel::Error));
  // Only the money falls back to its default of 0; the mission record saved beside it keeps its 9.
  EXPECT_EQ(Prefs::Money->Coins.Value(), 0);
  EXPECT_EQ(Prefs::Mission->LastMissionIndexDone.Value(), 9);
  bool kept = false;
  // A backup is recognised by the entry name followed by the infix; whatever comes after that is
  // not checked. Its content must equal the damaged text exactly, so the original bytes are kept.
  for (const auto& key : Store().Keys())
    if (key.rfind(entry + PrefsCore::kBackupInfix, 0) == 0) kept = Store().Get(key) == damaged;
  EXPECT_TRUE(kept);
}

TEST_F(PrefsFixture, TheCloudTextCarriesEveryRecordButSettingsAndDev) {
  const auto map = core::Parser::ParseJson(PrefsCore::AllPrefsToSyncString());
  // Sixteen records less the two that are not synced. The map's names are Base64 of the key with
  // its postfix.
  EXPECT_EQ(map.size(), 14u);
  EXPECT_FALSE(map.contains(engine::Crypto::Base64Encode("SettingsPrefs_v1_b5")));
  EXPECT_FALSE(map.contains(engine::Crypto::Base64Encode("DevPrefs_v1_b5")));
  EXPECT_TRUE(map.contains(engine::Crypto::Base64Encode("FK7_v1_b5")));
}

TEST_F(PrefsFixture, ARestoreFromACloudTextWithSomeRecordsKeepsTheOthers) {
  Prefs::Money->Coins = 10;
  Prefs::Statistic->RunCount = 3;
  ASSERT_TRUE(Prefs::Save(*Prefs::Money));
  ASSERT_TRUE(Prefs::Save(*Prefs::Statistic));
  // The other device's money and version.
  engine::meta::Json map = engine::meta::Json::object();
  MoneyPrefs_v1 remote;
  remote.Coins = 900;
  // Both the name and the record's text are Base64 here, the form in which PathFromSyncString
  // takes them.
  map[engine::Crypto::Base64Encode("FK7_v1_b5")] = engine::Crypto::Base64Encode(remote.ToJson());
  map[engine::Crypto::Base64Encode("VersionPrefs_b5")] = engine::Crypto::Base64Encode(R"({"Version":60})");
  // Saving stays off from before the entries are replaced until the reload has finished, as at
  // start. Until the reload, the records in memory still hold the old values, such as 10 coins.
  core::PrefsCore::SavingAllow(false);
  ASSERT_TRUE(PrefsCore::PathFromSyncString(core::Parser::Dump(map, false)));
  Prefs::Reload();
  core::PrefsCore::SavingAllow(true);
  EXPECT_EQ(Prefs::Money->Coins.Value(), 900);
  // The statistic record is not in the cloud text, so its local save remains.
  EXPECT_EQ(Prefs::Statistic->RunCount, 3);
  // Two local saves had brought the version to 2; the version in the text replaces it.
  EXPECT_EQ(PrefsCore::Version(), 60);
}

TEST_F(PrefsFixture, MissionStarsAndFinishes) {
  auto& m = *Prefs::Mission;
  m.LastMissionIndexDone = 4;
  m.SideMissionsDone = {5};
  // With 4 as the last mission won, mission 5 is the next one. Its main star is still missing, but
  // its side star already counts, which makes one star.
  const MissionStars five = m.GetMissionStars(5);
  EXPECT_FALSE(five.IsMainComplete);
  EXPECT_FALSE(five.IsPerfectComplete);
  EXPECT_TRUE(five.IsSideComplete);
  EXPECT_EQ(five.GetTotalStars(), 1);
  EXPECT_FALSE(m.GetMissionStars(7).IsSideComplete);  // side stars count only for the next mission

  // The arguments are the mission, whether it was won, whether the run was perfect and whether the
  // side task was done. Reporting the same finish twice must list the mission once.
  m.NotifyMissionFinish(3, true, true, false);
  m.NotifyMissionFinish(3, true, true, false);
  EXPECT_EQ(m.PerfectRunMissionsDone, std::vector<int>{3});
  EXPECT_EQ(m.LastMissionIndexDone.Value(), 4);  // never lowered
  // Mission 3 is not above the last one won, so the main star counts, and the perfect run adds the
  // second.
  EXPECT_EQ(m.GetMissionStars(3).GetTotalStars(), 2);
  m.NotifyMissionFinish(6, false, true, true);  // lost, but the side task counts
  EXPECT_EQ(m.LastMissionIndexDone.Value(), 4);
  // A perfect run is recorded only with a win, so mission 6 is not added.
  EXPECT_EQ(m.PerfectRunMissionsDone, std::vector<int>{3});
  EXPECT_EQ(m.SideMissionsDone, (std::vector<int>{5, 6}));
  m.NotifyMissionFinish(5, true, false, true);
  EXPECT_EQ(m.LastMissionIndexDone.Value(), 5);
  // Mission 5 was in the side list from the start and is not added again.
  EXPECT_EQ(m.SideMissionsDone, (std::vector<int>{5, 6}));
  EXPECT_EQ(m.GetMissionStars(5).GetTotalStars(), 2);
}

TEST_F(PrefsFixture, MenuTutorialsByWonMissions) {
  struct Case {
    int won;
    std::optional<ETutorial> due;
  };
  auto& flags = *Prefs::UserFlags;
  // Each tutorial is due at one exact number of wins. At 22 none is due although no tutorial has
  // been marked as completed, so a missed one is not caught up.
  for (const Case& c : {Case{0, std::nullopt}, Case{1, ETutorial::MenuTutor1Basic},
                        Case{11, ETutorial::MenuTutor3Bestiarium}, Case{12, ETutorial::MenuTutor5Daily},
                        Case{21, ETutorial::MenuTutorGasMask}, Case{22, std::nullopt}}) {
    Prefs::Mission->LastMissionIndexDone = c.won;
    EXPECT_EQ(flags.NeedShowMenuTutorial(), c.due) << c.won;
  }
  flags.BestiariumTutorialCompleted = true;
  // Here the number of wins is passed in instead of being read from the mission record. A
  // completed tutorial is not offered again, and no other takes its place.
  EXPECT_EQ(flags.NeedShowMenuTutorial(11), std::nullopt);
}

TEST_F(PrefsFixture, DailyCountersFollowTheLocalCalendar) {
  auto at = [](const char* iso) { return *engine::meta::LocalDateTime::ParseIso(iso); };
  auto& video = *Prefs::VideoReward;
  // Days of the year count from 1, so the stored 0 differs even from 1 January and the first call
  // fills the counter to 3.
  EXPECT_EQ(video.UpdateWatchCounterOnDay(at("2026-01-01T10:00:00+03:00")),
            3);  // stored day 0 is never a day
  EXPECT_EQ(video._lastDay, 1);
  video.ConsumeWatch();
  // Still the same local day: the one video watched stays used, leaving 2.
  EXPECT_EQ(video.UpdateWatchCounterOnDay(at("2026-01-01T23:59:00+03:00")), 2);
  EXPECT_EQ(video.UpdateWatchCounterOnDay(at("2026-12-31T01:00:00-05:00")), 3);
  EXPECT_EQ(video._lastDay, 365);
  // The counter refills when the stored day differs, not only when it is later: this date lies two
  // years back. 2024 is a leap year, so its last day is 366.
  EXPECT_EQ(video.UpdateWatchCounterOnDay(at("2024-12-31T01:00:00+00:00")), 3);
  EXPECT_EQ(video._lastDay, 366);

  // Day 0 is 1 January 2017 by the date's own local calendar. The offset plays no part: the first
  // and last second of that day both give 0.
  EXPECT_EQ(DailyRetentionPrefs_v1::GetCurrentDay(at("2017-01-01T00:00:00+05:00")), 0);
  EXPECT_EQ(DailyRetentionPrefs_v1::GetCurrentDay(at("2017-01-01T23:59:59+05:00")), 0);
  EXPECT_EQ(DailyRetentionPrefs_v1::GetCurrentDay(at("2017-01-02T00:00:00-08:00")), 1);
  EXPECT_EQ(DailyRetentionPrefs_v1::GetCurrentDay(at("2018-01-01T12:00:00+00:00")), 365);

  auto& daily = *Prefs::DailyRetention;
  daily.LastDayEnterReward = 100;
  const auto version = PrefsCore::Version();
  // The reward is given once per day number: day 100 is already taken, 101 is granted, and a
  // second try on 101 is refused.
  EXPECT_FALSE(daily.TryTakeDailyEnterReward(100));
  EXPECT_TRUE(daily.TryTakeDailyEnterReward(101));
  EXPECT_FALSE(daily.TryTakeDailyEnterReward(101));
  // Granting the daily reward also sets the number of extra rewards to 3, which the loop below
  // uses up.
  EXPECT_EQ(daily.NumberOfTwiceReward, 3);
  EXPECT_EQ(PrefsCore::Version(), version);  // not saved
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(daily.TryTakeTwiceReward());
  EXPECT_FALSE(daily.TryTakeTwiceReward());
  // Three granted calls and one refused call raise the version by four, so the refused call saves
  // as well.
  EXPECT_EQ(PrefsCore::Version(), version + 4);  // saved every time
  daily.FirstTimeInit();
  EXPECT_EQ(daily.LastDayEnterReward, DailyRetentionPrefs_v1::GetCurrentDay());
  EXPECT_EQ(daily.NumberOfTwiceReward, 0);
}

// The records read the day from the engine's calendar: moved across midnight and across a year's
// end, the video counter and the daily entry reward start again, and within a day they do not.
TEST_F(PrefsFixture, DayBasedRecordsFollowTheInjectedCalendarAcrossMidnightAndTheYearsEnd) {
  // Replaces the calendar for the whole process and returns it, so that the test can move the time
  // by hand. The reset at the end gives later tests the normal calendar back.
  auto& calendar =
      engine::Calendar::UseManual(*engine::meta::LocalDateTime::ParseIso("2026-12-30T23:00:00+03:00"));
  auto& video = *Prefs::VideoReward;
  auto& daily = *Prefs::DailyRetention;
  daily.FirstTimeInit();  // today counts as taken
  EXPECT_EQ(video.UpdateWatchCounterOnDay(), 3);
  video.ConsumeWatch();
  EXPECT_FALSE(daily.TryTakeDailyEnterReward());
  struct Step {
    int hours;      // the calendar moves on by this much
    int videos;     // then the counter reads (and one video is watched)
    bool reward;    // and the entry reward is granted
    int dayOfYear;  // the counter's day
  };
  // Starting at 23:00 on 30 December with one video watched, the first step reads 2. An hour later
  // it is midnight and the counter reads 3. One is watched, so 22 hours later, still on 31
  // December, it reads 2. Two more hours reach 1 January, where the day falls from 365 to 1 and
  // the counter still refills.
  for (const Step& step : {Step{0, 2, false, 364}, Step{1, 3, true, 365},  // 31 December, 00:00
                           Step{22, 2, false, 365}, Step{2, 3, true, 1},   // 1 January, 00:00
                           Step{20, 2, false, 1}}) {
    calendar.Advance(std::chrono::hours(step.hours));
    const std::string at = engine::Calendar::Now().ToIso();
    EXPECT_EQ(video.UpdateWatchCounterOnDay(), step.videos) << at;
    video.ConsumeWatch();
    EXPECT_EQ(daily.TryTakeDailyEnterReward(), step.reward) << at;
    EXPECT_EQ(video._lastDay, step.dayOfYear) << at;
  }
  // Ten years of 365 days make 3650, and the leap days of 2020 and 2024 add two.
  EXPECT_EQ(DailyRetentionPrefs_v1::GetCurrentDay(), 3652)
      << "1 January 2027 is 3652 days after 1 January 2017";
  engine::Calendar::Reset();
}

TEST(CostTest, PricesAndTheirProtectedForm) {
  const Cost gems(120, true);
  const SafeCost safe = gems.Safe();
  EXPECT_EQ(safe.Amount.Value(), 120);
  EXPECT_TRUE(safe.IsPremium.Value());
  // The protected form must convert back to an equal price, with both the amount and the premium
  // flag.
  EXPECT_EQ(safe.GetCost(), gems);
  EXPECT_EQ(core::Parser::Serialize(gems), R"({"_amount":120,"_isPremium":true})");
  EXPECT_EQ(core::Parser::Deserialize<Cost>(R"({"_amount":7})")->Amount(), 7);
  CostJet jet;
  int changes = 0;
  auto sub = jet.OnValueChanged.Subscribe([&](const Cost&) { ++changes; });
  jet.Set(Cost(5, false));
  jet.Set(Cost(5, false));
  jet.Set(Cost(5, true));
  // Three calls but two changes: setting an equal price is silent, while the same amount with
  // another premium flag counts as a change.
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace game

namespace game {
// Clearing the records (a fixture's tear-down, a reload) must not leave the record table pointing at
// freed records: every slot is empty afterwards and filled again by the next Init.
TEST_F(PrefsFixture, ClearingTheRecordsEmptiesTheRecordTable) {
  // Makes sure the slot was filled to begin with; otherwise finding it empty after Clear would
  // show nothing.
  ASSERT_NE(Prefs::Settings, nullptr);
  core::PrefsCore::Clear();
  EXPECT_EQ(Prefs::Settings, nullptr);
  EXPECT_EQ(Prefs::Money, nullptr);
  EXPECT_EQ(Prefs::AnalyticsPrefs, nullptr);
  Prefs::Reload();
  EXPECT_NE(Prefs::Settings, nullptr);
  // The refilled slot must point at the newly created record, the one the typed lookup returns;
  // being non-null alone would not show that.
  EXPECT_EQ(Prefs::Settings, &core::PrefsCore::Pref<SettingsPrefs_v1>());
}
}  // namespace game
