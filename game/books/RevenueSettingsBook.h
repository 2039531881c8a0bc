#pragma once
// Advertising and revenue settings (book "RevenueSettings/RevenueSettings"): the store identifier
// (provider B's game identifier), provider A's application and rewarded ad unit identifiers per
// mobile platform, the networks' test mode, and the free-rewards video reward.
#include <cstdint>
#include <string>

#include "engine/meta/Members.h"

namespace game {

// The reward of one video on the shop's free page.
struct VideoReward {
  std::int64_t Gems = 0;
  std::int64_t Coins = 0;
  static void Describe(engine::meta::Members<VideoReward>& m) {
    m.Field("Gems", &VideoReward::Gems);
    m.Field("Coins", &VideoReward::Coins);
  }
};

struct RevenueSettingsBook {
  std::string AndroidStoreID;
  std::string IosStoreID;
  std::string AndroidAppId;           // provider A
  std::string AndroidRewardedUnitId;  // provider A
  std::string IosAppId;               // provider A
  std::string IosRewardedUnitId;      // provider A
  bool TestMode = true;               // start the rewarded-video networks in test mode
  VideoReward VideoRewardMainMenu;

  // The identifiers of the platform the game runs on (desktop builds use the Android ones).
  const std::string& ActualStoreID() const { return kIos ? IosStoreID : AndroidStoreID; }
  const std::string& ActualAppId() const { return kIos ? IosAppId : AndroidAppId; }
  const std::string& ActualRewardedUnitId() const { return kIos ? IosRewardedUnitId : AndroidRewardedUnitId; }

  static void Describe(engine::meta::Members<RevenueSettingsBook>& m) {
    m.Field("AndroidStoreID", &RevenueSettingsBook::AndroidStoreID);
    m.Field("IosStoreID", &RevenueSettingsBook::IosStoreID);
    m.Field("AndroidAppId", &RevenueSettingsBook::AndroidAppId);
    m.Field("AndroidRewardedUnitId", &RevenueSettingsBook::AndroidRewardedUnitId);
    m.Field("IosAppId", &RevenueSettingsBook::IosAppId);
    m.Field("IosRewardedUnitId", &RevenueSettingsBook::IosRewardedUnitId);
    m.Field("TestMode", &RevenueSettingsBook::TestMode);
    m.Field("VideoRewardMainMenu", &RevenueSettingsBook::VideoRewardMainMenu);
  }

 private:
#if defined(__APPLE__)
  static constexpr bool kIos = true;
#else
  static constexpr bool kIos = false;
#endif
};

}  // namespace game
