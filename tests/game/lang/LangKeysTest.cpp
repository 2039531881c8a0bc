/*
 * Checks that the key constants, the lists and the functions that build keys from numbers or names
 * agree with one another. Find is the common yardstick: a built key counts as right if a field
 * with that name exists. No book is loaded, so the tests concern key names and not their texts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/lang/LangKeys.h"

namespace game {
namespace {

bool IsField(const std::string& key) { return LangKeys::Find(key) != nullptr; }

TEST(LangKeysTest, EveryFieldHoldsItsOwnNameAndKeysAreUnique) {
  EXPECT_EQ(LangKeys::SyncNewVersion.Key, "SyncNewVersion");
  EXPECT_EQ(LangKeys::Ok.Key, "Ok");
  EXPECT_EQ(LangKeys::Mission13ComicP3S1A.Key, "Mission13ComicP3S1A");
  // Compares addresses: Find must return the field itself and not a copy of it.
  EXPECT_EQ(LangKeys::Find("Tip7"), &LangKeys::Tip7);
  EXPECT_EQ(LangKeys::Find("NoSuchKey"), nullptr);

  std::set<std::string> seen;
  for (const auto& e : LangKeys::All()) {
    // insert reports false in second when the key was already seen, which catches two fields
    // holding the same name.
    EXPECT_TRUE(seen.insert(e.Key).second) << "twice: " << e.Key;
    ASSERT_NE(LangKeys::Find(e.Key), nullptr) << e.Key;
    EXPECT_EQ(LangKeys::Find(e.Key)->Key, e.Key);
  }
  for (const auto& k : LangKeys::DataKeys())
    EXPECT_FALSE(IsField(k)) << k << " is both a field and a data key";
  // The game names at least the 550 keys of its first screens in code; new screens add theirs.
  EXPECT_GE(LangKeys::All().size(), 550u);
}

TEST(LangKeysTest, RunTimePatternsBuildTheListedKeys) {
  // Tips, tiers, tutors and comic pages count from 1, but missions and ranks from 0, so the
  // mission loop covers 101 keys, 0 to 100.
  for (int n = 1; n <= LangKeys::TipCount; ++n) EXPECT_TRUE(IsField(LangKeys::TipKey(n).Key)) << n;
  EXPECT_EQ(LangKeys::TipKey(10).Key, "Tip10");

  ASSERT_EQ(LangKeys::ZombieKinds().size(), 13u);
  for (const auto& kind : LangKeys::ZombieKinds()) {
    EXPECT_TRUE(IsField(LangKeys::KindNameKey(kind).Key)) << kind;
    EXPECT_TRUE(IsField(LangKeys::KindDescKey(kind).Key)) << kind;
    EXPECT_TRUE(IsField(LangKeys::KindTipKey(kind).Key)) << kind;
  }
  EXPECT_EQ(LangKeys::KindDescKey("Man").Key, "ManDesc");
  EXPECT_EQ(LangKeys::KindTipKey("ToxicFat").Key, "ToxicFatTip");
  for (const auto& kind : LangKeys::FieldObjectNames()) EXPECT_TRUE(IsField(kind)) << kind;

  for (const auto& level : LangKeys::QualityLevelNames()) {
    EXPECT_TRUE(IsField(LangKeys::SettingsQualityKey(level).Key)) << level;
  }
  EXPECT_EQ(LangKeys::SettingsQualityKey("Low").Key, "SettingsQualityLow");
  for (const auto& env : LangKeys::EnviromentNames())
    EXPECT_TRUE(IsField(LangKeys::EnviromentKey(env).Key)) << env;
  for (const auto& weapon : LangKeys::WeaponNames()) EXPECT_TRUE(IsField(weapon)) << weapon;
  for (int m = 0; m <= 100; ++m) EXPECT_TRUE(IsField(LangKeys::MissionKey(m).Key)) << m;
  for (int m = 1; m <= 5; ++m) EXPECT_TRUE(IsField(LangKeys::TutorNameKey(m).Key)) << m;
  for (int t = 1; t <= 8; ++t) EXPECT_TRUE(IsField(LangKeys::TierKey(t).Key)) << t;
  for (int r = 0; r <= 8; ++r) EXPECT_TRUE(IsField(LangKeys::RankKey(r).Key)) << r;
}

// The suffix is put straight after the step number: mission 13, page 3, step 1 with "A" gives
// Mission13ComicP3S1A.
TEST(LangKeysTest, ComicKeysFollowThePatternForEveryComicMission) {
  EXPECT_EQ(LangKeys::ComicKey(1, 2, 3).Key, "Mission1ComicP2S3");
  EXPECT_EQ(LangKeys::ComicKey(13, 3, 1, "A").Key, "Mission13ComicP3S1A");
  EXPECT_TRUE(IsField(LangKeys::ComicKey(1, 1, 1).Key));
  EXPECT_TRUE(IsField(LangKeys::ComicKey(13, 3, 1, "A").Key));

  size_t total = 0;
  for (int mission : LangKeys::ComicMissions()) {
    auto keys = LangKeys::ComicKeys(mission);
    EXPECT_FALSE(keys.empty()) << mission;
    EXPECT_EQ(keys.front().Key, LangKeys::ComicKey(mission, 1, 1).Key) << "a comic starts at page 1, step 1";
    total += keys.size();
  }
  EXPECT_TRUE(LangKeys::ComicKeys(2).empty());
  EXPECT_TRUE(LangKeys::ComicKeys(10).empty()) << "mission 10 must not match mission 101's keys";
  size_t comicFields = 0;
  // The comparison adds 1 for a key containing "ComicP" and 0 otherwise. If the sum equals the
  // per-mission total, a comic field whose mission is missing from ComicMissions would show up as
  // a difference.
  for (const auto& e : LangKeys::All()) comicFields += std::string(e.Key).find("ComicP") != std::string::npos;
  EXPECT_EQ(total, comicFields);
}

}  // namespace
}  // namespace game
