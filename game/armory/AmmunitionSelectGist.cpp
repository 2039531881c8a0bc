/*
 * Runs the armory screen: three tabs that each map to a sub state, the bottom panel's buttons, and
 * the start of a mission. The number in State decides which tab's gist is shown, and BeforeMission
 * decides where the way back leads. PrepareForStartMission sets that flag and the mission index;
 * the Go button then pays energy, switches the parent to another state and loads the mission after
 * a frame's wait, from a routine the parent holds.
 */
#include "game/armory/AmmunitionSelectGist.h"

#include "core/root/BaseA.h"
#include "engine/base/Log.h"
#include "game/app/Global.h"
#include "game/armory/AmmunitionDialogGist.h"
#include "game/armory/EquipSelectGist.h"
#include "game/armory/ExploSelectGist.h"
#include "game/armory/WeaponSelectGist.h"
#include "game/data/Prefs.h"
#include "game/lang/LangKeys.h"
#include "game/menus/BottomPanelGist.h"
#include "game/menus/TopPanelGist.h"
#include "game/missions/EnergyLogic.h"
#include "game/screens/EnergyDialogGist.h"

namespace game {

namespace {
core::StateGist* StateByName(core::BaseGist& from, const std::string& type) {
  // Null when the named gist is not a StateGist.
  return dynamic_cast<core::StateGist*>(from.Gist(type));
}
}  // namespace

void AmmunitionSelectGist::HandleAwake() {
  OnButton("TabWeapon", [this] { HandleSelectScreen(static_cast<int>(EScreen::Weapon)); });
  OnButton("TabExplo", [this] { HandleSelectScreen(static_cast<int>(EScreen::Explo)); });
  OnButton("TabEquip", [this] { HandleSelectScreen(static_cast<int>(EScreen::Consumables)); });
  OnButton("ButtonGo", [this] { HandleGo(); });
}

core::BaseGist::AddonSequence AmmunitionSelectGist::GetShowAddons() {
  return {AddonOf("TopPanelGist"), AddonOf("BottomPanelGist")};
}

core::StateGist* AmmunitionSelectGist::GetContextFromState() {
  switch (static_cast<EScreen>(State.Get())) {
    case EScreen::Weapon:
      return Gist<WeaponSelectGist>();
    case EScreen::Explo:
      return Gist<ExploSelectGist>();
    case EScreen::Consumables:
      return Gist<EquipSelectGist>();
  }
  // Reached when State holds a number that matches no tab.
  return nullptr;
}

void AmmunitionSelectGist::HandleSelectScreen(int screen) {
  // State goes first, because GetContextFromState reads it to pick the sub state.
  State.Set(screen);
  SwitchSubState(GetContextFromState());
}

void AmmunitionSelectGist::PrepareForStartMission(int missionIndex) {
  // Call this before the armory is activated: HandleActivate reads the flag to lay out the bottom
  // panel.
  BeforeMission.Set(true);
  _missionIndex = missionIndex;
}

void AmmunitionSelectGist::HandleActivate() {
  if (auto* panel = dynamic_cast<BottomPanelGist*>(GetInstancedGist("BottomPanelGist"))) {
    engine::Handle<AmmunitionSelectGist> self(this);
    // The before-mission layout sets a left button only, so a right one from the other layout has
    // to be cleared.
    panel->Clear();
    if (BeforeMission.Get()) {
      panel->Left(LangKeys::Back.ToString(), [self] {
        if (self) self->Back();
      });
    } else {
      panel->Left(LangKeys::MainMenu.ToString(), [self] {
        if (self) self->HandleToMenu();
      });
      panel->Right(LangKeys::Missions.ToString(), [self] {
        if (self) self->HandleToMission();
      });
    }
  }
  if (auto* top = dynamic_cast<TopPanelGist*>(GetInstancedGist("TopPanelGist")))
    top->ActivateWeaponInfo(false);
  if (!DevScreen.empty()) OpenDevScreen();
}

bool AmmunitionSelectGist::IsDevScreen(const std::string& name) {
  for (const char* n : {"armory", "explosives", "equipment", "item", "upgrade"})
    if (name == n) return true;
  return false;
}

void AmmunitionSelectGist::OpenDevScreen() {
  const std::string screen = DevScreen;
  // Cleared before anything opens, so the request is served once and later activations are normal.
  DevScreen.clear();
  if (screen == "explosives") {
    HandleSelectScreen(static_cast<int>(EScreen::Explo));
  } else if (screen == "equipment" || screen == "item") {
    HandleSelectScreen(static_cast<int>(EScreen::Consumables));
    auto* list = Gist<EquipSelectGist>();
    auto* dialog = Gist<AmmunitionDialogGist>();
    core::ScrollContainerGist* scroll = list ? list->Scroll() : nullptr;
    // Item 0 is read only after Count() has shown that the list is not empty.
    if (screen == "item" && scroll && dialog && scroll->Models() && scroll->Models()->Count() > 0)
      dialog->Show(std::dynamic_pointer_cast<AmmunitionModel>((*scroll->Models())[0]));
  } else if (screen == "upgrade") {
    HandleSelectScreen(static_cast<int>(EScreen::Weapon));
    if (auto* weapons = Gist<WeaponSelectGist>()) weapons->ShowUpgradeOffer();
  }
}

void AmmunitionSelectGist::OpenWeaponSlot(bool isSecond) {
  State.Set(static_cast<int>(EScreen::Weapon));
  auto* weapons = Gist<WeaponSelectGist>();
  if (!weapons) return;
  // While the armory is closed, only the tab number and the slot are stored and no sub state is
  // switched.
  if (IsActivated()) {
    SwitchSubState(weapons);
    weapons->SelectSlot(isSecond);
  } else {
    weapons->SecondSlotSelected = isSecond;  // shown with that slot when the armory opens
  }
}

void AmmunitionSelectGist::HandleDeactivate() {
  // Turns back on what HandleActivate turned off.
  if (auto* top = dynamic_cast<TopPanelGist*>(GetInstancedGist("TopPanelGist")))
    top->ActivateWeaponInfo(true);
  if (auto* dialog = dynamic_cast<AmmunitionDialogGist*>(GetInstancedGist("AmmunitionDialogGist")))
    if (dialog->IsActivated()) dialog->Deactivate();
}

void AmmunitionSelectGist::Back() {
  // Read before the reset, since the flag picks the target below. Clearing it makes the next
  // opening a normal one unless PrepareForStartMission is called again.
  const bool beforeMission = BeforeMission.Get();
  BeforeMission.Set(false);
  BaseGist* parent = Parent();
  if (!parent) return;
  if (beforeMission)
    parent->SwitchSubState(StateByName(*this, "MissionMapGist"));
  else
    parent->BackState(2);
}

void AmmunitionSelectGist::HandleToMenu() {
  if (BaseGist* parent = Parent()) parent->SwitchSubState(StateByName(*this, "WelcomeScreenGist"));
}

void AmmunitionSelectGist::HandleToMission() {
  if (BaseGist* parent = Parent()) parent->SwitchSubState(StateByName(*this, "MissionMapGist"));
}

void AmmunitionSelectGist::HandleGo() {
  // Without a registered EnergyLogic the mission starts with no energy check. The order of the &&
  // matters: Logic is asked for only once HasLogic has confirmed it.
  if (core::BaseA::HasLogic<EnergyLogic>() && !core::BaseA::Logic<EnergyLogic>().TryConsumeEnergy()) {
    ActivateAddon<EnergyDialogGist>();
    return;
  }
  LoadMission();
}

void AmmunitionSelectGist::LoadMission() {
  // Held by the parent (the menu's root gist), so leaving the armory does not stop it.
  BaseGist* holder = Parent() ? Parent() : this;
  holder->StartRoutine(StartSequence());
}

engine::Routine AmmunitionSelectGist::StartSequence() {
  // The routine can outlive this screen because the parent holds it, so after the wait the members
  // are reached through the handle.
  engine::Handle<AmmunitionSelectGist> self(this);
  if (BaseGist* parent = Parent()) parent->SwitchSubState(StateByName(*this, "StrobberGist"));
  co_await engine::WaitFrame{};
  if (!self) co_return;
  // The grenades are granted and saved before the mission load begins.
  self->TakeGrenadeOnTutorWithGrenades();
  Global::LoadMissionByIndex(self->_missionIndex);
}

void AmmunitionSelectGist::TakeGrenadeOnTutorWithGrenades() {
  // Applies to mission index 2 only, and once per record: the first start turns a count of 1 into
  // 3, while a later one leaves the count and the chosen explosive alone.
  if (_missionIndex != 2 || !Prefs::Explosion || Prefs::Explosion->TakeTutorial2Grenade) return;
  ExplosionPrefs_v1& p = *Prefs::Explosion;
  p.ExplosionToCount[EExplosive::Explo3] += 2;
  p.TakeTutorial2Grenade = true;
  p.ActiveExplosion = EExplosive::Explo3;
  Prefs::Save(p);
}

}  // namespace game
