// The message box and the energy dialog on a headless scene with a small screen tree.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/gist/GistTree.h"
#include "core/lang/LangConverter.h"
#include "core/root/BaseA.h"
#include "engine/meta/Calendar.h"
#include "engine/scene/Templates.h"
#include "game/app/Global.h"
#include "game/data/EnergyPrefs_v1.h"
#include "game/data/MissionPrefs_v1.h"
#include "game/data/MoneyPrefs_v1.h"
#include "game/data/StatisticPrefs_v1.h"
#include "game/missions/EnergyLogic.h"
#include "game/missions/TransactionManager.h"
#include "game/screens/EnergyDialogGist.h"
#include "game/screens/FinishGist.h"
#include "game/screens/MsgGist.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/data/PrefsFixture.h"

namespace {

using game::MsgGist;

// The root state of the small tree. It has nothing to bind and serves as the parent through which
// tests reach and close the others.
class DialogRoot : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<DialogRoot>&) {}
};

struct DialogsTest : game::PrefsFixture {
  std::unique_ptr<enginetest::HeadlessWorld> world;
  DialogRoot* root = nullptr;
  core::LangConverter::Func savedLang;

  // The steps build on each other: gists and templates are registered first, then the tree that
  // names them is made current, then the world gets its root, and only then is the "Run" state
  // entered.
  void SetUp() override {
    PrefsFixture::SetUp();
    game::TransactionManager::ReInit();
    savedLang = core::LangConverter::LocalizeFunc();
    // Each key is returned as its own text, so the tests can compare with keys and need no
    // language data.
    core::LangConverter::LocalizeFunc() = [](const std::string& key) { return key; };
    static bool registered = false;
    // Gists and templates are registered for the whole process, so this is done once although
    // SetUp runs for each test.
    if (!registered) {
      registered = true;
      core::RegisterGist<DialogRoot>("DialogRoot");
      core::RegisterGist<MsgGist>("MsgGist");
      core::RegisterGist<game::EnergyDialogGist>("EnergyDialogGist");
      core::RegisterGist<game::FinishGist>("FinishGist");
      for (const char* t : {"MsgGist", "EnergyDialogGist", "FinishGist"})
        engine::Templates::RegisterTemplate(
            std::string("Test/Dialogs/") + t,
            nlohmann::json{{"name", t}, {"components", {{{"type", t}}}}, {"children", {{{"name", "Root"}}}}});
    }
    std::map<std::string, core::GistBranch> scopes;
    // FinishGist is a state below the root, while the message box and the energy dialog are addons
    // that can open over it.
    scopes.emplace("Run", core::State("DialogRoot", {core::State("FinishGist"), core::Addon("MsgGist"),
                                                     core::Addon("EnergyDialogGist")}));
    core::GistTree::SetCurrent(std::make_shared<core::GistTree>(
        std::map<std::string, std::string>{{"MsgGist", "Test/Dialogs/MsgGist"},
                                           {"EnergyDialogGist", "Test/Dialogs/EnergyDialogGist"},
                                           {"FinishGist", "Test/Dialogs/FinishGist"}},
        scopes));
    world = std::make_unique<enginetest::HeadlessWorld>([this](engine::Scene& scene) {
      // The root is placed in the scene by hand, which is why the template map has no entry for
      // it.
      root = engine::GameObject::Create("SceneGist", &scene)->AddComponent<DialogRoot>();
    });
    core::GistTree::Current()->SetGameState("Run");
  }
  void TearDown() override {
    // The world goes first, while the tree its gists belong to is still current.
    world.reset();
    core::GistTree::SetCurrent(nullptr);
    // Only the tests that need energy register this logic, hence the check.
    if (core::BaseA::HasLogic<game::EnergyLogic>()) core::BaseA::UnregisterLogic<game::EnergyLogic>();
    engine::Calendar::Reset();
    core::LangConverter::LocalizeFunc() = savedLang;
    PrefsFixture::TearDown();
  }
};

// The close callback is used up by the first close, whether that comes from the button or from the
// root deactivating the addon. Asking for the box twice gives the same instance.
TEST_F(DialogsTest, InfoCloseCallbackRunsOnceWhicheverWayItCloses) {
  MsgGist* box = MsgGist::I();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MsgGist::I(), box);
  int closed = 0;
  box->ShowInfo("Hello", [&] { ++closed; });
  EXPECT_TRUE(box->IsActivated());
  EXPECT_EQ(box->Msg.Get(), "Hello");
  EXPECT_EQ(box->BtnLText.Get(), "");
  EXPECT_EQ(box->BtnRText.Get(), "OK");
  box->ButtonRight();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(box->IsActivated());
  box->CloseMsg();  // closing again runs nothing
  EXPECT_EQ(closed, 1);
  box->ShowInfo("Again", [&] { ++closed; });
  root->DeactivateAddon<MsgGist>();  // the back key closes it the same way
  EXPECT_EQ(closed, 2);
}

