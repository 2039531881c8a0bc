#pragma once
// The briefing of a story mission (an addon of the map): who tells it, the briefing text, the main,
// perfect-run and side tasks with their stars and rewards, the energy a start costs, and the start
// button. Opening it hides the menu's panels; closing it shows them again.
#include <functional>

#include "core/gist/BaseGist.h"
#include "core/jet/BoolJet.h"
#include "core/jet/IntJet.h"
#include "core/jet/StringJet.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Routine.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

class MissionStarsSubgist;
struct MissionParamsHolder;

class MissionBriefDialogGist final : public core::AddonGist {
 public:
  core::StringJet _missionName, _brief, _insteadPerson, _place;
  core::IntJet _person;
  core::BoolJet _skipAvailable;
  // The potential rewards of the three tasks (coins).
  core::IntJet MissionReward, PerfectReward, SideReward;
  core::StringJet _missionDesc, _perfectDesc, _sideDesc;
  core::BoolJet HasSideTask;
  core::IntJet EnergyCost;  // units a start takes (0 while starts are free)
  // Runs when the start button is pressed (the map sets it).
  std::function<void()> OnNextClicked;
  engine::ChildRef<MissionStarsSubgist> _starsSubgist;
  engine::ChildRef<engine::CanvasGroup> _canvasGroup;
  // The dialog's panel, scaled down to fit a narrow or short view.
  engine::ChildRef<engine::RectTransform> _panel;
  float _fadeSeconds = 1.0f;

  void ShowMissionInfo(int index, const MissionParamsHolder& mission, bool isCurrent, bool withEffect);
  void HandleStartMission();
  void HandleClose();
  // Shows the mission's comic pages first when it has some; false when there are none to show.
  bool TryShowComics();
  int Index() const { return _index; }
  // Scales the panel to fit the view, with a margin.
  void FitPanel();
  void Update() override;

  static void Describe(engine::meta::Members<MissionBriefDialogGist>& m);

 protected:
  void HandleAwake() override;
  void HandleActivate() override;
  void HandleDeactivate() override;

 private:
  engine::Routine FadeIn();
  void SetPanels(bool visible);
  const MissionParamsHolder* _mission = nullptr;
  int _index = 0;
  engine::RoutineId _fade = 0;
};

}  // namespace game
