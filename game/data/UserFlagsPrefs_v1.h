/*
 * Holds saved one-time flags and a map position as plain public fields, and Describe gives each
 * one the name it is stored under. PrefsKey names the record as a whole, and the record opts in to
 * syncing through IsSync.
 */
#pragma once
// The player's one-time flags (first launch, tutorials seen, prompts shown) and the mission map's
// scroll position.
#include <optional>

#include "core/prefs/AutosaveToPrefsAttribute.h"
#include "core/prefs/BasePrefs.h"
#include "game/data/ETutorial.h"

namespace game {

struct UserFlagsPrefs_v1 : core::PrefsRecord<UserFlagsPrefs_v1>, core::AutosaveToPrefsAttribute {
  // The one flag that starts true: a player with no saved record counts as being on the first
  // launch, while the others start false and mark something that has happened.
  bool FirstLaunch = true;
  bool WeaponTutorialCompleted = false;
  bool BestiariumTutorialCompleted = false;
  bool DailyTutorialCompleted = false;
  bool GasMaskTutorialCompleted = false;
  bool BestiariumShowed = false;
  bool FeedbackShowed = false;
  bool CheatsUsed = false;
  float MapPositionX = 0;
  float MapPositionY = 0;

  std::string PrefsKey() const override { return "UserFlagsPrefs_v1"; }
  bool IsSync() const override { return true; }

  // The menu tutorial due now, by the number of won story missions (Prefs::Mission).
  std::optional<ETutorial> NeedShowMenuTutorial() const;
  // Takes the count as an argument, so the choice can be asked for a given number.
  std::optional<ETutorial> NeedShowMenuTutorial(int lastMissionIndexDone) const;

  // A field left out here is unknown to the description, so a new flag needs both a member and a
  // line below.
  static void Describe(engine::meta::Members<UserFlagsPrefs_v1>& m) {
    using T = UserFlagsPrefs_v1;
    m.Field("FirstLaunch", &T::FirstLaunch);
    m.Field("WeaponTutorialCompleted", &T::WeaponTutorialCompleted);
    m.Field("BestiariumTutorialCompleted", &T::BestiariumTutorialCompleted);
    m.Field("DailyTutorialCompleted", &T::DailyTutorialCompleted);
    m.Field("GasMaskTutorialCompleted", &T::GasMaskTutorialCompleted);
    m.Field("BestiariumShowed", &T::BestiariumShowed);
    m.Field("FeedbackShowed", &T::FeedbackShowed);
    m.Field("CheatsUsed", &T::CheatsUsed);
    m.Field("MapPositionX", &T::MapPositionX);
    m.Field("MapPositionY", &T::MapPositionY);
  }
};

}  // namespace game
