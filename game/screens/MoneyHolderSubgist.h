#pragma once
// The coins and gems display of a screen (the armory, the top panel, the finish screen): shows the
// balances when it is initialised and, on every change of money, counts each changed value to its
// new amount over two seconds of real time (pause and slow motion do not slow it). The shown value
// ends exactly on the balance. Drops its subscription when destroyed.
#include <cstdint>

#include "core/gist/BaseGist.h"
#include "core/jet/LongJet.h"
#include "core/jet/Subscription.h"
#include "game/screens/BalanceTween.h"

namespace game {

class MoneyHolderSubgist final : public core::BaseSubgist {
 public:
  static constexpr float kAnimationSeconds = 2.0f;

  core::LongJet _coins;
  core::LongJet _gems;

  // Starts counting towards (coins, gems); a value already shown or already aimed at is left alone.
  void ShowMoney(std::int64_t coins, std::int64_t gems);
  // Advances the counting by `seconds` (the frame's real time).
  void Step(float seconds);
  bool Animating() const { return _coinsTween.Running() || _gemsTween.Running(); }

  void Update() override;
  static void Describe(engine::meta::Members<MoneyHolderSubgist>& m);

 protected:
  void HandleAwake() override;
  void HandleDestroy() override;

 private:
  BalanceTween _coinsTween{kAnimationSeconds}, _gemsTween{kAnimationSeconds};
  core::Subscription _moneyChanged;
};

}  // namespace game
