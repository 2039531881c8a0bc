#pragma once
// Analytics consent key and the armour A/B group, set on the first launch.
#include <string>

#include "core/prefs/BasePrefs.h"

namespace game {

struct AnalyticsPrefs_v1 : core::PrefsRecord<AnalyticsPrefs_v1> {
  std::string GameCreateWithAnalyticsKey;
  bool ABTestImproveArmor = false;

  std::string PrefsKey() const override { return "AnalPrefs_v1"; }
  bool IsSync() const override { return true; }

  static void Describe(engine::meta::Members<AnalyticsPrefs_v1>& m) {
    m.Field("GameCreateWithAnalyticsKey", &AnalyticsPrefs_v1::GameCreateWithAnalyticsKey);
    m.Field("ABTestImproveArmor", &AnalyticsPrefs_v1::ABTestImproveArmor);
  }
};

}  // namespace game
