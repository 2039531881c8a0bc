#pragma once
// The menu's home screen: play (the mission map), the armory, the bestiary, the shop, the daily
// missions and the settings. Screens that come with later versions answer with the "coming" box;
// without the mission map, play starts the current story mission at once.
#include "core/gist/BaseGist.h"
#include "core/jet/BoolJet.h"

namespace game {

class WelcomeScreenGist final : public core::StateGist {
 public:
  core::BoolJet BestiariumBlink;

  void HandlerChoiseWeapon();
  void HandlerShowMission();
  void HandlerShowBestiarium();
  void HandlerShowShop();
  void HandlerToDaily();
  void HandleToSettings();
  void HandlerToDev() {}
  // The story mission the player is on: the one after the last won, at most 100.
  static int CurrentMission();

  static void Describe(engine::meta::Members<WelcomeScreenGist>& m) {
    m.Field("BestiariumBlink", &WelcomeScreenGist::BestiariumBlink);
  }

 protected:
  void HandleAwake() override;
  void HandleActivate() override;

 private:
  void SwitchParent(const char* type);
};

}  // namespace game
