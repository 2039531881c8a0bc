/*
 * Enters the menu's screens and components into the engine's registries, each under a string name.
 * Other menu code finds the screens by these same strings.
 */
#include "game/menus/MenuRegistration.h"

#include "core/gist/BaseGist.h"
#include "engine/scene/DescribedFields.h"
#include "game/menus/BottomPanelGist.h"
#include "game/menus/ComicsPageSubgist.h"
#include "game/menus/ComicsViewerGist.h"
#include "game/menus/FirstLaunchSceneGist.h"
#include "game/menus/MenuBackground3D.h"
#include "game/menus/MenuBackgroundSwitcher.h"
#include "game/menus/MenuSceneGist.h"
#include "game/menus/PrivacyPolicyGist.h"
#include "game/menus/RatioFitter.h"
#include "game/menus/TopPanelGist.h"
#include "game/menus/WelcomeScreenGist.h"

namespace game {

// The names have to match the strings used elsewhere exactly: MenuSceneGist compares a screen's
// type with "WelcomeScreenGist" to pick the background and looks for "ComicsViewerGist" first in
// its back-key rules.
void RegisterMenuComponents() {
  core::RegisterGist<MenuSceneGist>("MenuSceneGist");
  core::RegisterGist<FirstLaunchSceneGist>("FirstLaunchSceneGist");
  core::RegisterGist<PrivacyPolicyGist>("PrivacyPolicyGist");
  core::RegisterGist<WelcomeScreenGist>("WelcomeScreenGist");
  core::RegisterGist<TopPanelGist>("TopPanelGist");
  core::RegisterGist<BottomPanelGist>("BottomPanelGist");
  core::RegisterGist<ComicsViewerGist>("ComicsViewerGist");
  core::RegisterGist<ComicsPageSubgist>("ComicsPageSubgist");
  engine::RegisterDescribedComponent<MenuBackgroundSwitcher>("MenuBackgroundSwitcher");
  engine::RegisterDescribedComponent<RatioFitter>("RatioFitter");
  RegisterMenuBackground3D();
}

}  // namespace game
