#pragma once
// The mission map (a state of the menu): the story missions as cards along a sideways-scrolling
// night city, the road between them, the fog beyond the current mission, and the header with the
// player's tier, stars and missions done. A card opens its mission's briefing; the briefing's start
// leads to the run. The scroll position is kept in the user flags between visits.
#include <vector>

#include <glm/vec2.hpp>

#include "core/gist/BaseGist.h"
#include "core/jet/BoolJet.h"
#include "core/jet/StringJet.h"
#include "engine/base/Color.h"
#include "engine/meta/ColorMeta.h"
#include "engine/scene/ChildRef.h"

namespace engine {
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class MissionCardContext;
class MissionsButtonsSpawner;
class MissionBriefDialogGist;

class MissionMapGist final : public core::StateGist {
 public:
  engine::ChildRef<engine::RectTransform> _viewport;
  engine::ChildRef<engine::RectTransform> _content;
  engine::ChildRef<MissionsButtonsSpawner> _missionsParent;
  engine::ChildRef<engine::RectTransform> _warFog;
  engine::ChildRef<engine::Image> ProgressCircle;
  engine::ChildRef<engine::Text> ColoredText;
  std::vector<engine::Color> _colors;  // one per tier

  // Set by --screen briefing: the next time the map shows, it opens the current mission's briefing.
  static inline bool OpenCurrentBriefing = false;

  core::BoolJet BestiariumBlink;
  core::StringJet StarsScore, MissionsDone, Tier;

  void ShowStartDialog(MissionCardContext* missionContext, bool withEffect);
  void HandleMissionDialogClicked();
  void HandleToMenu();
  void HandleToWeaponContext();
  void ToBestiariumContext();
  void HandlerToDaily();
  void HandlerToEndlessRun();
  void SetPosition(glm::vec2 position);
  glm::vec2 GetPosition() const;
  void SaveMapPosition();
  void MoveWarFog();
  // Fills the header from the mission record.
  void UpdateHeader();

  // The anchored position of spot `i` (0-based, kept within the spots).
  glm::vec2 SpotPosition(int i) const;
  int SpotCount() const;
  float ViewWidth() const;
  MissionsButtonsSpawner* Spawner() const { return _missionsParent.Get(); }
  MissionBriefDialogGist* Briefing();
  int LastSelectedMission() const { return _lastSelectedMission; }

  // Spreads the road vertically to fill a tall view (a phone held upright), keeping the spots' x.
  void FitToView();
  void Update() override;

  static void Describe(engine::meta::Members<MissionMapGist>& m);

 protected:
  void HandleAwake() override;
  void HandleActivate() override;
  void HandleFirstTimeActivate() override;
  void HandleDeactivate() override;
  AddonSequence GetShowAddons() override;

 private:
  // Charges the run's energy and loads the mission; opens the energy dialog when there is none.
  void StartMission(int index);
  void SwitchParentTo(const char* gistType);
  std::vector<float> _baseSpotY;  // the template's spot heights
  float _fittedHeight = -1;
  engine::Handle<MissionCardContext> _activeMissionContext;
  int _lastSelectedMission = 0;
  bool _dialogActive = false;
};

}  // namespace game
