#pragma once
// The one place where coins and gems change: it reads and writes the money record, counts lifetime
// earnings in the statistics record, announces every change, pushes it to the cloud sync, and runs
// the affordability check of every purchase (offering the shop when money is short). Static; main
// thread only. The balances live only in the money record.
#include <cstdint>
#include <functional>

#include "core/jet/Action.h"
#include "game/data/SafeCost.h"

namespace game {

struct MoneyPrefs_v1;
struct StatisticPrefs_v1;

class TransactionManager {
 public:
  // Re-reads the two record references (after start-up loading and after a cloud restore).
  // Throws std::logic_error when the records are not loaded.
  static void ReInit();
  static std::int64_t GetCoins();
  static std::int64_t GetGems();
  // Adds a signed amount: earnings (d > 0) are counted and saved, the money record is saved, the
  // cloud sync is asked to push, and listeners hear of it. No lower bound: callers check first.
  static void ShiftCoins(std::int64_t coins);
  static void ShiftGems(std::int64_t gems);
  // Overwrite the balance, save, announce; no earnings, no cloud push.
  static void SetCoins(std::int64_t coins);
  static void SetGems(std::int64_t gems);
  // Pays when the balance covers the cost (an equal balance is enough); otherwise offers the shop
  // and answers false without any change.
  static bool TryTransaction(std::int64_t cost, bool isPremium);
  static bool TryTransaction(const SafeCost& cost);
  // Offers to open the shop: the menu screens install the offer (ShopOffer); until they do, the
  // offer is logged and nothing opens.
  static void ToShopDialog();
  static inline std::function<void()> ShopOffer;
  // Raises MoneyChangedEvent(coins, gems) when anybody listens.
  static void CallEvent();
  // (coins, gems) after every change.
  static core::Action<std::int64_t, std::int64_t>& MoneyChangedEvent();

 private:
  static MoneyPrefs_v1& Money();
  static StatisticPrefs_v1& Statistic();
  static void Shift(std::int64_t d, bool gems);
};

}  // namespace game
