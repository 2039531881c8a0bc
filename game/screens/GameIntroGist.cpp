/*
 * Shows the player's loadout before a run and then hands over to RunGist. The first activation
 * fills the values, reports the start of a story mission and, if startDelay is positive, starts a
 * timer. The button and the timer both end in ToGame, which acts once.
 */
#include "game/screens/GameIntroGist.h"

#include "core/lang/LangConverter.h"
#include "core/timing/Rnd.h"
#include "engine/meta/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/books/Books.h"
#include "game/books/EquipParams.h"
#include "game/books/ExplosiveParams.h"
#include "game/data/EquipPrefs_v1.h"
#include "game/data/ExplosionPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/data/WeaponPrefs_v1.h"
#include "game/lang/LangKeys.h"
#include "game/screens/RunGist.h"
#include "game/services/AnalyticsService.h"

namespace game {

void GameIntroGist::HandleAwake() {
  OnButton("ButtonStart", [this] { ToGame(); });
}

void GameIntroGist::HandleFirstTimeActivate() {
  FillLoadout();
  if (Global::IsStoryMission()) AnalyticsService::StartLevel(Global::MissionIndex);
  if (startDelay > 0) StartRoutine(AutoStart());
}

void GameIntroGist::FillLoadout() {
  Tip.Set(core::LangConverter::Localized("Tip" + std::to_string(core::Rnd::Next(1, 11))));
  // The tip is set even without records; the loadout values then stay as they were.
  if (!Prefs::IsInited()) return;
  auto slot = [](const std::optional<EEquip>& e) { return e ? engine::meta::EnumName(*e) : std::string(); };
  // An item's name is the language key its book gives (NameKey), not its member name.
  auto equipName = [](const std::optional<EEquip>& e) {
    const EquipParams* p = e ? Books::Equip().Find(engine::meta::EnumName(*e)) : nullptr;
    return p ? p->CommonInfo.NameKey : std::string();
  };
  Slot1.Set(slot(Prefs::Equip->Slot1));
  Slot2.Set(slot(Prefs::Equip->Slot2));
  Slot1Name.Set(equipName(Prefs::Equip->Slot1));
  Slot2Name.Set(equipName(Prefs::Equip->Slot2));
  // Cleared first, because the block below writes only when there is something to carry, and a
  // repeated call would otherwise keep old values.
  Explo.Set(std::string());
  ExploName.Set(std::string());
  ExploAmount.Set(0);
  if (const auto& active = Prefs::Explosion->ActiveExplosion) {
    // An active explosive missing from the counts is treated as 0, and with a count below 1 the
    // slot shows as empty.
    auto it = Prefs::Explosion->ExplosionToCount.find(*active);
    const int count = it == Prefs::Explosion->ExplosionToCount.end() ? 0 : it->second.Value();
    if (count >= 1) {
      Explo.Set(engine::meta::EnumName(*active));
      const ExplosiveParams* p = Books::Explosive().Find(engine::meta::EnumName(*active));
      // Without a book entry the member name stands in for the language key.
      ExploName.Set(p ? p->CommonInfo.NameKey : engine::meta::EnumName(*active));
      ExploAmount.Set(count);
    }
  }
  EWeapon w1 = Prefs::Weapon->FirstWeapon(), w2 = Prefs::Weapon->SecondWeapon();
  // A mission may impose its own weapons. The override comes before the star lookup, so the stars
  // belong to the weapons shown.
  if (Global::HasCurrentMission() && Global::CurrentMission().Mission.IsWeaponOverride) {
    w1 = Global::CurrentMission().Mission.Weapon1Override;
    w2 = Global::CurrentMission().Mission.Weapon2Override;
  }
  Weapon1.Set(engine::meta::EnumName(w1));
  Weapon2.Set(engine::meta::EnumName(w2));
  Weapon1Stars.Set(Prefs::Weapon->UpgradeLevel(w1));
  Weapon2Stars.Set(Prefs::Weapon->UpgradeLevel(w2));
}

engine::Routine GameIntroGist::AutoStart() {
  // Waits in real time, so the time scale does not stretch the delay.
  co_await engine::WaitRealSeconds{startDelay};
  ToGame();
}

void GameIntroGist::ToGame() {
  // The button and the timer can both arrive here; only the first may start the run.
  if (_done) return;
  _done = true;
  if (BaseGist* parent = Parent()) parent->SwitchSubState<RunGist>();
  // Looked up after the switch to RunGist, so that the display can be in place before Go is
  // called.
  if (auto* gist = A::RunGist.Get()) gist->Go();
  // Kept last, because the steps above still use this object.
  engine::Destroy(&gameObject());
}

}  // namespace game
