/*
 * Holds the coin and gem balances by working on the loaded save records through two cached
 * pointers. The accessors compare each pointer with the Prefs holder and re-read both when it has
 * moved, so a reload cannot leave stale balances in use. A purchase checks the balance and then
 * goes through the same shift routine as earnings, with a negative amount. The records must be
 * loaded before the first access, or that access throws.
 */
#include "game/missions/TransactionManager.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "game/data/Prefs.h"
#include "game/services/CloudSync.h"

namespace game {

namespace {
MoneyPrefs_v1* gMoney = nullptr;
StatisticPrefs_v1* gStatistic = nullptr;
}  // namespace

// Both records are tested before either pointer is assigned, so a throw leaves the old pair
// untouched.
void TransactionManager::ReInit() {
  if (!Prefs::Money || !Prefs::Statistic) {
    throw std::logic_error("TransactionManager: the save records are not loaded");
  }
  gMoney = Prefs::Money;
  gStatistic = Prefs::Statistic;
}

MoneyPrefs_v1& TransactionManager::Money() {
  // The records are replaced on every load; follow them when the holder changed under us.
  if (!gMoney || gMoney != Prefs::Money) ReInit();
  return *gMoney;
}

StatisticPrefs_v1& TransactionManager::Statistic() {
  if (!gStatistic || gStatistic != Prefs::Statistic) ReInit();
  return *gStatistic;
}

core::Action<std::int64_t, std::int64_t>& TransactionManager::MoneyChangedEvent() {
  static core::Action<std::int64_t, std::int64_t> event;
  return event;
}

std::int64_t TransactionManager::GetCoins() { return Money().Coins.Value(); }
std::int64_t TransactionManager::GetGems() { return Money().Gems.Value(); }

void TransactionManager::Shift(std::int64_t d, bool gems) {
  MoneyPrefs_v1& money = Money();
  // Spending and zero amounts skip the lifetime totals: d = -30 on a balance of 100 stores 70 and
  // leaves the earned count alone.
  if (d > 0) {
    StatisticPrefs_v1& stat = Statistic();
    (gems ? stat.TotalGemsEarned : stat.TotalMoneyEarned) += d;
    Prefs::Save(stat);
  }
  core::SafeLong& balance = gems ? money.Gems : money.Coins;
  balance = balance.Value() + d;
  Prefs::Save(money);
  CloudSync::SendToCloud();
  // Raised last, because CallEvent reads the balances back and listeners must get the new ones.
  CallEvent();
}

void TransactionManager::ShiftCoins(std::int64_t coins) { Shift(coins, false); }
void TransactionManager::ShiftGems(std::int64_t gems) { Shift(gems, true); }

void TransactionManager::SetCoins(std::int64_t coins) {
  Money().Coins = coins;
  Prefs::Save(Money());
  CallEvent();
}

void TransactionManager::SetGems(std::int64_t gems) {
  Money().Gems = gems;
  Prefs::Save(Money());
  CallEvent();
}

bool TransactionManager::TryTransaction(std::int64_t cost, bool isPremium) {
  const std::int64_t balance = isPremium ? GetGems() : GetCoins();
  if (balance < cost) {
    ToShopDialog();
    return false;
  }
  if (isPremium) {
    ShiftGems(-cost);
  } else {
    ShiftCoins(-cost);
  }
  return true;
}

bool TransactionManager::TryTransaction(const SafeCost& cost) {
  return TryTransaction(cost.Amount.Value(), cost.IsPremium.Value());
}

void TransactionManager::ToShopDialog() {
  if (ShopOffer) {
    ShopOffer();
  } else {
    engine::Log::Info("Not enough money; the shop offer opens once the shop screens exist");
  }
}

void TransactionManager::CallEvent() {
  auto& event = MoneyChangedEvent();
  if (event.HasHandlers()) event.Invoke(GetCoins(), GetGems());
}

}  // namespace game
