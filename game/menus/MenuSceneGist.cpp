/*
 * Runs the menu scene: sets it up, counts launch days, opens the arrival screen and turns back-key
 * presses into actions. HandleStart does the setup before OpenArrivalScreen switches screens, and
 * each reported switch comes back through HandleSwitchedSubStateGist, which picks the background.
 * Two members steer that step: _dontChangeBg mutes it during a silent switch, and the switcher is
 * looked up once and kept. Update polls the back key, BackRule finds which screen should answer
 * and HandleBack acts on it.
 */
#include "game/menus/MenuSceneGist.h"

#include <chrono>

#include "engine/base/Log.h"
#include "engine/input/Display.h"
#include "engine/input/Input.h"
#include "engine/meta/Calendar.h"
#include "engine/meta/EnumNames.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "game/data/DailyRetentionPrefs_v1.h"
#include "game/data/MissionPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/data/StatisticPrefs_v1.h"
#include "game/data/UserFlagsPrefs_v1.h"
#include "game/lang/LangKeys.h"
#include "game/menus/MenuBackgroundSwitcher.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/WelcomeScreenGist.h"
#include "game/missions/TransactionManager.h"
#include "game/screens/MsgGist.h"
#include "game/sound/SoundSettings.h"

namespace game {

namespace {
// The gists the back-key rules look at, in rule order (rules 1 to 10).
constexpr const char* kBackRuleGists[] = {"ComicsViewerGist",       "MsgGist",
                                          "EnergyDialogGist",       "CloudDialogGist",
                                          "MissionBriefDialogGist", "AmmunitionDialogGist",
                                          "WelcomeScreenGist",      "MissionMapGist",
                                          "DailyMissionGist",       "AmmunitionSelectGist"};
}  // namespace

int MenuSceneGist::GetCurrentDay() { return GetCurrentDay(engine::Calendar::Now()); }

int MenuSceneGist::GetCurrentDay(const engine::meta::LocalDateTime& now) {
  using namespace std::chrono;
  return engine::Calendar::DaysSince(now, sys_days(year(2018) / January / 1));
}

void MenuSceneGist::HandleStart() {
  Activate();
  SoundSettings::ApplyFromSettings();
  if (MenuScreens::IsBuilt("MissionMapGist")) (void)Gist("MissionMapGist");
  engine::Display::SetTargetFrameRate(kMenuFrameRate);
  InstallShopOffer();
  // Without loaded prefs there are no statistics to count into and no reward to check, so the menu
  // simply opens on the welcome screen.
  if (!Prefs::IsInited()) {
    OpenArrivalScreen(EToScreen::Menu);
    return;
  }
  CountLaunchDay();
  if (auto tutorial = Prefs::UserFlags->NeedShowMenuTutorial()) {
    // The menu tutorials come with a later version: the due one is noted and the menu opens as usual.
    engine::Log::Info("The menu tutorial " + engine::meta::EnumName(*tutorial) +
                      " is due; it comes in a later version and is skipped");
  }
  OpenArrivalScreen(Global::ToScreen);
}

void MenuSceneGist::CountLaunchDay() {
  StatisticPrefs_v1& stats = *Prefs::Statistic;
  const int today = GetCurrentDay();
  // -1 means that no launch has been recorded yet; day numbers count from 0 at 1 January 2018.
  if (stats.FirstDayLaunch == -1) {
    stats.FirstDayLaunch = today;
    Prefs::Save(stats);
  }
  // Sends the event once per change of day. Any different day counts, also an earlier one after
  // the clock was set back. A first launch on day 2500 and one on day 2503 give launch day 4.
  if (today != stats.LastLaunchedDay) {
    const int launchDay = today - stats.FirstDayLaunch + 1;
    engine::Services::Analytics().Event("launchDay", {{"day", std::to_string(launchDay)}});
    stats.LastLaunchedDay = today;
    Prefs::Save(stats);
  }
}

// Too little money offers the shop; the shop comes in a later version, so a yes says so.
void MenuSceneGist::InstallShopOffer() {
  // The callback captures nothing and fetches the message box when it runs, so it keeps no pointer
  // into this scene.
  TransactionManager::ShopOffer = [] {
    if (MsgGist* box = MsgGist::I())
      box->ShowYesNo(
          LangKeys::NotMoney.ToString(), [] { MenuScreens::ShowComing("ShopGist"); }, nullptr);
  };
}

void MenuSceneGist::OpenArrivalScreen(EToScreen to) {
  switch (to) {
    case EToScreen::Menu:
      SwitchSubState<WelcomeScreenGist>();
      // The day's reward is saved as taken before the coins are paid, so a stop between the two
      // cannot pay the same day twice.
      if (Prefs::IsInited() && Prefs::DailyRetention->TryTakeDailyEnterReward()) {
        Prefs::Save(*Prefs::DailyRetention);
        TakeDailyEnterReward();
      }
      break;
    case EToScreen::Mission:
      LoadWelcomeScreenGistFake();
      MenuScreens::SwitchOrComing(*this, "MissionMapGist");
      break;
    case EToScreen::DailyMission:
      LoadWelcomeScreenGistFake();
      MenuScreens::SwitchOrComing(*this, "DailyMissionGist");
      break;
    case EToScreen::Weapon:
      LoadWelcomeScreenGistFake();
      MenuScreens::SwitchOrComing(*this, "LoadingWeaponGist");
      break;
    case EToScreen::GemsShop:
      // Until the shop exists this arrival opens the armory.
      if (!MenuScreens::SwitchOrComing(*this, "LoadingWeaponGist")) LoadWelcomeScreenGistFake();
      // IsBuilt is asked first because SwitchOrComing alone would show the coming box for a shop
      // that isn't built.
      if (MenuScreens::IsBuilt("ShopGist")) MenuScreens::SwitchOrComing(*this, "ShopGist");
      break;
    case EToScreen::Bestiarium:
    case EToScreen::EndlessScreen:
      LoadWelcomeScreenGistFake();
      // The map is switched to first, so that the wanted screen opens after it.
      MenuScreens::SwitchOrComing(*this, "MissionMapGist");
      MenuScreens::SwitchOrComing(*this,
                                  to == EToScreen::Bestiarium ? "BestiariumGist" : "EndlessScreenGist");
      break;
  }
}

void MenuSceneGist::LoadWelcomeScreenGistFake() {
  // The flag mutes only switches reported while SwitchSubState is running; it relies on that
  // report coming before the call returns.
  _dontChangeBg = true;
  SwitchSubState<WelcomeScreenGist>();
  _dontChangeBg = false;
}

void MenuSceneGist::TakeDailyEnterReward() {
  MsgGist* box = MsgGist::I();
  // Without a message box the coins are still paid, just without a notice.
  if (!box) {
    TransactionManager::ShiftCoins(kDailyEnterReward);
    return;
  }
  // Paid now, once; the box only informs, so closing or replacing it loses nothing.
  box->ShowPaidInfo(LangKeys::DailyInput.ToString(), kDailyEnterReward, 0);
  box->SetBackgroundMode(EBackgroundMode::DailyReward);
  box->SetReward(kDailyEnterReward);
}

void MenuSceneGist::ExitGame() { engine::Application::Quit(); }

MenuBackgroundSwitcher* MenuSceneGist::Background() {
  // A failed search is remembered as well, so a switcher added to the scene later is not found.
  if (!_bgSearched) {
    _bgSearched = true;
    if (engine::Scene* scene = gameObject().scene())
      for (engine::GameObject* go : scene->RootObjects())
        if (auto* s = go->GetComponentInChildren<MenuBackgroundSwitcher>(true)) {
          _bgSwitcher = engine::Handle<MenuBackgroundSwitcher>(s);
          break;
        }
  }
  return _bgSwitcher.Get();
}

void MenuSceneGist::HandleSwitchedSubStateGist(core::StateGist* gist) {
  if (_dontChangeBg || !gist) return;
  const std::string type = gist->GistType();
  if (MenuBackgroundSwitcher* bg = Background())
    bg->SetMode(type == "WelcomeScreenGist" || type == "CreditsGist");
}

// A rule's number is its place in the list plus one: "MsgGist" is second, so it gives rule 2. With
// none of them shown the result is 11, a plain step back. Reordering the list changes which action
// HandleBack takes.
int MenuSceneGist::BackRule() const {
  if (MenuScreens::ShownGist("MenuTutorialGist")) return 0;
  int rule = 1;
  for (const char* type : kBackRuleGists) {
    if (MenuScreens::ShownGist(type)) return rule;
    ++rule;
  }
  return 11;
}

void MenuSceneGist::HandleBack() {
  const int rule = BackRule();
  if (rule == 0) return;
  if (rule >= 1 && rule <= 6) {
    // BackRule has just found this screen shown, so the lookup is used without a null check; the
    // index is the rule less one.
    MenuScreens::ShownGist(kBackRuleGists[rule - 1])->Deactivate();
    return;
  }
  switch (rule) {
    case 7:
      if (MsgGist* box = MsgGist::I())
        box->ShowOkCancel(LangKeys::ExitGameDialog.ToString(), [this] { ExitGame(); });
      break;
    case 8:
      SwitchSubState<WelcomeScreenGist>();
      break;
    case 9:
      MenuScreens::SwitchOrComing(*this, "MissionMapGist");
      break;
    case 10:
      // The armory is reached through its link interface; a screen that doesn't implement it gets
      // the plain step back.
      if (auto* armory = dynamic_cast<ArmoryLink*>(MenuScreens::ShownGist("AmmunitionSelectGist")))
        armory->Back();
      else
        BackState(1);
      break;
    default:
      BackState(1);
  }
}

void MenuSceneGist::Update() {
  if (engine::Input::BackPressed()) HandleBack();
}

}  // namespace game
