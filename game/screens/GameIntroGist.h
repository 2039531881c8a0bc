#pragma once
// The run's introduction (the run scope's first state): the loadout (two weapons with their upgrade
// stars, the two equipment slots, the explosive taken) and a tip. The start button, or the delay
// when one is set, starts the run: the display replaces the intro, which removes itself.
#include "core/gist/BaseGist.h"
#include "core/jet/IntJet.h"
#include "core/jet/StringJet.h"
#include "engine/scene/Routine.h"

namespace game {

class GameIntroGist final : public core::StateGist {
 public:
  float startDelay = 0;  // real seconds before the run starts on its own; 0: only the start button
  core::StringJet Tip;
  core::StringJet Slot1, Slot2;
  core::StringJet Explo;
  // The language keys of the items' names, from their books (empty for an empty slot).
  core::StringJet Slot1Name, Slot2Name, ExploName;
  core::IntJet ExploAmount;
  core::StringJet Weapon1, Weapon2;
  core::IntJet Weapon1Stars, Weapon2Stars;
  core::IntJet Weapon1MaxStars{5}, Weapon2MaxStars{5};

  // Starts the run and removes the intro (once).
  void ToGame();
  // Fills the loadout and the tip from the records and the current mission.
  void FillLoadout();

  static void Describe(engine::meta::Members<GameIntroGist>& m) {
    m.Field("startDelay", &GameIntroGist::startDelay);
    m.Field("Tip", &GameIntroGist::Tip);
    m.Field("Slot1", &GameIntroGist::Slot1);
    m.Field("Slot2", &GameIntroGist::Slot2);
    m.Field("Explo", &GameIntroGist::Explo);
    m.Field("ExploAmount", &GameIntroGist::ExploAmount);
    m.Field("Slot1Name", &GameIntroGist::Slot1Name);
    m.Field("Slot2Name", &GameIntroGist::Slot2Name);
    m.Field("ExploName", &GameIntroGist::ExploName);
    m.Field("Weapon1", &GameIntroGist::Weapon1);
    m.Field("Weapon2", &GameIntroGist::Weapon2);
    m.Field("Weapon1Stars", &GameIntroGist::Weapon1Stars);
    m.Field("Weapon2Stars", &GameIntroGist::Weapon2Stars);
    m.Field("Weapon1MaxStars", &GameIntroGist::Weapon1MaxStars);
    m.Field("Weapon2MaxStars", &GameIntroGist::Weapon2MaxStars);
  }

 protected:
  void HandleAwake() override;
  void HandleFirstTimeActivate() override;

 private:
  engine::Routine AutoStart();
  bool _done = false;
};

}  // namespace game
