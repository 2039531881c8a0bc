#pragma once
// The coins and gems display of a screen (the armory, the top panel, the finish screen): shows the
// balances when it is initialised and, on every change of money, counts each changed value to its
// new amount over two seconds of real time (pause and slow motion do not slow it). The shown value
// ends exactly on the balance. Drops its subscription when destroyed.
#include <cstdint>

#include "core/gist/BaseGist.h"
#include "core/jet/LongJet.h"
#include "core/jet/Subscription.h"

namespace game {

class MoneyHolderSubgist final : public core::BaseSubgist {
 public:
  static constexpr float kAnimationSeconds = 2.0f;

  core::LongJet _coins;
  core::LongJet _gems;

  // Starts counting towards (coins, gems); a value already shown is left alone.
  void ShowMoney(std::int64_t coins, std::int64_t gems);
  // Advances the counting by `seconds` (the frame's real time).
  void Step(float seconds);
  bool Animating() const { return _coinsCount.running || _gemsCount.running; }

  void Update() override;
  static void Describe(engine::meta::Members<MoneyHolderSubgist>& m);

 protected:
  void HandleAwake() override;
  void HandleDestroy() override;

 private:
  // One shown value counting from `from` to `to`.
  struct Count {
    std::int64_t from = 0, to = 0;
    float elapsed = 0;
    bool running = false;
    void Start(std::int64_t shown, std::int64_t target);
    // The value to show after `seconds` more.
    std::int64_t Advance(float seconds);
  };
  Count _coinsCount, _gemsCount;
  core::Subscription _moneyChanged;
};

}  // namespace game
