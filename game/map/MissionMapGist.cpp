/*
 * Runs the map screen from activation to the start of a mission. Activation sets up the shared
 * panels, spreads the road, restores the scroll and then opens a briefing if one was requested or
 * left open. A card leads to ShowStartDialog, which records the mission index, and the briefing's
 * button hands that index to the armory or to StartMission. The spots are the children of the
 * spawner's transform, in mission order, so spot i belongs to mission i + 1.
 */
#include "game/map/MissionMapGist.h"

#include <algorithm>

#include "core/gist/GistTree.h"
#include "core/lang/KeyHolder.h"
#include "core/lang/LangConverter.h"
#include "core/root/BaseA.h"
#include "core/utils/Extensions.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/app/Global.h"
#include "game/armory/AmmunitionSelectGist.h"
#include "game/armory/LoadingWeaponGist.h"
#include "game/books/Books.h"
#include "game/data/MissionPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/data/UserFlagsPrefs_v1.h"
#include "game/lang/LangKeys.h"
#include "game/map/MapLines.h"
#include "game/map/MapRules.h"
#include "game/map/MissionBriefDialogGist.h"
#include "game/map/MissionCardContext.h"
#include "game/map/MissionsButtonsSpawner.h"
#include "game/menus/BottomPanelGist.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/TopPanelGist.h"
#include "game/missions/EnergyLogic.h"
#include "game/screens/EnergyDialogGist.h"

