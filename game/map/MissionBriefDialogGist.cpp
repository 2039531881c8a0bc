/*
 * Fills and shows the briefing of one mission from its book entry, the player's record and the
 * energy settings. ShowMissionInfo is the way in: it activates the dialog, sets the bound values
 * and stars, then shows the dialog at once or through FadeIn. The start button only calls
 * OnNextClicked, so what a start does is up to whoever set it. While the dialog is active, Update
 * refits the panel each frame, and deactivating it ends the fade and may bring the menu's panels
 * back.
 */
#include "game/map/MissionBriefDialogGist.h"

#include <algorithm>

#include "core/lang/LangConverter.h"
#include "core/lang/TextCase.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/meta/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/books/Books.h"
#include "game/data/MissionPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/lang/LangKeys.h"
#include "game/menus/ComicsViewerGist.h"
#include "game/menus/MenuScreens.h"
#include "game/missions/MissionTexts.h"
#include "game/missions/MissionsHelper.h"
#include "game/screens/MissionStarsSubgist.h"

namespace game {

// OnNextClicked, _mission, _index and _fade are left out: they are set at run time, not by a
// template.
void MissionBriefDialogGist::Describe(engine::meta::Members<MissionBriefDialogGist>& m) {
  using T = MissionBriefDialogGist;
  m.Field("_missionName", &T::_missionName);
  m.Field("_brief", &T::_brief);
  m.Field("_insteadPerson", &T::_insteadPerson);
  m.Field("_place", &T::_place);
  m.Field("_person", &T::_person);
  m.Field("_skipAvailable", &T::_skipAvailable);
  m.Field("MissionReward", &T::MissionReward);
  m.Field("PerfectReward", &T::PerfectReward);
  m.Field("SideReward", &T::SideReward);
  m.Field("_missionDesc", &T::_missionDesc);
  m.Field("_perfectDesc", &T::_perfectDesc);
  m.Field("_sideDesc", &T::_sideDesc);
  m.Field("HasSideTask", &T::HasSideTask);
  m.Field("EnergyCost", &T::EnergyCost);
  m.Field("_starsSubgist", &T::_starsSubgist);
  m.Field("_canvasGroup", &T::_canvasGroup);
  m.Field("_panel", &T::_panel);
  m.Field("_fadeSeconds", &T::_fadeSeconds);
}

void MissionBriefDialogGist::HandleAwake() {
  OnButton("ButtonStart", [this] { HandleStartMission(); });
  OnButton("ButtonClose", [this] { HandleClose(); });
}

void MissionBriefDialogGist::SetPanels(bool visible) {
  for (const char* panel : {"TopPanelGist", "BottomPanelGist"}) {
    // A panel that has no instance is skipped, and the state checks below let SetPanels be called
    // repeatedly without activating a panel twice.
    BaseGist* g = GetInstancedGist(panel);
    if (!g) continue;
    if (visible && !g->IsActivated()) g->Activate();
    if (!visible && g->IsActivated()) g->Deactivate();
  }
}

void MissionBriefDialogGist::HandleActivate() {
  SetPanels(false);
  FitPanel();
}

void MissionBriefDialogGist::Update() {
  if (IsActivated()) FitPanel();
}

void MissionBriefDialogGist::FitPanel() {
  engine::RectTransform* panel = _panel.Get();
  auto* self = gameObject().GetComponent<engine::RectTransform>();
  // A view without a size yet would give a zero scale, so the panel keeps its old one.
  if (!panel || !self || self->size().x <= 0 || self->size().y <= 0) return;
  constexpr float kMargin = 24.0f;
  const glm::vec2 need = panel->sizeDelta + glm::vec2(kMargin);
  // A panel of 1000 x 1400 needs 1024 x 1424 with the margin; in a view of 768 x 1600 the ratios
  // are 0.75 and 1.12, so k = 0.75. The 1.0 stops a large view from enlarging it. The scale is set
  // from sizeDelta, not multiplied onto the old scale, so fitting every frame does not shrink it
  // further.
  const float k = std::min({1.0f, self->size().x / need.x, self->size().y / need.y});
  panel->transform().SetLocalScale(glm::vec3(k, k, 1.0f));
}

void MissionBriefDialogGist::HandleDeactivate() {
  // A fade still running would go on writing the alpha of a closed dialog.
  if (_fade) StopRoutine(_fade);
  _fade = 0;
  // The panels come back only while the map is still shown (leaving the map hides them itself).
  BaseGist* map = Parent();
  if (!map || map->IsActivated()) SetPanels(true);
}

void MissionBriefDialogGist::ShowMissionInfo(int index, const MissionParamsHolder& mission, bool isCurrent,
                                             bool withEffect) {
  // Only the address is kept, so the holder must outlive its use here.
  _mission = &mission;
  _index = index;
  Activate();
  const MissionParams& params = mission.Mission;
  _skipAvailable.Set(isCurrent);
  _person.Set(static_cast<int>(mission.Persone));
  _brief.Set(MissionTexts::GetBrief(params));
  _missionName.Set(LangKeys::Mission.ToUpper() + " " + std::to_string(index));
  _insteadPerson.Set(engine::meta::EnumName(mission.InsteadPersone));
  _place.Set(core::TextCase::ToUpper(
      core::LangConverter::Localized("Enviroment" + engine::meta::EnumName(params.Enviroment))));
  // Without a record the player counts as holding no stars and, further down, as having won no
  // mission.
  const MissionStars held = Prefs::Mission ? Prefs::Mission->GetMissionStars(index) : MissionStars{};
  const MissionRewardAmounts rewards = MissionsHelper::GetMissionPotentialRewards(index, held);
  MissionReward.Set(rewards.Mission);
  PerfectReward.Set(rewards.Perfect);
  SideReward.Set(rewards.Side);
  // The calls for the main and the side text differ only in the last flag: true for the main task,
  // false for the side task.
  _missionDesc.Set(core::TextCase::ToUpper(MissionTexts::GetShort(params, true, true)));
  _perfectDesc.Set(LangKeys::PerfectRun.ToUpper());
  _sideDesc.Set(core::TextCase::ToUpper(MissionTexts::GetShort(params, true, false)));
  HasSideTask.Set(params.SideTask.has_value());
  const int done = Prefs::Mission ? Prefs::Mission->LastMissionIndexDone.Value() : 0;
  // Depends on the missions won, not on the one shown: with DisableToMission at 5, a start is free
  // up to 5 won and costs 1 from the sixth on.
  EnergyCost.Set(done <= Books::EnergySettings().DisableToMission ? 0 : 1);
  if (MissionStarsSubgist* stars = _starsSubgist.Get()) {
    auto state = [](bool earned) { return earned ? EMissionState::Old : EMissionState::Empty; };
    // The perfect-run star shows as earned only together with the main one.
    stars->Init(state(held.IsMainComplete), state(held.IsMainComplete && held.IsPerfectComplete),
                state(held.IsSideComplete));
  }
  TryShowComics();
  // Showing another mission during a fade must end the old routine, or two would write the same
  // alpha.
  if (_fade) StopRoutine(_fade);
  _fade = 0;
  if (engine::CanvasGroup* group = _canvasGroup.Get()) {
    group->alpha = withEffect ? 0.0f : 1.0f;
    if (withEffect) _fade = StartRoutine(FadeIn());
  }
}

engine::Routine MissionBriefDialogGist::FadeIn() {
  // Unscaled time lets the fade run on while game time is slowed or stopped. With _fadeSeconds at
  // 0 the loop is skipped, so nothing is divided by zero.
  for (float t = 0; t < _fadeSeconds; t += engine::Time::unscaledDeltaTime) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = t / _fadeSeconds;
    co_await engine::WaitFrame{};
  }
  // The loop ends just below 1, so full opacity is set here.
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = 1.0f;
  // Clears the id so that a later call does not try to stop a finished routine.
  _fade = 0;
}

bool MissionBriefDialogGist::TryShowComics() {
  if (!_mission || _mission->ComicPages.empty()) return false;
  // The comics viewer belongs to the menu; until it is there the briefing opens on its own.
  engine::Log::Info("Mission " + std::to_string(_index) +
                    " has comic pages; the menu has no comics viewer yet");
  return false;
}

void MissionBriefDialogGist::HandleStartMission() {
  // Calling an empty std::function throws, so a press with no handler set does nothing.
  if (OnNextClicked) OnNextClicked();
}

void MissionBriefDialogGist::HandleClose() { Deactivate(); }

}  // namespace game
