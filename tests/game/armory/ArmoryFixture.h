/*
 * Puts the armory's screens on a 1280 by 720 canvas with no window, so that tests can drive them
 * as a player would and read back what they show and save. RegisterOnce makes the component and
 * screen types known once per process, while SetUp builds a new tree, world and set of records for
 * a test and TearDown takes them apart again. Control then starts at the menu root: OpenArmory
 * switches it to LoadingWeaponGist and runs the frames in which that gives way to the armory. The
 * tests reach screens through Gist and change progress and money through the static setters.
 */
#pragma once
// The armory on a headless canvas: the real armory templates under a small menu tree (stand-ins for
// the map and the welcome screen), the message box, saved records in a fresh data folder and the
// design books from the assets. Texts are their language keys.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "core/bnd/BndComponents.h"
#include "core/gist/GistTree.h"
#include "core/lang/LangConverter.h"
#include "core/listview/ListViews.h"
#include "core/ui/UISensor.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/base/Paths.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiFactory.h"
#include "game/armory/AmmunitionDialogGist.h"
#include "game/armory/AmmunitionSelectGist.h"
#include "game/armory/ArmoryScreens.h"
#include "game/armory/EquipSelectGist.h"
#include "game/armory/ExploSelectGist.h"
#include "game/armory/LoadingWeaponGist.h"
#include "game/armory/WeaponSelectGist.h"
#include "game/books/Books.h"
#include "game/data/Prefs.h"
#include "game/lang/LangKeys.h"
#include "game/menus/BottomPanelGist.h"
#include "game/menus/TopPanelGist.h"
#include "game/missions/TransactionManager.h"
#include "game/player/PlayerComponents.h"
#include "game/screens/EnergyDialogGist.h"
#include "game/screens/GistTemplateMap.h"
#include "game/screens/MoneyHolderSubgist.h"
#include "game/screens/MsgGist.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/data/PrefsFixture.h"

namespace armorytest {

// Stand-ins for the menu's root and the screens the armory leads to.
class MenuRoot final : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<MenuRoot>&) {}
};
class MissionMapGist final : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<MissionMapGist>&) {}
};
class WelcomeScreenGist final : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<WelcomeScreenGist>&) {}
};

inline void RegisterOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterUiComponents();
  engine::RegisterRenderComponents();
  engine::RegisterAudioComponents();
  engine::RegisterAnimationComponents();
  core::RegisterBindingComponents();
  core::RegisterListViewComponents();
  core::UISensor::Register();
  game::RegisterWeaponComponents();
  game::RegisterArmoryScreens();
  core::RegisterGist<game::MsgGist>("MsgGist");
  core::RegisterGist<game::EnergyDialogGist>("EnergyDialogGist");
  core::RegisterGist<game::MoneyHolderSubgist>("MoneyHolderSubgist");
  core::RegisterGist<game::TopPanelGist>("TopPanelGist");
  core::RegisterGist<game::BottomPanelGist>("BottomPanelGist");
  core::RegisterGist<MenuRoot>("MenuRoot");
  core::RegisterGist<MissionMapGist>("MissionMapGist");
  core::RegisterGist<WelcomeScreenGist>("WelcomeScreenGist");
  for (const char* t : {"MissionMapGist", "WelcomeScreenGist"})
    engine::Templates::RegisterTemplate(
        std::string("Test/Armory/") + t,
        nlohmann::json{{"name", t}, {"components", {{{"type", t}}}}, {"children", {{{"name", "Root"}}}}});
}

struct ArmoryFixture : game::PrefsFixture {
  std::unique_ptr<enginetest::HeadlessWorld> world;
  MenuRoot* root = nullptr;
  core::LangConverter::Func savedLang;
  // Counts how often the game offered the shop, which is how the tests notice a payment refused
  // for lack of money.
  int shopOffers = 0;

  void SetUp() override {
    PrefsFixture::SetUp();
    engine::Paths::SetAssetsDir(DL_SOURCE_ASSETS);
    engine::Screen::SetSize(1280, 720);
    RegisterOnce();
    game::Books::ResetForTests();
    game::Books::Load();
    game::TransactionManager::ReInit();
    game::TransactionManager::ShopOffer = [this] { ++shopOffers; };
    savedLang = core::LangConverter::LocalizeFunc();
    core::LangConverter::LocalizeFunc() = [](const std::string& key) { return key; };

    std::map<std::string, std::string> paths = game::GistTemplateMap::Map();
    paths["MissionMapGist"] = "Test/Armory/MissionMapGist";
    paths["WelcomeScreenGist"] = "Test/Armory/WelcomeScreenGist";
    std::map<std::string, core::GistBranch> scopes;
    // The nesting decides what excludes what: the three item lists are states of the armory, of
    // which one is active, while addons such as the panels and dialogs can be open beside a state.
    scopes.emplace(
        "Menu",
        core::State("MenuRoot",
                    {core::State("WelcomeScreenGist"), core::State("MissionMapGist"),
                     core::State("LoadingWeaponGist"),
                     core::State("AmmunitionSelectGist",
                                 {core::State("WeaponSelectGist"), core::State("EquipSelectGist"),
                                  core::State("ExploSelectGist"), core::Addon("AmmunitionDialogGist")}),
                     core::Addon("TopPanelGist"), core::Addon("BottomPanelGist"), core::Addon("MsgGist"),
                     core::Addon("EnergyDialogGist")}));
    // The tree is made current before the world is built and the game state is set last, when the
    // callback has already created the MenuRoot and filled in root.
    core::GistTree::SetCurrent(std::make_shared<core::GistTree>(paths, scopes));
    world = std::make_unique<enginetest::HeadlessWorld>([this](engine::Scene& scene) {
      engine::Canvas* canvas = engine::Ui::CreateCanvas("Canvas", 0, &scene);
      auto* go = engine::GameObject::Create("MenuRoot", &scene);
      go->transform().SetParent(&canvas->transform(), false);
      engine::RectOf(*go).SetFill();
      root = go->AddComponent<MenuRoot>();
    });
    core::GistTree::Current()->SetGameState("Menu");
  }
  // The world goes first, while the tree its screens belong to is still current. The hook on
  // ShopOffer holds this fixture's address and must not outlive it, and the saved language
  // function is put back for whatever test runs next.
  void TearDown() override {
    world.reset();
    core::GistTree::SetCurrent(nullptr);
    game::TransactionManager::ShopOffer = nullptr;
    core::LangConverter::LocalizeFunc() = savedLang;
    PrefsFixture::TearDown();
  }

  template <class T>
  T* Gist() {
    return root->Gist<T>();
  }
  // Opens the armory the way the menu does (through the cover state) and lets it arrive.
  game::AmmunitionSelectGist* OpenArmory() {
    root->SwitchSubState<game::LoadingWeaponGist>();
    world->Frames(2);
    return Gist<game::AmmunitionSelectGist>();
  }
  static void SetMissionDone(int n) {
    game::Prefs::Mission->LastMissionIndexDone = n;
    game::Prefs::Save(*game::Prefs::Mission);
  }
  // Sets both currencies: with gems left out they drop to 0. A test that wants to change one and
  // keep the other calls TransactionManager itself.
  static void SetCoins(std::int64_t coins, std::int64_t gems = 0) {
    game::TransactionManager::SetCoins(coins);
    game::TransactionManager::SetGems(gems);
  }
};

}  // namespace armorytest