namespace game {

void MissionMapGist::Describe(engine::meta::Members<MissionMapGist>& m) {
  using T = MissionMapGist;
  m.Field("_viewport", &T::_viewport);
  m.Field("_content", &T::_content);
  m.Field("_missionsParent", &T::_missionsParent);
  m.Field("_warFog", &T::_warFog);
  m.Field("ProgressCircle", &T::ProgressCircle);
  m.Field("ColoredText", &T::ColoredText);
  m.Field("_colors", &T::_colors);
  m.Field("BestiariumBlink", &T::BestiariumBlink);
  m.Field("StarsScore", &T::StarsScore);
  m.Field("MissionsDone", &T::MissionsDone);
  m.Field("Tier", &T::Tier);
}

void MissionMapGist::HandleAwake() {
  if (MissionsButtonsSpawner* s = Spawner()) {
    s->_content = _content.Get();
    s->_viewport = _viewport.Get();
  }
  OnButton("ButtonDaily", [this] { HandlerToDaily(); });
  OnButton("ButtonEndless", [this] { HandlerToEndlessRun(); });
}

core::BaseGist::AddonSequence MissionMapGist::GetShowAddons() {
  // The menu's panels, once the menu has them.
  AddonSequence addons;
  for (const char* panel : {"TopPanelGist", "BottomPanelGist"})
    if (MenuScreens::IsBuilt(panel)) addons.push_back(AddonOf(panel));
  return addons;
}

MissionBriefDialogGist* MissionMapGist::Briefing() { return Gist<MissionBriefDialogGist>(); }

void MissionMapGist::HandleActivate() {
  (void)Briefing();  // made now (hidden), so it opens without a hitch
  Global::ToScreen = EToScreen::Menu;
  if (auto* panel = dynamic_cast<BottomPanelGist*>(GetInstancedGist("BottomPanelGist")))
    panel->Clear()
        .Left(LangKeys::MainMenu.ToString(), [this] { HandleToMenu(); })
        .Middle(LangKeys::Bestiarium.ToString(), [this] { ToBestiariumContext(); })
        .Right(LangKeys::Weapon.ToString(), [this] { HandleToWeaponContext(); });
  if (auto* top = dynamic_cast<TopPanelGist*>(GetInstancedGist("TopPanelGist"))) top->SetBackground(true);
  BestiariumBlink.Set(false);
  // Runs before any spot is read, so SpotPosition below gives the spread heights and not the drawn
  // ones.
  FitToView();
  // The saved scroll is clamped again on the way in, because the view may have a different width
  // than when it was saved.
  if (Prefs::UserFlags) SetPosition({Prefs::UserFlags->MapPositionX, Prefs::UserFlags->MapPositionY});
  MoveWarFog();
  // Missions may have been won since the last pass, which changes the cards wanted without moving
  // the scroll, so the next Update must not be stopped by its distance check.
  if (MissionsButtonsSpawner* s = Spawner()) s->Rescan();
  if (OpenCurrentBriefing) {
    OpenCurrentBriefing = false;
    // With mission 4 as the last one done, current is 5 and its spot is 4; with no record, current
    // is 1 and its spot is 0.
    const int current = (Prefs::Mission ? Prefs::Mission->LastMissionIndexDone.Value() : 0) + 1;
    if (MissionsButtonsSpawner* s = Spawner()) {
      // Spawned here instead of on the next frame, since CardOf finds only cards that already
      // exist.
      s->Spawn();
      if (MissionCardContext* card = s->CardOf(current)) {
        // Moved before the briefing opens, because ShowStartDialog saves the scroll position.
        SetPosition(card->ConvertToMapPos(SpotPosition(current - 1)));
        ShowStartDialog(card, false);
      }
    }
  }
  // Reopens the briefing that HandleDeactivate closed. The card is held by handle, so if it no
  // longer exists nothing opens, and the flag is spent either way.
  if (_dialogActive) {
    _dialogActive = false;
    if (MissionCardContext* card = _activeMissionContext.Get()) ShowStartDialog(card, false);
  }
}

void MissionMapGist::HandleFirstTimeActivate() { UpdateHeader(); }

void MissionMapGist::HandleDeactivate() {
  // Remembered until the map shows again (leaving twice keeps it).
  if (auto* brief = core::BaseGist::GetInstancedGist("MissionBriefDialogGist");
      brief && brief->IsActivated()) {
    _dialogActive = true;
    brief->Deactivate();
  }
  SaveMapPosition();
  if (auto* top = dynamic_cast<TopPanelGist*>(GetInstancedGist("TopPanelGist"))) top->SetBackground(false);
}

void MissionMapGist::UpdateHeader() {
  const MapRules::Header h =
      Prefs::Mission ? MapRules::ComputeHeader(*Prefs::Mission) : MapRules::ComputeHeader(0, 0);
  if (engine::Image* circle = ProgressCircle.Get()) circle->fillAmount = h.Fill;
  Tier.Set(core::KeyHolder("Tier" + std::to_string(h.Tier)).ToUpper());
  if (!_colors.empty()) {
    // Tiers count from 1 and colours from 0, and tiers past the end share the last colour: with
    // three colours, tier 5 gives min(5, 3) - 1 = 2. A tier below 1 would index outside the list.
    const engine::Color c = _colors[static_cast<size_t>(std::min<int>(h.Tier, _colors.size()) - 1)];
    if (engine::Image* circle = ProgressCircle.Get()) circle->color = c;
    if (engine::Text* text = ColoredText.Get()) text->color = c;
  }
  StarsScore.Set(LangKeys::StarsDone.ToString() + " " + std::to_string(h.StarsEarned) + "/" +
                 std::to_string(h.StarsAvailable));
  MissionsDone.Set(LangKeys::MissionsDone.ToString() + " " + std::to_string(h.Done) + "/" +
                   std::to_string(MapRules::kStoryMissions));
}

void MissionMapGist::MoveWarFog() {
  engine::RectTransform* fog = _warFog.Get();
  if (!fog) return;
  std::vector<float> xs;
  if (MissionsButtonsSpawner* s = Spawner())
    for (engine::Transform* spot : s->transform().children())
      if (auto* r = spot->gameObject().GetComponent<engine::RectTransform>())
        xs.push_back(r->anchoredPosition.x);
  const int done = Prefs::Mission ? Prefs::Mission->LastMissionIndexDone.Value() : 0;
  const std::optional<float> edge = MapRules::FogLeftEdge(xs, done);
  fog->gameObject().SetActive(edge.has_value());
  // Passing offsetMax back keeps the right and top edges in place while the left edge moves.
  if (edge) fog->SetOffsets({*edge, 0.0f}, fog->offsetMax());
}

void MissionMapGist::Update() {
  if (!IsActivated()) return;
  engine::RectTransform* v = _viewport.Get();
  // _fittedHeight starts at -1, so the first positive height always counts as a change; after that
  // only a resized view fits the road again.
  if (v && v->size().y > 0 && v->size().y != _fittedHeight) FitToView();
}

void MissionMapGist::FitToView() {
  MissionsButtonsSpawner* s = Spawner();
  engine::RectTransform* v = _viewport.Get();
  // Leaving before _fittedHeight is set lets Update try again once the view has a height.
  if (!s || !v || v->size().y <= 0) return;
  _fittedHeight = v->size().y;
  const auto& spots = s->transform().children();
  // Taken once, before the first spread, so each fit scales the template's heights; scaling the
  // current ones would turn two fits at k = 2 into a factor of 4. Entries pair with spots by
  // index, so every spot needs a RectTransform.
  if (_baseSpotY.empty())
    for (engine::Transform* spot : spots)
      if (auto* r = spot->gameObject().GetComponent<engine::RectTransform>())
        _baseSpotY.push_back(r->anchoredPosition.y);
  // 720 units high keeps the road as drawn; taller views spread it up to 2.2 times.
  const float k = std::clamp((_fittedHeight - 330.0f) / 390.0f, 1.0f, 2.2f);
  // A view 1110 high gives k = (1110 - 330) / 390 = 2, which moves a spot drawn at -100 to -200.
  // Below 720 k stays 1, and from 1188 up it stays 2.2.
  for (size_t i = 0; i < spots.size() && i < _baseSpotY.size(); ++i)
    if (auto* r = spots[i]->gameObject().GetComponent<engine::RectTransform>())
      r->anchoredPosition.y = _baseSpotY[i] * k;
  if (engine::RectTransform* content = _content.Get())
    for (MapLines* line : content->gameObject().GetComponentsInChildren<MapLines>(true)) line->Build();
}

glm::vec2 MissionMapGist::SpotPosition(int i) const {
  MissionsButtonsSpawner* s = Spawner();
  // Without spots the clamp below would have an upper bound of -1, under its lower one, which
  // std::clamp does not allow.
  if (!s || s->transform().childCount() == 0) return glm::vec2(0.0f);
  i = std::clamp(i, 0, s->transform().childCount() - 1);
  auto* r = s->transform().GetChild(i)->gameObject().GetComponent<engine::RectTransform>();
  return r ? r->anchoredPosition : glm::vec2(0.0f);
}

int MissionMapGist::SpotCount() const {
  MissionsButtonsSpawner* s = Spawner();
  return s ? s->transform().childCount() : 0;
}

float MissionMapGist::ViewWidth() const {
  engine::RectTransform* v = _viewport.Get();
  // Until the viewport has a width, 1080 is used; MissionsButtonsSpawner::Spawn falls back to the
  // same number, so the two must change together.
  return v && v->size().x > 0 ? v->size().x : 1080.0f;
}

void MissionMapGist::SetPosition(glm::vec2 position) {
  engine::RectTransform* content = _content.Get();
  if (!content) return;
  const float width = content->sizeDelta.x;
  content->anchoredPosition = MapRules::ClampScroll(position, ViewWidth(), width);
  // Stops any leftover scrolling motion, which would otherwise carry the content away from the
  // position just set.
  if (engine::RectTransform* v = _viewport.Get())
    if (auto* scroll = v->gameObject().GetComponent<engine::ScrollRect>()) scroll->StopMovement();
}

glm::vec2 MissionMapGist::GetPosition() const {
  engine::RectTransform* content = _content.Get();
  return content ? content->anchoredPosition : glm::vec2(0.0f);
}

void MissionMapGist::SaveMapPosition() {
  if (!Prefs::UserFlags) return;
  const glm::vec2 p = GetPosition();
  Prefs::UserFlags->MapPositionX = p.x;
  Prefs::UserFlags->MapPositionY = p.y;
  Prefs::Save(*Prefs::UserFlags);
}

void MissionMapGist::ShowStartDialog(MissionCardContext* missionContext, bool withEffect) {
  if (!missionContext) return;
  const int index = missionContext->Index.Get();
  const MissionParamsHolder* holder = Books::Mission().Find(std::to_string(index));
  if (!holder) {
    engine::Log::Error("The mission book has no mission " + std::to_string(index) + " for its briefing");
    return;
  }
  _activeMissionContext = missionContext;
  SaveMapPosition();
  MissionBriefDialogGist* brief = Briefing();
  if (!brief) return;
  brief->ShowMissionInfo(index, *holder, missionContext->IsCurrent.Get(), withEffect);
  // The callback captures this map, so the map must still exist when the button is pressed. The
  // mission is read from _lastSelectedMission at that moment.
  brief->OnNextClicked = [this] { HandleMissionDialogClicked(); };
  _lastSelectedMission = index;
}

void MissionMapGist::HandleMissionDialogClicked() {
  const int index = _lastSelectedMission;
  // The loadout comes first: the armory starts the mission with its Go.
  BaseGist* parent = Parent();
  if (parent && MenuScreens::IsBuilt("LoadingWeaponGist") && MenuScreens::IsBuilt("AmmunitionSelectGist")) {
    if (auto* armory = Gist<AmmunitionSelectGist>()) armory->PrepareForStartMission(index);
    parent->SwitchSubState<LoadingWeaponGist>();
    // If the switch deactivates the map, HandleDeactivate finds the briefing still open and
    // remembers it for the return; closing it earlier would lose that.
    if (auto* brief = core::BaseGist::GetInstancedGist("MissionBriefDialogGist")) brief->Deactivate();
    return;
  }
  // A menu without the armory starts the run at once.
  if (auto* brief = core::BaseGist::GetInstancedGist("MissionBriefDialogGist")) brief->Deactivate();
  StartMission(index);
}

void MissionMapGist::StartMission(int index) {
  // Rejects the initial 0 of _lastSelectedMission before any energy is spent.
  if (index < 1) return;
  // TryConsumeEnergy both tests and charges, so it is called once per start; where no EnergyLogic
  // is registered the mission starts without a charge.
  if (core::BaseA::HasLogic<EnergyLogic>() && !core::BaseA::Logic<EnergyLogic>().TryConsumeEnergy()) {
    ActivateAddon<EnergyDialogGist>();
    return;
  }
  Global::LoadMissionByIndex(index);
}

void MissionMapGist::SwitchParentTo(const char* gistType) {
  BaseGist* parent = Parent();
  if (!parent) return;
  if (!engine::Templates::HasComponent(gistType)) {
    engine::Log::Info(std::string("The map's button leads to ") + gistType +
                      ", which the menu does not have yet");
    return;
  }
  parent->SwitchSubState(dynamic_cast<core::StateGist*>(parent->Gist(gistType)));
}

void MissionMapGist::HandleToMenu() {
  // The map closes itself before the parent is asked to switch, which the handlers below leave to
  // the switch.
  Deactivate();
  SwitchParentTo("WelcomeScreenGist");
}

void MissionMapGist::HandleToWeaponContext() { SwitchParentTo("LoadingWeaponGist"); }
void MissionMapGist::ToBestiariumContext() { SwitchParentTo("BestiariumGist"); }
void MissionMapGist::HandlerToDaily() { SwitchParentTo("DailyMissionGist"); }
void MissionMapGist::HandlerToEndlessRun() { SwitchParentTo("EndlessScreenGist"); }

}  // namespace game
