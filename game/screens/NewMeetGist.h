#pragma once
// The meeting of a new enemy kind (an overlay of the run scope, shown with the scene's screen root):
// the first time a story mission spawns a kind the player has not met, the game slows down, the
// display gives way to the kind's bestiary card, and the continue button goes back to the run.
// Kinds are introduced one at a time in order of arrival. A kind already waiting or already met is
// ignored; the met record gains a kind when its card is shown, once. When the display is not the
// screen shown at a kind's turn (the pause or the finish screen), the kind is dropped without being
// recorded, so a later run introduces it.
#include <deque>
#include <vector>

#include "core/bus/BusEventManager.h"
#include "core/gist/BaseGist.h"
#include "core/jet/BoolJet.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/data/EFieldObject.h"

namespace game {

class BestiariumItemContext;

class NewMeetGist final : public core::AddonGist {
 public:
  // Whether the card's panel is shown.
  core::BoolJet IsShow;
  // Real seconds a card stays in a run the bot or the autopilot plays, before the run goes on.
  float autoContinueSeconds = 2.0f;

  // The kinds never introduced (the plain zombie, the fat one, barrels and boxes).
  static const std::vector<EFieldObject>& IgnoreObjects();
  // A kind spawned for the first time (the spawner's new-meet event): queued and introduced in its
  // turn in a story mission; ignored when it is never introduced, already waiting or already met.
  void OnNewMeet(EFieldObject kind);
  // The continue button: full speed, the display back, the card hidden.
  void HandlerToGame();
  const std::deque<EFieldObject>& Queue() const { return _objects; }
  BestiariumItemContext* Card() const;

  static void Describe(engine::meta::Members<NewMeetGist>& m) {
    m.Field("IsShow", &NewMeetGist::IsShow);
    m.Field("autoContinueSeconds", &NewMeetGist::autoContinueSeconds);
  }

 protected:
  void HandleAwake() override;

 private:
  engine::Routine Present(EFieldObject kind);
  std::deque<EFieldObject> _objects;
  core::BusSubscription _meet;
  engine::Handle<BestiariumItemContext> _bestiariumItem;
};

}  // namespace game
