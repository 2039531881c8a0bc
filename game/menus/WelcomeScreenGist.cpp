/*
 * Wires the home screen's buttons to screen switches made on the parent gist. SwitchParent is the
 * shared route, and play is the one button with a second way out, loading a mission directly when
 * the map is not built. The saved records are read when needed and may be absent, in which case
 * the code falls back to mission 1 and no blinking.
 */
#include "game/menus/WelcomeScreenGist.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/app/Global.h"
#include "game/books/Books.h"
#include "game/data/MissionPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/data/UserFlagsPrefs_v1.h"
#include "game/menus/MenuScreens.h"

namespace game {

void WelcomeScreenGist::HandleAwake() {
  OnButton("ButtonPlay", [this] { HandlerShowMission(); });
  OnButton("ButtonWeapon", [this] { HandlerChoiseWeapon(); });
  OnButton("ButtonBestiarium", [this] { HandlerShowBestiarium(); });
  OnButton("ButtonShop", [this] { HandlerShowShop(); });
  OnButton("ButtonDaily", [this] { HandlerToDaily(); });
  OnButton("ButtonSettings", [this] { HandleToSettings(); });
}

void WelcomeScreenGist::HandleActivate() {
  // Read again on each activation, so the blinking stops once the flag has been set and the player
  // returns here.
  BestiariumBlink.Set(Prefs::IsInited() && !Prefs::UserFlags->BestiariumShowed);
}

void WelcomeScreenGist::SwitchParent(const char* type) {
  if (core::BaseGist* parent = Parent()) MenuScreens::SwitchOrComing(*parent, type);
}

int WelcomeScreenGist::CurrentMission() {
  const int done = Prefs::IsInited() ? Prefs::Mission->LastMissionIndexDone.Value() : 0;
  // With nothing won this gives 1, after mission 7 it gives 8, and after mission 100 it stays at
  // 100 rather than pointing past the last one.
  return std::clamp(done + 1, 1, 100);
}

void WelcomeScreenGist::HandlerChoiseWeapon() { SwitchParent("LoadingWeaponGist"); }

void WelcomeScreenGist::HandlerShowMission() {
  if (MenuScreens::IsBuilt("MissionMapGist")) {
    SwitchParent("MissionMapGist");
    return;
  }
  // No mission map in this build: straight into the current story mission.
  const int mission = CurrentMission();
  engine::Log::Info("No mission map: starting story mission " + std::to_string(mission));
  Global::LoadMissionByIndex(mission);
}

void WelcomeScreenGist::HandlerShowBestiarium() { SwitchParent("BestiariumGist"); }
void WelcomeScreenGist::HandlerShowShop() { SwitchParent("ShopGist"); }
void WelcomeScreenGist::HandlerToDaily() { SwitchParent("DailyMissionGist"); }
void WelcomeScreenGist::HandleToSettings() { SwitchParent("SettingsGist"); }

}  // namespace game