TEST_F(DialogsTest, ASecondMessageReplacesTheFirstAndDropsItsActions) {
  MsgGist* box = MsgGist::I();
  int first = 0, second = 0;
  std::vector<bool> shown;
  auto sub = box->OnVisibilityChanged.Subscribe([&](bool v) { shown.push_back(v); });
  box->ShowInfo("One", [&] { ++first; });
  box->ShowYesNo(
      "Two", [&] { ++second; }, nullptr, nullptr);
  EXPECT_EQ(box->Msg.Get(), "Two");
  box->ButtonRight();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Each Show reports true, even on a box already open, and the replacement reports no false in
  // between. The single false comes from the button.
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false}));
}

// The 500 coins are paid on showing, not on closing, so replacing the box neither loses them nor
// pays them again.
TEST_F(DialogsTest, APaidBoxPaysOnceWhenShownEvenIfReplaced) {
  MsgGist* box = MsgGist::I();
  const auto coins = game::TransactionManager::GetCoins();
  box->ShowPaidInfo("Daily reward", 500, 0);
  EXPECT_EQ(game::TransactionManager::GetCoins(), coins + 500);
  box->ShowInfo("Something else");
  box->CloseMsg();
  EXPECT_EQ(game::TransactionManager::GetCoins(), coins + 500);
}

// With 100 coins against a price of 150 the button does nothing: no callback, no payment, and the
// box stays open. With 200 it pays, leaving 50, and runs the success callback before the closing
// one. So the first callback also runs after a purchase, not just on a refusal.
TEST_F(DialogsTest, BuyDialogPaysRunsSuccessThenCloseOrStaysOpenWhenShort) {
  MsgGist* box = MsgGist::I();
  game::TransactionManager::SetCoins(100);
  std::vector<std::string> order;
  box->ShowBuyDialog(
      "Buy?", [&] { order.push_back("cancel"); }, [&] { order.push_back("success"); }, 150);
  EXPECT_TRUE(box->ButtonRCoinMode.Get());
  EXPECT_EQ(box->BtnRText.Get(), "150");
  box->ButtonRight();  // too few coins
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(box->IsActivated());
  EXPECT_EQ(game::TransactionManager::GetCoins(), 100);
  game::TransactionManager::SetCoins(200);
  box->ButtonRight();
  EXPECT_EQ(order, (std::vector<std::string>{"success", "cancel"}));
  EXPECT_EQ(game::TransactionManager::GetCoins(), 50);
  EXPECT_FALSE(box->ButtonRCoinMode.Get() && box->IsActivated());
}

// One box serves all messages, so whatever a caller adds to it must be gone after closing or the
// next message would show it. A reward can also be taken back with 0 while the box is open.
TEST_F(DialogsTest, RewardPortraitAndUpgradeStateClearWhenClosed) {
  MsgGist* box = MsgGist::I();
  box->ShowUpgradeDialog("Upgrade", nullptr, nullptr, 10, "Ammo", 3, 5);
  box->SetReward(500);
  box->SetPersone(game::EBriefPersone::GirlBlonde);
  EXPECT_EQ(box->BackgroundMode.Get(), static_cast<int>(game::EBackgroundMode::WeaponUpgrade));
  EXPECT_EQ(box->UpgradeNew.Get(), 5);
  box->SetReward(0);
  EXPECT_EQ(box->Reward.Get(), 0);
  box->CloseMsg();
  EXPECT_EQ(box->Persone.Get(), 0);
  EXPECT_EQ(box->BackgroundMode.Get(), 0);
}

TEST_F(DialogsTest, EnergyDialogRefillsForItsPriceAndNotWhenFull) {
  // The manual clock is in place before the logic first reads the time; from then on time passes
  // only through Advance.
  auto& clock =
      engine::Calendar::UseManual(*engine::meta::LocalDateTime::ParseIso("2026-12-24T10:00:00+00:00"));
  game::EnergySettingsBook s;
  s.MaxEnergy = 5;
  s.SecondsToRefillOne = 600;
  s.RefillCost = game::Cost(15, true);
  s.DisableToMission = 0;
  auto& logic = core::BaseA::RegisterLogic(std::make_unique<game::EnergyLogic>(s));
  logic.UpdateModel();  // a fresh record fills up
  EXPECT_EQ(game::Prefs::Energy->CurrentEnergy, 5);
  game::Prefs::Mission->LastMissionIndexDone = 4;
  game::TransactionManager::SetGems(20);
  auto* dialog = root->Gist<game::EnergyDialogGist>();
  dialog->Activate();
  ASSERT_NE(dialog->_energy.Get(), nullptr);
  EXPECT_EQ(dialog->_costRefill.Get().Amount(), 15);
  dialog->HandlerRefillAll();  // full: refused, nothing paid
  EXPECT_EQ(game::TransactionManager::GetGems(), 20);
  dialog->HandlerConsume();
  dialog->HandlerConsume();
  EXPECT_EQ(dialog->_energy.Get()->CurrentEnergy.Get(), 3);
  // Three units are full and the fourth is filling, so the ceiling is 4.
  EXPECT_EQ(dialog->_energy.Get()->CurrentEnergyCeiling.Get(), 4);
  clock.Advance(std::chrono::seconds(300));
  // Moving the clock changes nothing until the model is updated: 300 of 600 seconds then give 0.5.
  logic.UpdateModel();
  EXPECT_FLOAT_EQ(dialog->_energy.Get()->NextEnergyFilled01.Get(), 0.5f);
  // The price is for the whole refill, not per unit: 20 - 15 leaves 5 gems for the two missing
  // units.
  dialog->HandlerRefillAll();
  EXPECT_EQ(game::TransactionManager::GetGems(), 5);
  EXPECT_EQ(game::Prefs::Energy->CurrentEnergy, 5);
  EXPECT_TRUE(dialog->_energy.Get()->Fully.Get());
  logic.AddOnce();  // at the maximum: unchanged
  EXPECT_EQ(game::Prefs::Energy->CurrentEnergy, 5);
  // The video is unavailable in this build: the box says so and energy stays.
  dialog->HandlerWatchVideo();
  EXPECT_FALSE(dialog->IsActivated());
  EXPECT_TRUE(MsgGist::I()->IsActivated());
}

