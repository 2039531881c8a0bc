/*
 * Checks the coin and gem balances behind TransactionManager: earning, paying, setting, and what
 * each of these does to statistics, cloud pushes, the shop offer and the change event. The manager
 * works on the records in Prefs, which Start() replaces with newly loaded ones, so ReInit() has to
 * follow a reload before the manager is used again. The fixture counts the side effects with a
 * recording cloud, a shop callback and a subscription.
 */
#include "game/missions/TransactionManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/lang/LangConverter.h"
#include "engine/base/Log.h"
#include "game/data/Extensions.h"
#include "game/services/CloudSync.h"
#include "tests/game/data/PrefsFixture.h"

namespace game {
namespace {

struct RecordingCloud : ICloudSave {
  int pushes = 0;
  void SendToCloud() override { ++pushes; }
};

class TransactionsTest : public PrefsFixture {
 protected:
  // The base creates the records, so it runs first, and ReInit() then ties the manager to them.
  // The subscription comes last and sees only changes made by the test.
  void SetUp() override {
    PrefsFixture::SetUp();
    TransactionManager::ReInit();
    CloudSync::Install(&cloud);
    TransactionManager::ShopOffer = [this] { ++shopOffers; };
    // The event carries both new balances, not the amount that changed.
    sub = TransactionManager::MoneyChangedEvent().Subscribe([this](std::int64_t c, std::int64_t g) {
      events.push_back({c, g});
    });
  }
  // The cloud and the shop callback both refer to this fixture, so they are detached before it is
  // destroyed.
  void TearDown() override {
    CloudSync::Uninstall(&cloud);
    TransactionManager::ShopOffer = nullptr;
    PrefsFixture::TearDown();
  }
  // Balances as stored, after loading the records again.
  static std::pair<std::int64_t, std::int64_t> Reloaded() {
    // This replaces the record objects. Whatever a test needs from the old ones has to be copied
    // beforehand.
    Start();
    return {Prefs::Money->Coins.Value(), Prefs::Money->Gems.Value()};
  }
  RecordingCloud cloud;
  int shopOffers = 0;
  std::vector<std::pair<std::int64_t, std::int64_t>> events;
  core::Subscription sub;
};

// Each shift pushes to the cloud once and announces once. The second event repeats the 250 coins
// next to the 7 gems because both balances are sent.
TEST_F(TransactionsTest, EarningsAreCountedSavedPushedAndAnnounced) {
  TransactionManager::ShiftCoins(250);
  TransactionManager::ShiftGems(7);
  EXPECT_EQ(TransactionManager::GetCoins(), 250);
  EXPECT_EQ(TransactionManager::GetGems(), 7);
  EXPECT_EQ(Prefs::Statistic->TotalMoneyEarned, 250);
  EXPECT_EQ(Prefs::Statistic->TotalGemsEarned, 7);
  EXPECT_EQ(cloud.pushes, 2);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], std::make_pair(std::int64_t{250}, std::int64_t{7}));
  // Copied before Reloaded(), which swaps the statistics record, so that the stored total can be
  // compared with the one from memory.
  const std::int64_t earned = Prefs::Statistic->TotalMoneyEarned;
  EXPECT_EQ(Reloaded(), std::make_pair(std::int64_t{250}, std::int64_t{7}));
  EXPECT_EQ(Prefs::Statistic->TotalMoneyEarned, earned);
}

// A payment takes the whole cost from one currency or changes nothing. Success pushes to the cloud
// once, and a shortage opens the shop offer once instead.
TEST_F(TransactionsTest, PurchasesWithEnoughAndTooLittleMoney) {
  struct Case {
    std::int64_t coins, gems, cost;
    bool premium, paid;
    std::int64_t coinsAfter, gemsAfter;
  };
  const Case cases[] = {
      {100, 0, 100, false, true, 0, 0},     // an equal balance is enough
      {99, 50, 100, false, false, 99, 50},  // gems do not pay for coins
      {500, 3, 5, true, false, 500, 3},
      {0, 5, 5, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    TransactionManager::SetCoins(c.coins);
    TransactionManager::SetGems(c.gems);
    // The counters run on through all the cases, so each case is judged by the difference it
    // makes.
    const int pushes = cloud.pushes, offers = shopOffers;
    const std::int64_t earned = Prefs::Statistic->TotalMoneyEarned;
    EXPECT_EQ(TransactionManager::TryTransaction(SafeCost(c.cost, c.premium)), c.paid) << c.cost;
    EXPECT_EQ(TransactionManager::GetCoins(), c.coinsAfter);
    EXPECT_EQ(TransactionManager::GetGems(), c.gemsAfter);
    EXPECT_EQ(cloud.pushes - pushes, c.paid ? 1 : 0);
    EXPECT_EQ(shopOffers - offers, c.paid ? 0 : 1);
    EXPECT_EQ(Prefs::Statistic->TotalMoneyEarned, earned) << "a payment is not an earning";
  }
  // The last case paid 5 of 5 gems with no coins left, so both stored balances must be 0.
  EXPECT_EQ(Reloaded(), std::make_pair(std::int64_t{0}, std::int64_t{0}));
}

TEST_F(TransactionsTest, SetIsNoEarningAndNoPushAndReInitFollowsAReload) {
  TransactionManager::SetCoins(1000);
  EXPECT_EQ(cloud.pushes, 0);
  EXPECT_EQ(Prefs::Statistic->TotalMoneyEarned, 0);
  EXPECT_EQ(events.back().first, 1000);
  Start();  // the records are new objects now (as after a cloud restore)
  TransactionManager::ReInit();
  EXPECT_EQ(TransactionManager::GetCoins(), 1000);
  // The balance is checked in the record itself: had the manager kept the records from before
  // Start(), this one would still hold 1000.
  TransactionManager::ShiftCoins(-1000);
  EXPECT_EQ(Prefs::Money->Coins.Value(), 0);
}

// The balance starts at 0, so even a cost of 1 is a shortage. With no shop callback the refusal
// must leave a log line instead of failing on the empty function.
TEST_F(TransactionsTest, WithoutShopOrCloudAShortageIsLoggedAndRefused) {
  CloudSync::Uninstall(&cloud);
  TransactionManager::ShopOffer = nullptr;
  engine::LogCapture log;
  EXPECT_FALSE(TransactionManager::TryTransaction(1, false));
  EXPECT_TRUE(log.Contains("shop"));
  TransactionManager::ShiftCoins(5);  // no cloud logic: the change stays, locally
  EXPECT_EQ(TransactionManager::GetCoins(), 5);
}

// The localizer puts brackets around each key, which shows what went through it: Free comes back
// bare and so is not looked up. Kinds without a short key of their own are looked up under their
// enum name.
TEST(ShortDescTest, KeysByKindAndTheKindNameOtherwise) {
  auto saved = core::LangConverter::LocalizeFunc();
  core::LangConverter::LocalizeFunc() = [](const std::string& key) { return "<" + key + ">"; };
  EXPECT_EQ(ShortDesc(EMissionType::KillNZombiesUseZWeapon), "<ShortKillNZombies>");
  EXPECT_EQ(ShortDesc(EMissionType::BlowNZombies), "<ShortBlowTelekinetikNZombies>");
  EXPECT_EQ(ShortDesc(EMissionType::SurviveInFog), "<SurviveInFog>");
  EXPECT_EQ(ShortDesc(EMissionType::KillNZombiesFromShelters), "<KillNZombiesFromShelters>");
  EXPECT_EQ(ShortDesc(EMissionType::Free), "Free");
  core::LangConverter::LocalizeFunc() = saved;
}

}  // namespace
}  // namespace game
