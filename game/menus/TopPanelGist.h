#pragma once
// The menu's top panel: the coins and gems (animated to every new balance over one second of game
// time), the two weapons in hand, the cloud state, and shortcuts to the shop, the settings, the
// credits, the cloud dialog, the energy dialog and the armory's two weapon slots.
#include <cstdint>

#include "core/gist/BaseGist.h"
#include "core/jet/BoolJet.h"
#include "core/jet/IntJet.h"
#include "core/jet/LongJet.h"
#include "core/jet/StringJet.h"
#include "core/jet/Subscription.h"
#include "game/screens/BalanceTween.h"

namespace game {

enum class ESyncState : int { Disabled = 0, Enabled = 1, NeedUpdate = 2 };

class TopPanelGist final : public core::AddonGist {
 public:
  static constexpr float kBalanceSeconds = 1.0f;

  core::LongJet _money, _gems;
  core::BoolJet _isActiveWeaponInfo, _cloudNeedUpdate;
  core::BoolJet _backgroundEnable{true};
  core::StringJet _firstWeaponName, _secondWeaponName;
  core::IntJet _syncState;

  void HandlerToShop();
  void HandlerToSettings();
  void HandlerToCredits();
  void HandleToSync();
  void HandlerToEnergy();
  void HandlerToWeaponChoise(bool isSecond);
  void ActivateWeaponInfo(bool isActive);
  void SetBackground(bool isEnable);
  void SyncStateChanged(ESyncState state);
  // Starts the run of each shown balance that differs from the real one; plays the buy sound when
  // either starts.
  void UpdateView();

  void Update() override;
  static void Describe(engine::meta::Members<TopPanelGist>& m);

 protected:
  void HandleAwake() override;
  void HandleActivate() override;
  void HandleDestroy() override;

 private:
  core::BaseGist* MenuRoot();
  BalanceTween _moneyTween{kBalanceSeconds}, _gemsTween{kBalanceSeconds};
  int _upright = -1;  // the screen shape the weapon slots were last fitted to (-1: not yet)

  // A phone held upright has no room for the weapon slots between the money and the buttons:
  // they are put away while the screen is taller than wide.
  void FitWeaponSlots();
  core::Subscription _moneySub, _progressSub;
};

}  // namespace game