TEST(FinishRules, StarStatesAndVideoOffer) {
  using game::EMissionState;
  using game::FinishGist;
  EXPECT_EQ(FinishGist::StarState(true, false), EMissionState::New);
  EXPECT_EQ(FinishGist::StarState(true, true), EMissionState::Old);
  // Without the first flag the star is Empty, even when the second one is set.
  EXPECT_EQ(FinishGist::StarState(false, true), EMissionState::Empty);
  struct Case {
    int total, distance;
    bool completed;
    int coins, gems;
  };
  // In these cases the coins equal the largest of 500, twice the distance and a third of the
  // total: 2 * 1200 = 2400, 6000 / 3 = 2000, and 500 where both are smaller. The gems are 2 for a
  // completed run and otherwise one per 100 of distance, so 1200 gives 12.
  for (const Case& c :
       {Case{700, 250, true, 500, 2}, Case{900, 1200, false, 2400, 12}, Case{900, 1200, true, 2400, 2},
        Case{6000, 100, false, 2000, 1}, Case{1000, 100, false, 500, 1}})
    EXPECT_EQ(FinishGist::VideoOffer(c.total, c.distance, c.completed), std::make_pair(c.coins, c.gems))
        << c.total << " " << c.distance;
}

// Seven kills pay 4 coins each, 28 in all. The second Finish must change nothing: paying again
// would give 56.
TEST_F(DialogsTest, EndlessFinishPaysPerKillOnceAndKeepsTheRecord) {
  game::Global::SetRunType(game::ERunType::Endless);
  game::Prefs::Statistic->EndlessRecordKills = 5;
  game::TransactionManager::SetCoins(0);
  auto* finish = root->Gist<game::FinishGist>();
  ASSERT_NE(finish, nullptr);
  finish->Finish(7, 300);
  finish->Finish(7, 300);  // once per run
  EXPECT_EQ(finish->ZombieReward.Get(), 28);
  EXPECT_EQ(finish->TotalReward.Get(), 28);
  EXPECT_EQ(game::TransactionManager::GetCoins(), 28);
  EXPECT_TRUE(finish->NewRecord.Get());
  // The screen shows the record that was beaten, while the saved one has already moved on to 7.
  EXPECT_EQ(finish->RecordKills.Get(), 5);
  EXPECT_EQ(game::Prefs::Statistic->EndlessRecordKills, 7);
  EXPECT_TRUE(finish->RetryAvailable.Get());
  EXPECT_EQ(game::Global::ToScreen, game::EToScreen::EndlessScreen);
  // The run type is static, so it is put back for the tests that follow.
  game::Global::SetRunType(game::ERunType::Repeat);
}

TEST_F(DialogsTest, RetryWithoutEnergyOpensTheEnergyDialog) {
  game::EnergySettingsBook s;
  s.DisableToMission = 0;
  auto& logic = core::BaseA::RegisterLogic(std::make_unique<game::EnergyLogic>(s));
  engine::Calendar::UseManual(*engine::meta::LocalDateTime::ParseIso("2026-12-24T10:00:00+00:00"));
  logic.UpdateModel();
  // Emptied after the update, because the first update of a fresh record fills the energy up. The
  // clock stands still, so nothing refills before the retry.
  game::Prefs::Energy->CurrentEnergy = 0;
  game::Prefs::Mission->LastMissionIndexDone = 8;
  auto* finish = root->Gist<game::FinishGist>();
  finish->RetryButton();
  auto* dialog = core::BaseGist::GetInstancedGist("EnergyDialogGist");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsActivated());
}

}  // namespace
