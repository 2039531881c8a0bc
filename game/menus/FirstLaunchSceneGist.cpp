/*
 * Applies the sound settings when the scene starts, then activates the screen, which opens the
 * privacy notice as an addon.
 */
#include "game/menus/FirstLaunchSceneGist.h"

#include "game/menus/PrivacyPolicyGist.h"
#include "game/sound/SoundSettings.h"

namespace game {

void FirstLaunchSceneGist::HandleStart() {
  SoundSettings::ApplyFromSettings();
  Activate();
}

void FirstLaunchSceneGist::HandleActivate() { ActivateAddon<PrivacyPolicyGist>(); }

}  // namespace game
