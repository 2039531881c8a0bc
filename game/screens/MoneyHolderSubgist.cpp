/*
 * Keeps a coin and a gem display in step with the player's balances. HandleAwake shows the current
 * amounts and subscribes to money changes; each change passes through ShowMoney, which aims the
 * tweens, and Update drives them with unscaled frame time through Step.
 */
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
    _coinsTween.Set(TransactionManager::GetCoins());
    _gemsTween.Set(TransactionManager::GetGems());
  } catch (const std::exception& e) {
    // After a failure the subscription below is still made, so the next change of money reaches
    // the display.
    engine::Log::Error(std::string("MoneyHolderSubgist: no balances to show: ") + e.what());
  }
  _coins.Set(_coinsTween.Shown());
  _gems.Set(_gemsTween.Shown());
  _moneyChanged = TransactionManager::MoneyChangedEvent().Subscribe(
      [this](std::int64_t coins, std::int64_t gems) { ShowMoney(coins, gems); });
}

void MoneyHolderSubgist::HandleDestroy() { _moneyChanged.Reset(); }

namespace {
// Aims `tween` at `target` unless it shows or already runs to it.
void Aim(BalanceTween& tween, std::int64_t target) {
  // While counting from 100 to 150, another 150 is ignored instead of restarting the count, but
  // 100 turns it around.
  if (target != (tween.Running() ? tween.Target() : tween.Shown())) tween.RunTo(target);
}
}  // namespace

void MoneyHolderSubgist::ShowMoney(std::int64_t coins, std::int64_t gems) {
  Aim(_coinsTween, coins);
  Aim(_gemsTween, gems);
}

void MoneyHolderSubgist::Step(float seconds) {
  if (_coinsTween.Running()) _coins.Set(_coinsTween.Step(seconds));
  if (_gemsTween.Running()) _gems.Set(_gemsTween.Step(seconds));
}

void MoneyHolderSubgist::Update() { Step(engine::Time::unscaledDeltaTime); }

}  // namespace game
