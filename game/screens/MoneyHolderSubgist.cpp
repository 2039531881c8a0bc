#include "game/screens/MoneyHolderSubgist.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "game/missions/TransactionManager.h"

namespace game {

void MoneyHolderSubgist::Describe(engine::meta::Members<MoneyHolderSubgist>& m) {
  m.Field("_coins", &MoneyHolderSubgist::_coins);
  m.Field("_gems", &MoneyHolderSubgist::_gems);
}

void MoneyHolderSubgist::HandleAwake() {
  try {
    _coins.Set(TransactionManager::GetCoins());
    _gems.Set(TransactionManager::GetGems());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("MoneyHolderSubgist: no balances to show: ") + e.what());
  }
  _moneyChanged = TransactionManager::MoneyChangedEvent().Subscribe(
      [this](std::int64_t coins, std::int64_t gems) { ShowMoney(coins, gems); });
}

void MoneyHolderSubgist::HandleDestroy() { _moneyChanged.Reset(); }

void MoneyHolderSubgist::ShowMoney(std::int64_t coins, std::int64_t gems) {
  if (coins != (_coinsCount.running ? _coinsCount.to : _coins.Get())) _coinsCount.Start(_coins.Get(), coins);
  if (gems != (_gemsCount.running ? _gemsCount.to : _gems.Get())) _gemsCount.Start(_gems.Get(), gems);
}

void MoneyHolderSubgist::Step(float seconds) {
  if (_coinsCount.running) _coins.Set(_coinsCount.Advance(seconds));
  if (_gemsCount.running) _gems.Set(_gemsCount.Advance(seconds));
}

void MoneyHolderSubgist::Update() { Step(engine::Time::unscaledDeltaTime); }

void MoneyHolderSubgist::Count::Start(std::int64_t shown, std::int64_t target) {
  from = shown;
  to = target;
  elapsed = 0;
  running = true;
}

std::int64_t MoneyHolderSubgist::Count::Advance(float seconds) {
  elapsed += seconds;
  if (elapsed >= kAnimationSeconds) {
    running = false;
    return to;  // the exact balance, whatever the steps on the way were
  }
  // The difference in double keeps large balances near their value; the last step is exact.
  const double p = elapsed / kAnimationSeconds;
  const double d = static_cast<double>(to) - static_cast<double>(from);
  return from + static_cast<std::int64_t>(d * p);
}

}  // namespace game
