/*
 * Builds the table of screens for the three scopes Menu, Run and FirstLaunch, nesting each screen
 * under its parent as a State or an Addon. Other code depends on these places: a gist that asks
 * its parent for another sub-state needs that gist listed as a sibling here. The names are plain
 * strings, so a misspelt one still compiles; apart from the three scene roots, each also has an
 * entry in GistTemplateMap.
 */
#include "game/screens/DreadlaneGistTree.h"

namespace game {

const std::map<std::string, core::GistBranch>& DreadlaneGistTree::Tree() {
  using core::Addon;
  using core::State;
  // The lambda runs on the first call only; later calls return the same map, so the reference
  // stays valid. emplace ignores a key that is already present, so a second entry for a scope
  // would have no effect.
  static const std::map<std::string, core::GistBranch> tree = [] {
    std::map<std::string, core::GistBranch> t;
    t.emplace("Menu",
              State("MenuSceneGist", {
                                         State("WelcomeScreenGist"),
                                         State("MissionMapGist", {Addon("MissionBriefDialogGist")}),
                                         State("BestiariumGist"),
                                         State("LoadingWeaponGist"),
                                         State("DailyMissionGist"),
                                         State("SettingsGist"),
                                         State("DevGist"),
                                         State("CreditsGist"),
                                         State("AmmunitionSelectGist",
                                               {State("WeaponSelectGist"), State("EquipSelectGist"),
                                                State("ExploSelectGist"), Addon("AmmunitionDialogGist")}),
                                         State("ShopGist", {State("FreeScreenGist")}),
                                         State("StrobberGist"),
                                         Addon("TopPanelGist"),
                                         Addon("BottomPanelGist"),
                                         Addon("MsgGist"),
                                         Addon("EnergyDialogGist"),
                                         Addon("MenuTutorialGist"),
                                         Addon("CloudDialogGist"),
                                         Addon("ComicsViewerGist"),
                                         State("EndlessScreenGist"),
                                     }));
    // GameIntroGist switches its parent to RunGist, and FinishGist switches its parent to
    // StrobberGist, so these must remain states side by side. FinishGist also opens
    // EnergyDialogGist and looks up DevGameGist by name.
    t.emplace("Run", State("RunSceneGist", {
                                               State("GameIntroGist"),
                                               State("RunGist"),
                                               State("FinishGist"),
                                               State("PauseGist"),
                                               Addon("NewMeetGist"),
                                               Addon("GameTutorialGist"),
                                               Addon("DevGameGist"),
                                               Addon("EnergyDialogGist"),
                                               Addon("MsgGist"),
                                               State("StrobberGist"),
                                           }));
    // Entries belong to one scope, so StrobberGist and ComicsViewerGist are listed again here.
    t.emplace("FirstLaunch", State("FirstLaunchSceneGist", {
                                                               Addon("PrivacyPolicyGist"),
                                                               Addon("ComicsViewerGist"),
                                                               State("StrobberGist"),
                                                           }));
    return t;
  }();
  return tree;
}

}  // namespace game
