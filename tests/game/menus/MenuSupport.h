#pragma once
// A headless menu scene for the menu's tests: the real menu scene root on the game's screen tree,
// minimal templates for every screen (stand-ins for the screens other modules own), records in a
// fresh data folder, and identity localisation (texts are their keys).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gist/BaseGist.h"
#include "core/gist/GistTree.h"
#include "core/lang/LangConverter.h"
#include "engine/meta/Calendar.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/app/Global.h"
#include "game/menus/MenuSceneGist.h"
#include "game/menus/MenuScreens.h"
#include "game/missions/TransactionManager.h"
#include "game/screens/DreadlaneGistTree.h"
#include "game/screens/GistTemplateMap.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/data/PrefsFixture.h"

namespace menutest {

// Stand-ins for screens built elsewhere (or in later versions), under the names the tree uses.
class MissionMapGist final : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<MissionMapGist>&) {}
};
class MissionBriefDialogGist final : public core::AddonGist {
 public:
  static void Describe(engine::meta::Members<MissionBriefDialogGist>&) {}
};
class DailyMissionGist final : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<DailyMissionGist>&) {}
};
class LoadingWeaponGist final : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<LoadingWeaponGist>&) {}
};
class AmmunitionSelectGist final : public core::StateGist, public game::ArmoryLink {
 public:
  int backs = 0;
  std::vector<bool> slots;
  void Back() override { ++backs; }
  void OpenWeaponSlot(bool isSecond) override { slots.push_back(isSecond); }
  static void Describe(engine::meta::Members<AmmunitionSelectGist>&) {}
};
class AmmunitionDialogGist final : public core::AddonGist {
 public:
  static void Describe(engine::meta::Members<AmmunitionDialogGist>&) {}
};
class CloudDialogGist final : public core::AddonGist {
 public:
  static void Describe(engine::meta::Members<CloudDialogGist>&) {}
};
class MenuTutorialGist final : public core::AddonGist {
 public:
  static void Describe(engine::meta::Members<MenuTutorialGist>&) {}
};
class CreditsGist final : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<CreditsGist>&) {}
};
class SettingsGist final : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<SettingsGist>&) {}
};

// Registers the menu's components, the stand-ins and a minimal template (gist + "Root") at every
// path of the game's template map; `without` leaves those types unbuilt (no template).
void RegisterMenuForTests();
void RegisterMinimalTemplates(const std::vector<std::string>& without = {});

struct MenuFixture : game::PrefsFixture {
  std::unique_ptr<enginetest::HeadlessWorld> world;
  engine::Handle<game::MenuSceneGist> menu;
  core::LangConverter::Func savedLang;

  // Builds the scene (hidden), selects the "Menu" scope, then starts it: the root's start opens the
  // arrival screen for `to`.
  void StartMenu(game::EToScreen to = game::EToScreen::Menu, double frameTime = 1.0 / 60.0);
  void SetUp() override;
  void TearDown() override;
  game::MenuSceneGist& Menu() { return *menu.Get(); }
  std::string ActiveState() const;
};

}  // namespace menutest
