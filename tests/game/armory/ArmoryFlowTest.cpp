// Into and out of the armory: the cover state's delayed switch, the sub-screens, back before a
// mission and from the menu, and Go without energy.
#include "game/missions/EnergyLogic.h"
#include "tests/game/armory/ArmoryFixture.h"

namespace {

using armorytest::MissionMapGist;
using armorytest::WelcomeScreenGist;
using game::AmmunitionSelectGist;
using game::EScreen;
using game::LoadingWeaponGist;

using ArmoryFlowTest = armorytest::ArmoryFixture;

// The cover does not switch at once: right after SwitchSubState it is still the active screen, and
// the armory appears in the frames that follow.
TEST_F(ArmoryFlowTest, TheCoverOpensTheArmoryOneFrameLaterOnlyWhileStillShown) {
  root->SwitchSubState<WelcomeScreenGist>();
  root->SwitchSubState<LoadingWeaponGist>();
  EXPECT_EQ(root->ActiveSubState(), Gist<LoadingWeaponGist>());
  world->Frames(2);
  auto* armory = Gist<AmmunitionSelectGist>();
  EXPECT_EQ(root->ActiveSubState(), armory);
  EXPECT_TRUE(Gist<game::WeaponSelectGist>()->IsActivated());  // the sub-screen for State (0)

  root->SwitchSubState<LoadingWeaponGist>();
  // Had the pending switch not been dropped, the armory would push the map aside during the next
  // three frames.
  root->SwitchSubState<MissionMapGist>();  // another screen took over in the same frame
  world->Frames(3);
  EXPECT_EQ(root->ActiveSubState(), Gist<MissionMapGist>());
}

// The armory object outlives its closing and keeps its State, which picks the sub-screen to show
// on the next opening.
TEST_F(ArmoryFlowTest, TheArmoryReopensOnItsLastSubScreen) {
  auto* armory = OpenArmory();
  struct Tab {
    EScreen screen;
    core::StateGist* shown;
  };
  // The round ends on Explo on purpose. Weapon is what State 0 shows, so reopening on it would not
  // prove that anything was remembered.
  for (const Tab& t : {Tab{EScreen::Consumables, Gist<game::EquipSelectGist>()},
                       Tab{EScreen::Explo, Gist<game::ExploSelectGist>()},
                       Tab{EScreen::Weapon, Gist<game::WeaponSelectGist>()},
                       Tab{EScreen::Explo, Gist<game::ExploSelectGist>()}}) {
    armory->HandleSelectScreen(static_cast<int>(t.screen));
    EXPECT_EQ(armory->ActiveSubState(), t.shown);
    EXPECT_TRUE(t.shown->IsActivated());
  }
  armory->HandleToMission();
  EXPECT_EQ(root->ActiveSubState(), Gist<MissionMapGist>());
  EXPECT_FALSE(Gist<game::ExploSelectGist>()->IsActivated());
  OpenArmory();
  EXPECT_EQ(armory->ActiveSubState(), Gist<game::ExploSelectGist>());
  // 7 belongs to no sub-screen, and the lookup answers such a value with null instead of falling
  // back to a default.
  armory->State.Set(7);
  EXPECT_EQ(armory->GetContextFromState(), nullptr);
}

TEST_F(ArmoryFlowTest, BackLeadsToTheMapBeforeAMissionElseWhereTheArmoryWasOpenedFrom) {
  root->SwitchSubState<WelcomeScreenGist>();
  auto* armory = OpenArmory();
  armory->Back();
  EXPECT_EQ(root->ActiveSubState(), Gist<WelcomeScreenGist>());

  // PrepareForStartMission is called while the armory is closed, and its mission index and
  // BeforeMission flag have to survive the way through the cover state.
  root->SwitchSubState<MissionMapGist>();
  armory->PrepareForStartMission(5);
  OpenArmory();
  EXPECT_TRUE(armory->BeforeMission.Get());
  EXPECT_EQ(armory->MissionIndex(), 5);
  root->SwitchSubState<WelcomeScreenGist>();  // wherever it came from,
  OpenArmory();
  armory->Back();  // before a mission back leads to the map
  EXPECT_EQ(root->ActiveSubState(), Gist<MissionMapGist>());
  EXPECT_FALSE(armory->BeforeMission.Get());

  // This time the armory was opened from the map, yet HandleToMenu goes to the welcome screen:
  // unlike Back it does not depend on the origin.
  OpenArmory();
  armory->HandleToMenu();
  EXPECT_EQ(root->ActiveSubState(), Gist<WelcomeScreenGist>());
}

// The same two panels serve several screens, so their texts and enabled buttons must follow both
// the armory's state and whether a mission is about to start.
TEST_F(ArmoryFlowTest, TheBottomPanelLeadsBackOrToTheMenuAndTheMapAndTheTopPanelHidesTheWeapons) {
  root->SwitchSubState<WelcomeScreenGist>();
  auto* armory = OpenArmory();
  auto* bottom = Gist<game::BottomPanelGist>();
  auto* top = Gist<game::TopPanelGist>();
  ASSERT_TRUE(bottom && top);
  EXPECT_TRUE(bottom->IsActivated());
  EXPECT_FALSE(top->_isActiveWeaponInfo.Get());
  EXPECT_EQ(bottom->_btnLText.Get(), "MAINMENU");
  EXPECT_EQ(bottom->_btnRText.Get(), "MISSIONS");
  EXPECT_FALSE(bottom->_buttonMEnabled.Get());
  bottom->HandlerR();
  EXPECT_EQ(root->ActiveSubState(), Gist<MissionMapGist>());
  EXPECT_TRUE(top->_isActiveWeaponInfo.Get());

  // With a mission prepared, the left button turns from MAINMENU into BACK and the right one is
  // disabled, as the map is now reached by going back.
  armory->PrepareForStartMission(3);
  OpenArmory();
  EXPECT_EQ(bottom->_btnLText.Get(), "BACK");
  EXPECT_FALSE(bottom->_buttonREnabled.Get());
  bottom->HandlerL();
  EXPECT_EQ(root->ActiveSubState(), Gist<MissionMapGist>());

  // Going back ended the preparation for the mission, so the same left button means the main menu
  // again, even though the armory was opened from the map.
  OpenArmory();
  bottom->HandlerL();  // the main menu
  EXPECT_EQ(root->ActiveSubState(), Gist<WelcomeScreenGist>());
}

TEST_F(ArmoryFlowTest, TheTopPanelsWeaponSlotsOpenTheCarouselOnThatSlot) {
  for (bool second : {true, false}) {
    root->SwitchSubState<WelcomeScreenGist>();
    Gist<game::TopPanelGist>()->HandlerToWeaponChoise(second);
    world->Frames(2);
    auto* carousel = Gist<game::WeaponSelectGist>();
    EXPECT_EQ(root->ActiveSubState(), Gist<AmmunitionSelectGist>());
    EXPECT_TRUE(carousel->IsActivated());
    EXPECT_EQ(carousel->EditingSecond.Get(), second);
    EXPECT_EQ(carousel->SelectedWeapon(),
              second ? game::Prefs::Weapon->SecondWeapon() : game::Prefs::Weapon->FirstWeapon());
    // Leaves the armory on another sub-screen, so that the next round shows the slot button itself
    // bringing up the carousel rather than finding it already there.
    Gist<AmmunitionSelectGist>()->HandleSelectScreen(static_cast<int>(EScreen::Explo));
  }
}

TEST_F(ArmoryFlowTest, GoWithoutEnergyOpensTheEnergyDialogAndStaysInTheArmory) {
  core::BaseA::RegisterLogic<game::EnergyLogic>(std::make_unique<game::EnergyLogic>());
  // The logic is registered globally. The destructor removes it however the test body is left,
  // including a return from a failed ASSERT.
  struct Unregister {
    ~Unregister() { core::BaseA::UnregisterLogic<game::EnergyLogic>(); }
  } unregister;
  game::Prefs::Energy->CurrentEnergy = 0;
  SetMissionDone(20);  // past the free starts
  auto* armory = OpenArmory();
  armory->PrepareForStartMission(21);
  // The prepared mission 21 follows the 20 done, so energy is all that stands in the way. With 0
  // of it the dialog opens on top and the active state stays the armory.
  armory->HandleGo();
  EXPECT_TRUE(Gist<game::EnergyDialogGist>()->IsActivated());
  EXPECT_EQ(root->ActiveSubState(), armory);
}

}  // namespace
