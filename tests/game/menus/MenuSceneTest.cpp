// The menu scene's root: the back key's rules in order, the arrival screens, the daily entry reward
// and the background switch.
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"
#include "engine/meta/LocalDateTime.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"
#include "game/data/DailyRetentionPrefs_v1.h"
#include "game/data/MissionPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/data/StatisticPrefs_v1.h"
#include "game/data/UserFlagsPrefs_v1.h"
#include "game/menus/ComicsViewerGist.h"
#include "game/menus/MenuBackgroundSwitcher.h"
#include "game/menus/TopPanelGist.h"
#include "game/menus/WelcomeScreenGist.h"
#include "game/screens/EnergyDialogGist.h"
#include "game/screens/MsgGist.h"
#include "tests/game/menus/MenuSupport.h"

namespace menutest {
namespace {

using game::EToScreen;
using game::MsgGist;

// The parse result is dereferenced without a check, so the text must be a valid ISO date and time,
// as the literals in these tests are.
engine::meta::LocalDateTime Day(const char* iso) { return *engine::meta::LocalDateTime::ParseIso(iso); }

bool Shown(const char* type) { return game::MenuScreens::ShownGist(type) != nullptr; }

struct MenuSceneTest : MenuFixture {};

// Each case shows some screens (in order), presses back once and checks what happened; the screens
// shown together prove that the earlier rule wins.
TEST_F(MenuSceneTest, TheBackKeyFollowsItsElevenRulesInOrder) {
  // A row names the rule expected to answer, where 0 means that no rule does. Its show function
  // prepares the screens on a fresh menu and its check looks at the result of one press.
  struct Case {
    const char* name;
    int rule;
    std::function<void(game::MenuSceneGist&)> show;
    std::function<void(game::MenuSceneGist&)> check;
  };
  // Shows a screen on top of the current state, which stays active beneath it.
  auto addon = [](const char* type) { return [type](game::MenuSceneGist& m) { m.Gist(type)->Activate(); }; };
  // Switches the menu to the screen instead, so it becomes the active state. The cast requires the
  // named type to be a state.
  auto state = [](const char* type) {
    return [type](game::MenuSceneGist& m) { m.SwitchSubState(static_cast<core::StateGist*>(m.Gist(type))); };
  };
  // Runs a and then b. In the rows for rules 1 to 6 the screen of the later rule is shown first
  // and the one that must win second.
  auto both = [](auto a, auto b) {
    return [a, b](game::MenuSceneGist& m) {
      a(m);
      b(m);
    };
  };
  const std::vector<Case> cases = {
      {"comics over a message box", 1, both(addon("MsgGist"), addon("ComicsViewerGist")),
       [](auto&) {
         // One press closes one screen: the comics go and the message box beneath stays.
         EXPECT_FALSE(Shown("ComicsViewerGist"));
         EXPECT_TRUE(Shown("MsgGist"));
       }},
      {"message box over the energy dialog", 2, both(addon("EnergyDialogGist"), addon("MsgGist")),
       [](auto&) {
         EXPECT_FALSE(Shown("MsgGist"));
         EXPECT_TRUE(Shown("EnergyDialogGist"));
       }},
      {"energy dialog over the cloud dialog", 3, both(addon("CloudDialogGist"), addon("EnergyDialogGist")),
       [](auto&) {
         EXPECT_FALSE(Shown("EnergyDialogGist"));
         EXPECT_TRUE(Shown("CloudDialogGist"));
       }},
      {"cloud dialog over the briefing", 4, both(addon("MissionBriefDialogGist"), addon("CloudDialogGist")),
       [](auto&) {
         EXPECT_FALSE(Shown("CloudDialogGist"));
         EXPECT_TRUE(Shown("MissionBriefDialogGist"));
       }},
      {"briefing over the item dialog", 5,
       both(addon("AmmunitionDialogGist"), addon("MissionBriefDialogGist")),
       [](auto&) {
         EXPECT_FALSE(Shown("MissionBriefDialogGist"));
         EXPECT_TRUE(Shown("AmmunitionDialogGist"));
       }},
      {"item dialog over the armory", 6, both(state("AmmunitionSelectGist"), addon("AmmunitionDialogGist")),
       [](auto& m) {
         EXPECT_FALSE(Shown("AmmunitionDialogGist"));
         // The armory's counter stays at 0, so the press ended at the dialog and did not reach the
         // screen below.
         EXPECT_EQ(static_cast<AmmunitionSelectGist*>(m.Gist("AmmunitionSelectGist"))->backs, 0);
       }},
      {"welcome screen asks before quitting", 7, state("WelcomeScreenGist"),
       [](auto& m) {
         MsgGist* box = MsgGist::I();
         ASSERT_TRUE(box && box->IsActivated());
         EXPECT_EQ(box->Msg.Get(), "ExitGameDialog");
         EXPECT_FALSE(engine::Engine::Current()->quitRequested());
         // The open question is a message box, so this press falls under rule 2 and does not count
         // as consent to quit.
         m.HandleBack();  // back again only closes the question
         EXPECT_FALSE(box->IsActivated());
         EXPECT_FALSE(engine::Engine::Current()->quitRequested());
         // Asks once more, because the press before closed the box and a button needs an open
         // question to answer.
         m.HandleBack();
         box->ButtonRight();  // OK
         EXPECT_TRUE(engine::Engine::Current()->quitRequested());
       }},
      {"mission map goes to the welcome screen", 8, state("MissionMapGist"),
       [](auto& m) { EXPECT_EQ(m.ActiveSubState()->GistType(), "WelcomeScreenGist"); }},
      {"daily missions go to the map", 9, state("DailyMissionGist"),
       [](auto& m) { EXPECT_EQ(m.ActiveSubState()->GistType(), "MissionMapGist"); }},
      {"the armory steps back its own way", 10, state("AmmunitionSelectGist"),
       [](auto& m) {
         // The menu hands the press to the armory, which decides for itself, so the active state
         // does not change here.
         EXPECT_EQ(static_cast<AmmunitionSelectGist*>(m.Gist("AmmunitionSelectGist"))->backs, 1);
         EXPECT_EQ(m.ActiveSubState()->GistType(), "AmmunitionSelectGist");
       }},
      {"any other screen steps back in the history", 11, state("SettingsGist"),
       [](auto& m) { EXPECT_EQ(m.ActiveSubState()->GistType(), "WelcomeScreenGist"); }},
      {"nothing while the menu tutorial is shown", 0, both(addon("MenuTutorialGist"), addon("MsgGist")),
       [](auto&) { EXPECT_TRUE(Shown("MsgGist")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartMenu();
    ASSERT_EQ(ActiveState(), "WelcomeScreenGist");
    // Left open, this box would answer the press under rule 2 in the rows meant for later rules.
    if (MsgGist* box = MsgGist::I()) box->Deactivate();  // the daily reward's box
    c.show(Menu());
    // The rule is read before the press, since the press changes the screens it is derived from.
    EXPECT_EQ(Menu().BackRule(), c.rule);
    Menu().HandleBack();
    c.check(Menu());
    world.reset();
  }
}

// Finding the rule means asking about many screens, and asking must not build them. The lookup
// used here returns null for a screen that was not made, so it can tell without creating one
// itself.
TEST_F(MenuSceneTest, BackKeyChecksNeverCreateAScreen) {
  StartMenu();
  for (const char* type : {"ComicsViewerGist", "EnergyDialogGist", "CloudDialogGist",
                           "MissionBriefDialogGist", "AmmunitionDialogGist", "MissionMapGist",
                           "DailyMissionGist", "AmmunitionSelectGist", "MenuTutorialGist"})
    if (type != std::string("MissionMapGist")) {  // the map is made ahead of use when the menu starts
      EXPECT_EQ(core::BaseGist::GetInstancedGist(type), nullptr) << type;
    }
  EXPECT_EQ(Menu().BackRule(), 2) << "the daily reward's box";
  Menu().HandleBack();
  // With the box closed, the search passes over rules 1 to 6 before it stops at the welcome
  // screen. Anything created by those checks would show up in the loop below.
  EXPECT_EQ(Menu().BackRule(), 7);
  for (const char* type :
       {"ComicsViewerGist", "CloudDialogGist", "MissionBriefDialogGist", "AmmunitionDialogGist",
        "DailyMissionGist", "AmmunitionSelectGist", "MenuTutorialGist"})
    EXPECT_EQ(core::BaseGist::GetInstancedGist(type), nullptr) << type;
}

TEST_F(MenuSceneTest, UnbuiltScreensAnswerWithTheComingBoxAndTheirRulesPassOver) {
  StartMenu();  // the shop and the bestiary are not registered in this program
  auto* welcome = static_cast<game::WelcomeScreenGist*>(Menu().ActiveSubState());
  ASSERT_NE(welcome, nullptr);
  for (const char* type : {"ShopGist", "BestiariumGist"}) {
    EXPECT_FALSE(game::MenuScreens::IsBuilt(type)) << type;
  }
  // A press for a screen that is not built leaves the menu where it is and explains itself in the
  // message box.
  welcome->HandlerShowShop();
  EXPECT_EQ(ActiveState(), "WelcomeScreenGist");
  ASSERT_TRUE(MsgGist::I()->IsActivated());
  EXPECT_EQ(MsgGist::I()->Msg.Get(), "ComingSoon");
  MsgGist::I()->CloseMsg();
  welcome->HandlerShowBestiarium();
  EXPECT_EQ(MsgGist::I()->Msg.Get(), "ComingSoon");
}

TEST_F(MenuSceneTest, ArrivalOpensTheScreenTheRunChoseWithTheWelcomeScreenBeneath) {
  struct Case {
    EToScreen to;
    const char* opened;
    // Number of states in the history after arrival. Coming back to the map gives 2, the welcome
    // screen and the map, so back has somewhere to go. The welcome screen alone gives 1, and so
    // does the arrival for the gems shop.
    size_t history;
  };
  for (const Case& c :
       {Case{EToScreen::Menu, "WelcomeScreenGist", 1}, Case{EToScreen::Mission, "MissionMapGist", 2},
        Case{EToScreen::DailyMission, "DailyMissionGist", 2}, Case{EToScreen::Weapon, "LoadingWeaponGist", 2},
        Case{EToScreen::GemsShop, "LoadingWeaponGist", 1}}) {
    SCOPED_TRACE(static_cast<int>(c.to));
    StartMenu(c.to);
    EXPECT_EQ(ActiveState(), c.opened);
    EXPECT_EQ(Menu().SubStatesHistory().size(), c.history);
    world.reset();
  }
  StartMenu(EToScreen::Mission);
  Menu().HandleBack();
  EXPECT_EQ(ActiveState(), "WelcomeScreenGist") << "back from the map after a run leads home";
}

TEST_F(MenuSceneTest, TheDailyEntryRewardIsPaidOnceOnTheDaysFirstArrivalAtTheWelcomeScreen) {
  // A calendar set by hand keeps the day from changing during the test.
  engine::Calendar::UseManual(Day("2027-03-10T10:00:00+00:00"));
  const int today = game::DailyRetentionPrefs_v1::GetCurrentDay();
  // The last reward was taken yesterday, so today's is due.
  game::Prefs::DailyRetention->LastDayEnterReward = today - 1;
  game::TransactionManager::SetCoins(100);
  StartMenu(EToScreen::Mission);
  EXPECT_EQ(game::TransactionManager::GetCoins(), 100) << "not when the menu opens on another screen";
  world.reset();
  StartMenu(EToScreen::Menu);
  // 100 coins plus the reward of 500. The sum is there while the box is still open, so payment
  // does not wait for its closing.
  EXPECT_EQ(game::TransactionManager::GetCoins(), 600) << "paid when the box is shown";
  MsgGist* box = MsgGist::I();
  ASSERT_TRUE(box && box->IsActivated());
  EXPECT_EQ(box->Msg.Get(), "DailyInput");
  EXPECT_EQ(box->Reward.Get(), 500);
  EXPECT_EQ(box->BackgroundMode.Get(), static_cast<int>(game::EBackgroundMode::DailyReward));
  EXPECT_EQ(game::Prefs::DailyRetention->NumberOfTwiceReward, 3);
  Menu().HandleBack();  // closing pays nothing more
  EXPECT_EQ(game::TransactionManager::GetCoins(), 600);
  world.reset();
  // Loads the prefs again from what was saved, and the coin manager is then set up anew on top of
  // them. The unchanged 600 shows that both the payment and the day taken were stored.
  PrefsFixture::Start();  // the record was saved: a new process sees today as taken
  game::TransactionManager::ReInit();
  StartMenu(EToScreen::Menu);
  EXPECT_EQ(game::TransactionManager::GetCoins(), 600);
  EXPECT_FALSE(MsgGist::I() && MsgGist::I()->IsActivated());
}

// Day 0 is 1 January 2018, so 3 January is day 2 and 5 January is day 4. The second start moves
// the last launch day and leaves the first one alone.
TEST_F(MenuSceneTest, LaunchDaysAreCountedFromTheFirstDay) {
  engine::Calendar::UseManual(Day("2018-01-03T09:00:00+00:00"));
  EXPECT_EQ(game::MenuSceneGist::GetCurrentDay(), 2);
  StartMenu();
  EXPECT_EQ(game::Prefs::Statistic->FirstDayLaunch, 2);
  EXPECT_EQ(game::Prefs::Statistic->LastLaunchedDay, 2);
  world.reset();
  engine::Calendar::UseManual(Day("2018-01-05T09:00:00+00:00"));
  StartMenu();
  EXPECT_EQ(game::Prefs::Statistic->FirstDayLaunch, 2);
  EXPECT_EQ(game::Prefs::Statistic->LastLaunchedDay, 4);
}

TEST_F(MenuSceneTest, ADueMenuTutorialIsSkippedAndTheMenuOpensAsUsual) {
  game::Prefs::Mission->LastMissionIndexDone = 1;  // the first menu tutorial falls due
  // Makes sure a tutorial really is due; otherwise the test would pass without testing the skip.
  ASSERT_TRUE(game::Prefs::UserFlags->NeedShowMenuTutorial().has_value());
  // Capturing begins before the menu starts, because the skip is logged during the start.
  engine::LogCapture log;
  StartMenu(EToScreen::Mission);
  EXPECT_EQ(ActiveState(), "MissionMapGist");
  bool noted = false;
  for (auto& e : log.Entries()) noted |= e.text.find("MenuTutor1Basic") != std::string::npos;
  EXPECT_TRUE(noted);
  EXPECT_EQ(core::BaseGist::GetInstancedGist("MenuTutorialGist"), nullptr);
}

TEST_F(MenuSceneTest, TheWelcomeScreenAndTheCreditsShowThe3DCornerEveryOtherScreenTheFlatPicture) {
  StartMenu();
  auto* bg = engine::SceneManager::FindObjectOfType<game::MenuBackgroundSwitcher>(true);
  ASSERT_NE(bg, nullptr);
  EXPECT_TRUE(bg->IsActive3D());
  // The fog is a global render setting, so the switcher has to turn it on and off together with
  // the corner.
  EXPECT_TRUE(engine::RenderSettings::fog);
  ASSERT_NE(bg->Background3D(), nullptr);
  Menu().SwitchSubState(static_cast<core::StateGist*>(Menu().Gist("CreditsGist")));
  EXPECT_TRUE(bg->IsActive3D()) << "credits keep the corner";
  Menu().SwitchSubState(static_cast<core::StateGist*>(Menu().Gist("MissionMapGist")));
  EXPECT_FALSE(bg->IsActive3D());
  EXPECT_FALSE(engine::RenderSettings::fog);
  // Once made, the corner is hidden and kept, not destroyed, so it can be shown again later.
  EXPECT_FALSE(bg->Background3D()->activeSelf());
  Menu().LoadWelcomeScreenGistFake();
  EXPECT_FALSE(bg->IsActive3D()) << "the quiet switch leaves the background";
  // Passes through another screen first, so the next line is a real change to the welcome screen
  // after the quiet switch.
  Menu().SwitchSubState(static_cast<core::StateGist*>(Menu().Gist("SettingsGist")));
  Menu().SwitchSubState(static_cast<core::StateGist*>(Menu().Gist("WelcomeScreenGist")));
  EXPECT_TRUE(bg->IsActive3D());
}

TEST_F(MenuSceneTest, TheFlatBackgroundAloneNeverCreatesThe3DOne) {
  StartMenu(EToScreen::Mission);
  auto* bg = engine::SceneManager::FindObjectOfType<game::MenuBackgroundSwitcher>(true);
  ASSERT_NE(bg, nullptr);
  EXPECT_FALSE(bg->IsActive3D());
  // The corner is created on first use. A menu that opens on the map has not needed it yet, so
  // there is no object at all, unlike the hidden one in the test above.
  EXPECT_EQ(bg->Background3D(), nullptr);
}

TEST_F(MenuSceneTest, AnOverlayShownLaterIsDrawnOverTheScreensMadeAfterIt) {
  StartMenu();  // the daily reward's box is made first
  MsgGist* box = MsgGist::I();
  ASSERT_NE(box, nullptr);
  box->CloseMsg();
  // The armory is made after the box and would be drawn over it if the order of creation decided.
  Menu().SwitchSubState(static_cast<core::StateGist*>(Menu().Gist("AmmunitionSelectGist")));
  box->ShowInfo("Upgrade?");
  // Later children are drawn over earlier ones, so showing the box has to move it to the end of
  // the list.
  const auto& children = Menu().transform().children();
  EXPECT_EQ(children.back(), &box->transform()) << "the box is drawn last, over the armory";
}

TEST_F(MenuSceneTest, TopPanelWeaponSlotsOpenTheArmoryOnThatSlot) {
  StartMenu();
  auto* top = Menu().Gist<game::TopPanelGist>();
  ASSERT_NE(top, nullptr);
  top->HandlerToWeaponChoise(true);
  EXPECT_EQ(ActiveState(), "LoadingWeaponGist");
  auto* armory = static_cast<AmmunitionSelectGist*>(Menu().Gist("AmmunitionSelectGist"));
  // The cover is the active screen at this point, yet the armory behind it has already received
  // the chosen slot, exactly once.
  EXPECT_EQ(armory->slots, std::vector<bool>{true});
  top->HandlerToEnergy();
  EXPECT_TRUE(Shown("EnergyDialogGist"));
}

}  // namespace
}  // namespace menutest
