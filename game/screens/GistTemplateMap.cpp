/*
 * Gives the template path for each gist name, in one fixed table. The names are the same strings
 * that DreadlaneGistTree uses, so a screen added there needs a matching entry here, apart from the
 * scene roots, which have none.
 */
#include "game/screens/GistTemplateMap.h"

namespace game {

const std::map<std::string, std::string>& GistTemplateMap::Map() {
  // Built on the first call and kept for the life of the program, so callers may hold the
  // reference. Each path ends in the gist's own name, but the folder cannot be worked out from the
  // scope: StrobberGist lies under MenuScene though all three scopes use it, and PrivacyPolicyGist
  // lies under RunScene though it belongs to FirstLaunch. A name listed twice would compile, and
  // only one of its paths would be kept.
  static const std::map<std::string, std::string> map = {
      {"BestiariumGist", "Gists/Common/BestiariumGist"},
      {"BottomPanelGist", "Gists/Common/BottomPanelGist"},
      {"ChangeControlGist", "Gists/Common/ChangeControlGist"},
      {"ComicsViewerGist", "Gists/Common/ComicsViewerGist"},
      {"CreditsGist", "Gists/Common/CreditsGist"},
      {"EnergyDialogGist", "Gists/Common/Energy/EnergyDialogGist"},
      {"MsgGist", "Gists/Common/MsgGist"},
      {"SettingsGist", "Gists/Common/SettingsGist"},
      {"TopPanelGist", "Gists/Common/TopPanelGist"},
      {"CloudDialogGist", "Gists/MenuScene/CloudDialogGist"},
      {"DailyMissionGist", "Gists/MenuScene/DailyMissionGist"},
      {"DevGist", "Gists/MenuScene/DevGist"},
      {"EndlessScreenGist", "Gists/MenuScene/EndlessScreenGist"},
      {"AmmunitionDialogGist", "Gists/MenuScene/Equip/AmmunitionDialogGist"},
      {"AmmunitionSelectGist", "Gists/MenuScene/Equip/AmmunitionSelectGist"},
      {"EquipSelectGist", "Gists/MenuScene/Equip/EquipSelectGist"},
      {"ExploSelectGist", "Gists/MenuScene/Equip/ExploSelectGist"},
      {"WeaponSelectGist", "Gists/MenuScene/Equip/WeaponSelectGist"},
      {"LoadingWeaponGist", "Gists/MenuScene/LoadingWeaponGist"},
      {"MissionBriefDialogGist", "Gists/MenuScene/MissionBriefDialogGist"},
      {"MissionMapGist", "Gists/MenuScene/MissionMapGist"},
      {"StrobberGist", "Gists/MenuScene/StrobberGist"},
      {"WelcomeScreenGist", "Gists/MenuScene/WelcomeScreenGist"},
      {"DevGameGist", "Gists/RunScene/DevGameGist"},
      {"FinishGist", "Gists/RunScene/FinishGist"},
      {"GameIntroGist", "Gists/RunScene/GameIntroGist"},
      {"NewMeetGist", "Gists/RunScene/NewMeetGist"},
      {"PauseGist", "Gists/RunScene/PauseGist"},
      {"PrivacyPolicyGist", "Gists/RunScene/PrivacyPolicyGist"},
      {"RunGist", "Gists/RunScene/RunGist"},
      {"FreeScreenGist", "Gists/Shop/FreeScreenGist"},
      {"ShopGist", "Gists/Shop/ShopGist"},
      {"GameTutorialGist", "Gists/Tutorial/GameTutorialGist"},
      {"MenuTutorialGist", "Gists/Tutorial/MenuTutorialGist"},
  };
  return map;
}

}  // namespace game
