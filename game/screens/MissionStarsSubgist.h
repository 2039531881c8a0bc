#pragma once
// The three stars of a story mission (main task, perfect run, side task): a star won for the first
// time appears with a pop, one won before is simply shown, one not won stays hidden (its empty
// socket shows). The star images are the children "MainStar", "PerfectStar" and "SideStar".
#include <array>

#include "core/gist/BaseGist.h"
#include "engine/scene/Handle.h"
#include "game/missions/MissionsHelper.h"

namespace engine {
class GameObject;
}

namespace game {

class MissionStarsSubgist final : public core::BaseSubgist {
 public:
  static constexpr const char* kStarNames[3] = {"MainStar", "PerfectStar", "SideStar"};

  void Init(EMissionState main, EMissionState perfect, EMissionState side);
  // Whether star i (0 main, 1 perfect, 2 side) is shown, and whether its appear animation runs.
  bool StarShown(int i) const;
  bool StarAppearing(int i) const { return _appearing[i]; }

  // Runs the pops (in real time, from the first frame the widget is shown).
  void Update() override;

  static void Describe(engine::meta::Members<MissionStarsSubgist>&) {}

 protected:
  void HandleAwake() override;

 private:
  std::array<engine::Handle<engine::GameObject>, 3> _stars;
  std::array<bool, 3> _appearing{};
  double _popStart = -1;
};

}  // namespace game
