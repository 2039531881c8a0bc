/*
 * Builds and tears down the headless menu world for the menu tests. SetUp registers component
 * types, then a template for each screen, and installs a new screen tree; StartMenu builds the
 * scene on that tree and runs its first frame, so it needs SetUp to have run. The tree, the
 * localisation function and the arrival screen are process-wide, which is why TearDown puts them
 * back before the next test.
 */
#include "tests/game/menus/MenuSupport.h"

#include "core/bnd/BndComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiComponents.h"
#include "game/menus/MenuBackgroundSwitcher.h"
#include "game/menus/MenuRegistration.h"
#include "game/screens/EnergyDialogGist.h"
#include "game/screens/MsgGist.h"

namespace menutest {

void RegisterMenuForTests() {
  // SetUp comes here for each test, but the registries outlive a test, so the flag lets only the
  // first call in the process do the work.
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterUiComponents();
  core::RegisterBindingComponents();
  game::RegisterMenuComponents();
  core::RegisterGist<game::MsgGist>("MsgGist");
  core::RegisterGist<game::EnergyDialogGist>("EnergyDialogGist");
  core::RegisterGist<MissionMapGist>("MissionMapGist");
  core::RegisterGist<MissionBriefDialogGist>("MissionBriefDialogGist");
  core::RegisterGist<DailyMissionGist>("DailyMissionGist");
  core::RegisterGist<LoadingWeaponGist>("LoadingWeaponGist");
  core::RegisterGist<AmmunitionSelectGist>("AmmunitionSelectGist");
  core::RegisterGist<AmmunitionDialogGist>("AmmunitionDialogGist");
  core::RegisterGist<CloudDialogGist>("CloudDialogGist");
  core::RegisterGist<MenuTutorialGist>("MenuTutorialGist");
  core::RegisterGist<CreditsGist>("CreditsGist");
  core::RegisterGist<SettingsGist>("SettingsGist");
  // A light 3D background: the real one builds a whole street.
  engine::Templates::RegisterTemplate(game::MenuBackgroundSwitcher::kTemplate3D,
                                      nlohmann::json{{"name", "MenuBackground3D"}});
}

void RegisterMinimalTemplates(const std::vector<std::string>& without) {
  for (const auto& [type, path] : game::GistTemplateMap::Map()) {
    bool skip = false;
    for (const auto& w : without) skip |= w == type;
    if (skip) continue;
    nlohmann::json root = {{"name", "Root"}};
    // This screen needs one child more than the rest: the "_pagesRoot" path set below has to lead
    // to it, so the two names must change together.
    if (type == "ComicsViewerGist") root["children"] = {{{"name", "Pages"}}};
    // The extra braces make JSON arrays: "components" holds one object and "children" holds root,
    // which is why index 0 reaches the gist's own entry.
    nlohmann::json t = {{"name", type}, {"components", {{{"type", type}}}}, {"children", {root}}};
    if (type == "ComicsViewerGist") t["components"][0]["_pagesRoot"] = "Root/Pages";
    engine::Templates::RegisterTemplate(path, t);
  }
}

void MenuFixture::SetUp() {
  PrefsFixture::SetUp();
  game::TransactionManager::ReInit();
  // Kept before the identity function replaces it, as TearDown has no other way to get it back.
  savedLang = core::LangConverter::LocalizeFunc();
  core::LangConverter::LocalizeFunc() = [](const std::string& key) { return key; };
  RegisterMenuForTests();
  RegisterMinimalTemplates();
  core::GistTree::SetCurrent(
      std::make_shared<core::GistTree>(game::GistTemplateMap::Map(), game::DreadlaneGistTree::Tree()));
  game::Global::ToScreen = game::EToScreen::Menu;
}

void MenuFixture::StartMenu(game::EToScreen to, double frameTime) {
  game::Global::ToScreen = to;
  world = std::make_unique<enginetest::HeadlessWorld>(
      [this](engine::Scene& scene) {
        auto* holder = engine::GameObject::Create("Menu", &scene);
        // The holder is switched off before anything is added under it, so the menu root cannot
        // start until the "Menu" scope is selected below.
        holder->SetActive(false);
        auto* bg = engine::GameObject::Create("Background", &scene);
        bg->transform().SetParent(&holder->transform(), false);
        auto* flat = engine::GameObject::Create("Flat", &scene);
        flat->transform().SetParent(&bg->transform(), false);
        bg->AddComponent<game::MenuBackgroundSwitcher>()->_bg2D.Set(flat);
        auto* screens = engine::GameObject::Create("Screens", &scene);
        screens->transform().SetParent(&holder->transform(), false);
        menu = engine::Handle<game::MenuSceneGist>(screens->AddComponent<game::MenuSceneGist>());
      },
      frameTime);
  core::GistTree::Current()->SetGameState("Menu");
  for (auto* go : engine::SceneManager::ActiveScene()->RootObjects()) go->SetActive(true);
  world->Frames(1);
}

void MenuFixture::TearDown() {
  // The world goes first, so its scene objects are destroyed while the tree they were running on
  // is still current.
  world.reset();
  core::GistTree::SetCurrent(nullptr);
  engine::Calendar::Reset();
  engine::RenderSettings::fog = false;
  game::TransactionManager::ShopOffer = nullptr;
  game::Global::ToScreen = game::EToScreen::Menu;
  core::LangConverter::LocalizeFunc() = savedLang;
  PrefsFixture::TearDown();
}

std::string MenuFixture::ActiveState() const {
  // An empty handle and a menu with no open screen both give "", so a test comparing names fails
  // instead of crashing.
  core::StateGist* s = menu.Get() ? menu.Get()->ActiveSubState() : nullptr;
  return s ? s->GistType() : "";
}

}  // namespace menutest
