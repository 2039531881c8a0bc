#pragma once
// The menu scene's screen root (placed on the menu scene's canvas). When the scene starts it opens
// the screen the last run chose (Global::ToScreen) with the welcome screen beneath it in the
// history, pays the daily entry reward on the day's first arrival at the welcome screen, switches
// the background between the 3D street corner (welcome screen, credits) and the flat picture, and
// answers the back key. Screens of later versions (shop, settings, bestiary, daily missions, endless
// ladder, credits, cloud dialog, tutorials) answer with a short "coming" box, and the back-key
// rules that name them pass over them, since they are never shown.
#include "core/gist/BaseGist.h"
#include "engine/meta/LocalDateTime.h"
#include "engine/scene/Handle.h"
#include "game/app/Global.h"

namespace game {

class MenuBackgroundSwitcher;

class MenuSceneGist final : public core::StateGist {
 public:
  static constexpr int kDailyEnterReward = 500;
  static constexpr int kMenuFrameRate = 25;

  // Switches to the welcome screen without a background change.
  void LoadWelcomeScreenGistFake();
  // The message box in its daily-reward look; the 500 coins are paid when it is shown.
  void TakeDailyEnterReward();
  // Whole days from 1 January 2018 (local time) to now / to `now`.
  static int GetCurrentDay();
  static int GetCurrentDay(const engine::meta::LocalDateTime& now);
  void ExitGame();
  // Opens the arrival screen for `to` (the table of the menu's arrival).
  void OpenArrivalScreen(EToScreen to);
  // What the back key does now (the first rule that matches acts).
  void HandleBack();
  // Which back-key rule acts now (1..11), 0 while the menu tutorial is shown; asks only for screens
  // that exist.
  int BackRule() const;

  void Update() override;
  static void Describe(engine::meta::Members<MenuSceneGist>&) {}

 protected:
  void HandleStart() override;
  void HandleSwitchedSubStateGist(core::StateGist* gist) override;

 private:
  void CountLaunchDay();
  void InstallShopOffer();
  MenuBackgroundSwitcher* Background();
  engine::Handle<MenuBackgroundSwitcher> _bgSwitcher;
  bool _bgSearched = false;
  bool _dontChangeBg = false;
};

}  // namespace game
