/*
 * Queues newly met enemy kinds and presents a card for each in turn. An accepted event puts the
 * kind in _objects and starts its own Present routine, which waits until that kind is at the
 * front. Present then slows the game, hides the run display and fills the card; HandlerToGame
 * reverses this, called by the button or, in automatic play, by Present itself.
 */
#include "game/screens/NewMeetGist.h"

#include <algorithm>

#include "core/timing/TimeScaleManager.h"
#include "engine/scene/GameObject.h"
#include "game/app/Global.h"
#include "game/data/ObjectsMeetPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/events/EventNewMeet.h"
#include "game/player/Autopilot.h"
#include "game/player/Bot.h"
#include "game/screens/BestiariumItemContext.h"
#include "game/screens/RunGist.h"

namespace game {

const std::vector<EFieldObject>& NewMeetGist::IgnoreObjects() {
  static const std::vector<EFieldObject> ignore = {
      EFieldObject::Ammo,       EFieldObject::Barrel, EFieldObject::Man,    EFieldObject::Fat,
      EFieldObject::BoxMinigun, EFieldObject::BoxFN,  EFieldObject::BoxAKA, EFieldObject::BoxSpas};
  return ignore;
}

void NewMeetGist::HandleAwake() {
  OnButton("ButtonContinue", [this] { HandlerToGame(); });
  BestiariumItemContext* card = nullptr;
  if (engine::GameObject* root = UIRoot()) card = root->GetComponentInChildren<BestiariumItemContext>(true);
  // Without a card under the UI root, a component added to this object stands in, so Card() still
  // has something to initialise.
  if (!card) card = gameObject().AddComponent<BestiariumItemContext>();
  _bestiariumItem = engine::Handle<BestiariumItemContext>(card);
  IsShow.Set(false);
  _meet = core::SubscribeScoped<EventNewMeet>(this, [this](const EventNewMeet& e) { OnNewMeet(e.Meet()); });
}

BestiariumItemContext* NewMeetGist::Card() const { return _bestiariumItem.Get(); }

void NewMeetGist::OnNewMeet(EFieldObject kind) {
  if (!Global::IsStoryMission()) return;
  const auto& ignore = IgnoreObjects();
  if (std::find(ignore.begin(), ignore.end(), kind) != ignore.end()) return;
  // A waiting kind is not in the saved record yet, so the queue is checked too. A duplicate would
  // also let two Present routines take the same turn, since they recognise it by kind alone.
  if (std::find(_objects.begin(), _objects.end(), kind) != _objects.end()) return;
  if (Prefs::ObjectsMeet && Prefs::ObjectsMeet->Has(kind)) return;
  _objects.push_back(kind);
  StartRoutine(Present(kind));
}

engine::Routine NewMeetGist::Present(EFieldObject kind) {
  while (_objects.empty() || _objects.front() != kind) co_await engine::WaitFrame{};
  // The kind stays at the front during this wait, which keeps the later ones back.
  co_await engine::WaitSeconds{1.0f};
  BaseGist* parent = Parent();
  RunGist* run = parent ? dynamic_cast<RunGist*>(parent->ActiveSubState()) : nullptr;
  if (!run || !run->IsActivated()) {
    // The display is not shown (paused, finished): this kind waits for a later run.
    _objects.pop_front();
    co_return;
  }
  while (core::TimeScaleManager::GameScale() < 0.5f) co_await engine::WaitFrame{};
  // The loop above holds the card back while the game runs below half speed, as after
  // RunGist::MissionCompletedAction, which sets 0.05.
  core::TimeScaleManager::SetGameScale(0.05f);
  run->Deactivate();
  IsShow.Set(true);
  if (auto* card = Card()) card->Init(kind);
  if (Prefs::ObjectsMeet && Prefs::ObjectsMeet->Add(kind)) Prefs::Save(*Prefs::ObjectsMeet);
  // Removing the front releases the next kind's routine.
  _objects.pop_front();
  if (Bot::Enabled || Autopilot::Enabled) {
    // Nobody presses continue in a played-by-itself run: the card stays for a moment, then the run goes on.
    co_await engine::WaitRealSeconds{autoContinueSeconds};
    // The continue button may have been pressed during the wait; the card is then already hidden
    // and the run must not be resumed twice.
    if (IsShow.Get()) HandlerToGame();
  }
}

void NewMeetGist::HandlerToGame() {
  core::TimeScaleManager::SetGameScale(1.0f);
  if (BaseGist* parent = Parent()) {
    // The display is still the parent's state, only hidden: show it again.
    auto* run = dynamic_cast<RunGist*>(parent->ActiveSubState());
    if (run && !run->IsActivated())
      run->Activate();
    else
      parent->SwitchSubState<RunGist>();
  }
  IsShow.Set(false);
}

}  // namespace game
