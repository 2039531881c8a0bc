#pragma once
// The three stars of a mission (main task, perfect run, side task) on a card, in the briefing and on
// the finish screen. A star is hidden (Empty), shown (Old) or shown with its appear animation (New);
// a widget that is not shown yet pops its new stars when it appears.
#include <vector>

#include "core/gist/BaseGist.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Routine.h"
#include "game/missions/MissionsHelper.h"

namespace game {

class MissionStarsSubgist final : public core::BaseSubgist {
 public:
  // Each container's child "Star" is the star image; the container itself may show an empty socket.
  engine::ChildRef<engine::Transform> _mainStarContainer;
  engine::ChildRef<engine::Transform> _perfectRunStarContainer;
  engine::ChildRef<engine::Transform> _sideMissionStarContainer;
  float _appearSeconds = 0.45f;  // real seconds of a new star's pop

  void Init(EMissionState main, EMissionState perfect, EMissionState side);
  // Whether the star image of container 0 (main), 1 (perfect) or 2 (side) is shown.
  bool IsStarShown(int which) const;
  // Whether a new star still waits to pop (the widget was hidden when it was set).
  bool PopPending() const { return !_pending.empty(); }
  void OnEnable() override;

  static void Describe(engine::meta::Members<MissionStarsSubgist>& m) {
    m.Field("_mainStarContainer", &MissionStarsSubgist::_mainStarContainer);
    m.Field("_perfectRunStarContainer", &MissionStarsSubgist::_perfectRunStarContainer);
    m.Field("_sideMissionStarContainer", &MissionStarsSubgist::_sideMissionStarContainer);
    m.Field("_appearSeconds", &MissionStarsSubgist::_appearSeconds);
  }

 private:
  engine::GameObject* StarOf(int which) const;
  engine::Routine Appear(engine::Handle<engine::GameObject> star);
  std::vector<engine::Handle<engine::GameObject>> _pending;
};

}  // namespace game
