/*
 * Keeps the panel's bound values in step with the saved balances and weapons, and routes its
 * buttons to other menu screens. Balance and progress events lead to UpdateView, which only gives
 * the tweens a new target; Update then moves the shown numbers a little each frame. Navigation
 * goes through the parent gist, so without a parent the buttons open no screen through it. Screens
 * that are not built are answered with the "coming" box.
 */
#include "game/menus/TopPanelGist.h"

#include "core/utils/Extensions.h"
#include "engine/base/Time.h"
#include "engine/input/Screen.h"
#include "engine/meta/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "game/data/Prefs.h"
#include "game/data/WeaponPrefs_v1.h"
#include "game/menus/MenuScreens.h"
#include "game/missions/TransactionManager.h"
#include "game/player/Progress.h"
#include "game/screens/EnergyDialogGist.h"
#include "game/sound/UISoundsManager.h"

namespace game {

void TopPanelGist::Describe(engine::meta::Members<TopPanelGist>& m) {
  using T = TopPanelGist;
  m.Field("_money", &T::_money);
  m.Field("_gems", &T::_gems);
  m.Field("_isActiveWeaponInfo", &T::_isActiveWeaponInfo);
  m.Field("_cloudNeedUpdate", &T::_cloudNeedUpdate);
  m.Field("_backgroundEnable", &T::_backgroundEnable);
  m.Field("_firstWeaponName", &T::_firstWeaponName);
  m.Field("_secondWeaponName", &T::_secondWeaponName);
  m.Field("_syncState", &T::_syncState);
}

void TopPanelGist::HandleAwake() {
  _moneySub =
      TransactionManager::MoneyChangedEvent().Subscribe([this](std::int64_t, std::int64_t) { UpdateView(); });
  _progressSub = Progress::ProgressPtChangedEvent().Subscribe([this](int) { UpdateView(); });
  ActivateWeaponInfo(true);
  // The tweens begin at the saved balances, so opening the panel neither counts up from zero nor
  // plays the buy sound. This has to come before the first UpdateView, which compares against
  // them.
  if (Prefs::IsInited()) {
    _moneyTween.Set(TransactionManager::GetCoins());
    _gemsTween.Set(TransactionManager::GetGems());
  }
  _money.Set(_moneyTween.Shown());
  _gems.Set(_gemsTween.Shown());
  OnButton("ButtonShop", [this] { HandlerToShop(); });
  OnButton("ButtonSettings", [this] { HandlerToSettings(); });
  OnButton("ButtonCredits", [this] { HandlerToCredits(); });
  OnButton("ButtonSync", [this] { HandleToSync(); });
  OnButton("ButtonEnergy", [this] { HandlerToEnergy(); });
  OnButton("ButtonWeapon1", [this] { HandlerToWeaponChoise(false); });
  OnButton("ButtonWeapon2", [this] { HandlerToWeaponChoise(true); });
}

// The callbacks capture this, so the subscriptions are let go before the panel is gone.
void TopPanelGist::HandleDestroy() {
  _moneySub = {};
  _progressSub = {};
}

void TopPanelGist::HandleActivate() { UpdateView(); }

void TopPanelGist::UpdateView() {
  if (!Prefs::IsInited()) return;
  // Both runs are started before the test: putting the calls inside the || would skip the gems
  // whenever the coins had changed. The joined test also gives one sound when both balances move
  // at once.
  const bool coins = _moneyTween.RunTo(TransactionManager::GetCoins());
  const bool gems = _gemsTween.RunTo(TransactionManager::GetGems());
  if (coins || gems)
    if (auto* sounds = UISoundsManager::Current()) sounds->PlayUISound(EUISound::BuySound);
  if (_isActiveWeaponInfo.Get()) ActivateWeaponInfo(true);  // the weapons may have changed too
}

void TopPanelGist::Update() {
  const float dt = engine::Time::deltaTime;
  if (_moneyTween.Running()) _money.Set(_moneyTween.Step(dt));
  if (_gemsTween.Running()) _gems.Set(_gemsTween.Step(dt));
  // No cloud-save logic is installed in this version: the state stays Disabled and no update
  // notice is ever due.
  _cloudNeedUpdate.Set(static_cast<ESyncState>(_syncState.Get()) == ESyncState::NeedUpdate);
  FitWeaponSlots();
}

void TopPanelGist::FitWeaponSlots() {
  // A square screen counts as not upright and keeps the slots.
  const int upright = engine::Screen::height() > engine::Screen::width() ? 1 : 0;
  // Work is done only when the shape changes; the initial -1 matches neither shape, so the first
  // fit goes through. While there is no UI root the shape is not remembered, and the next frame
  // tries again.
  if (upright == _upright || !UIRoot()) return;
  _upright = upright;
  if (engine::GameObject* slots = core::FindChildWithName(*UIRoot(), "Weapons"))
    slots->SetActive(upright == 0);
}

void TopPanelGist::ActivateWeaponInfo(bool isActive) {
  // The flag is set even before the records are loaded; UpdateView sees it later and calls back
  // here to fill in the names.
  _isActiveWeaponInfo.Set(isActive);
  if (!isActive || !Prefs::IsInited()) return;
  _firstWeaponName.Set(std::string(engine::meta::EnumName(Prefs::Weapon->FirstWeapon())));
  _secondWeaponName.Set(std::string(engine::meta::EnumName(Prefs::Weapon->SecondWeapon())));
}

void TopPanelGist::SetBackground(bool isEnable) { _backgroundEnable.Set(isEnable); }

void TopPanelGist::SyncStateChanged(ESyncState state) { _syncState.Set(static_cast<int>(state)); }

core::BaseGist* TopPanelGist::MenuRoot() { return Parent(); }

void TopPanelGist::HandlerToShop() {
  if (auto* root = MenuRoot()) MenuScreens::SwitchOrComing(*root, "ShopGist");
}

void TopPanelGist::HandlerToSettings() {
  if (auto* root = MenuRoot()) MenuScreens::SwitchOrComing(*root, "SettingsGist");
}

void TopPanelGist::HandlerToCredits() {
  if (auto* root = MenuRoot()) MenuScreens::SwitchOrComing(*root, "CreditsGist");
}

void TopPanelGist::HandleToSync() {
  // Checked first because the dialog is activated on top of the menu here, not through
  // SwitchOrComing, which the other shortcuts use.
  if (!MenuScreens::IsBuilt("CloudDialogGist")) {
    MenuScreens::ShowComing("CloudDialogGist");
    return;
  }
  if (auto* root = MenuRoot())
    if (core::BaseGist* dialog = root->Gist("CloudDialogGist")) dialog->Activate();
}

void TopPanelGist::HandlerToEnergy() {
  if (auto* root = MenuRoot()) root->ActivateAddon<EnergyDialogGist>();
}

void TopPanelGist::HandlerToWeaponChoise(bool isSecond) {
  core::BaseGist* root = MenuRoot();
  if (!root) return;
  // Both screens are needed: the loading screen is the one switched to, while the armory receives
  // the slot to open. If either is not built, the box is shown and the current screen stays.
  if (!MenuScreens::IsBuilt("AmmunitionSelectGist") || !MenuScreens::IsBuilt("LoadingWeaponGist")) {
    MenuScreens::ShowComing("AmmunitionSelectGist");
    return;
  }
  MenuScreens::SwitchOrComing(*root, "LoadingWeaponGist");
  // The armory is reached through the ArmoryLink interface; if the gist does not implement it, the
  // cast gives null and no slot is passed on.
  if (auto* armory = dynamic_cast<ArmoryLink*>(root->Gist("AmmunitionSelectGist")))
    armory->OpenWeaponSlot(isSecond);
}

}  // namespace game
