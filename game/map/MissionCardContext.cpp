/*
 * Fills a map card from the mission book and the player's record, and decides whether the next
 * mission opens with a flip or at once. Init sets the mission number, from which UpdateInfo
 * derives what is shown. The flip needs both Init and OnEnable, in either order, so both call
 * TryUnlockAnimation and the later one gets through. AnimationUnlock then scrolls the map, turns
 * the card, unlocks it midway and records the mission as viewed, which keeps the flip from running
 * again.
 */
#include "game/map/MissionCardContext.h"

#include <cmath>

#include "core/lang/LangConverter.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/meta/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/books/Books.h"
#include "game/data/MissionPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/data/UserFlagsPrefs_v1.h"
#include "game/map/MapRules.h"
#include "game/map/MissionMapGist.h"
#include "game/screens/MissionStarsSubgist.h"
#include "game/sound/UISoundsManager.h"

namespace game {

void MissionCardContext::Describe(engine::meta::Members<MissionCardContext>& m) {
  using T = MissionCardContext;
  m.Field("Index", &T::Index);
  m.Field("Reward", &T::Reward);
  m.Field("Unlocked", &T::Unlocked);
  m.Field("IsCurrent", &T::IsCurrent);
  m.Field("Stars", &T::Stars);
  m.Field("Place", &T::Place);
  m.Field("PlaceLocalized", &T::PlaceLocalized);
  m.Field("Name", &T::Name);
  m.Field("Description", &T::Description);
  m.Field("ColorerButton", &T::ColorerButton);
  m.Field("_glow", &T::_glow);
  m.Field("_face", &T::_face);
  m.Field("_particleSystem", &T::_particleSystem);
  m.Field("_starsSubgist", &T::_starsSubgist);
  m.Field("_rotateKeys", &T::_rotateKeys);
  m.Field("_rotateDuration", &T::_rotateDuration);
  m.Field("_unlockClip", &T::_unlockClip);
  m.Field("_colors", &T::_colors);
}

// The curve is built once from _rotateKeys, so keys changed after this have no effect on the flip.
void MissionCardContext::Awake() {
  std::vector<engine::Keyframe> keys;
  for (const glm::vec2& k : _rotateKeys) keys.push_back({k.x, k.y, 0, 0});
  _rotateAnimation = engine::AnimationCurve(std::move(keys));
  if (engine::Button* b = ColorerButton.Get()) b->onClick.AddListener([this] { HandlerShowStartDialog(); });
  if (engine::GameObject* p = _particleSystem.Get()) p->SetActive(false);
}

MissionMapGist* MissionCardContext::Map() {
  // The search runs once and a miss is remembered too, so the card must already sit under the map
  // at the first call.
  if (!_mapSearched) {
    _mapSearched = true;
    _map = gameObject().GetComponentInParent<MissionMapGist>();
  }
  return _map.Get();
}

// The book is keyed by the number as text; the result is null when it has no such mission.
const MissionParamsHolder* MissionCardContext::Mission() const {
  return Books::Mission().Find(std::to_string(Index.Get()));
}

void MissionCardContext::Init(int index) {
  Index.Set(index);
  _inited = true;
  UpdateInfo();
  TryUnlockAnimation();
}

void MissionCardContext::UpdateInfo() {
  const int index = Index.Get();
  const int done = Prefs::Mission ? Prefs::Mission->LastMissionIndexDone.Value() : 0;
  // With 4 missions won, card 4 is unlocked, card 5 is current but still locked until
  // TryUnlockAnimation opens it, and card 6 is plainly locked.
  Unlocked.Set(done >= index);
  IsCurrent.Set(index == done + 1);
  Name.Set(index < 6 ? core::LangConverter::Localized("Tutor" + std::to_string(index) + "Name")
                     : std::to_string(index));
  const MissionParamsHolder* holder = Mission();
  if (!holder) {
    engine::Log::Error("The mission book has no mission " + std::to_string(index) + " for its map card");
  } else {
    const MissionParams& mission = holder->Mission;
    Place.Set(engine::meta::EnumName(mission.Enviroment));
    PlaceLocalized.Set(core::LangConverter::Localized("Enviroment" + Place.Get().value_or("")));
    const MissionTask& main = mission.MainTask();
    const bool completed = done >= index;
    // A mission already won shows a fifth of its reward: 100 instead of 500.
    Reward.Set(completed ? main.Reward / 5 : main.Reward);
    Description.Set(std::to_string(static_cast<int>(main.NeededN)) + " m");
  }
  const MissionStars stars = Prefs::Mission ? Prefs::Mission->GetMissionStars(index) : MissionStars{};
  if (MissionStarsSubgist* s = _starsSubgist.Get()) {
    auto state = [](bool earned) { return earned ? EMissionState::Old : EMissionState::Empty; };
    s->Init(state(stars.IsMainComplete), state(stars.IsMainComplete && stars.IsPerfectComplete),
            state(stars.IsSideComplete));
  }
  Stars.Set(stars.GetTotalStars());
  if (engine::Button* b = ColorerButton.Get(); b && !_colors.empty()) {
    // More stars than colours falls back to the last colour: with two colours, 3 stars uses index
    // 1. The check for an empty list above keeps size - 1 valid.
    const engine::Color c = _colors[static_cast<size_t>(std::min<int>(Stars.Get(), _colors.size() - 1))];
    b->colors.normalColor = c;
    b->colors.highlightedColor = c;
    b->colors.pressedColor = c;
  }
  if (engine::GameObject* g = _glow.Get()) g->SetActive(IsCurrent.Get());
}

void MissionCardContext::OnEnable() {
  _enabled = true;
  TryUnlockAnimation();
}

void MissionCardContext::TryUnlockAnimation() {
  if (!_inited || !_enabled || !IsCurrent.Get() || !Prefs::Mission) return;
  const int index = Index.Get();
  // True while the flip for this mission has not yet been completed or skipped.
  if (Prefs::Mission->LastMissionViewed < index) {
    const std::optional<ETutorial> tutorial =
        Prefs::UserFlags ? Prefs::UserFlags->NeedShowMenuTutorial() : std::nullopt;
    // The flip plays when no menu tutorial is due or when the due one is MenuTutor1Basic.
    if (!tutorial || *tutorial == ETutorial::MenuTutor1Basic) {
      // Init and OnEnable can both get here, so the check stops a second flip. Returning leaves
      // the card locked; the routine unlocks it.
      if (!UnlockAnimationStarted()) StartRoutine(AnimationUnlock());
      return;
    }
    // Another menu tutorial opens the menu; the card opens without its flip.
    Prefs::Mission->LastMissionViewed = index;
    Prefs::Save(*Prefs::Mission);
  }
  // UpdateInfo left the current card locked because its mission is not won yet; this opens it once
  // its flip is in the past.
  Unlocked.Set(true);
}

void MissionCardContext::SetFaceTurn(float degrees) {
  transform().SetLocalRotation(glm::quat(glm::vec3(0.0f, glm::radians(degrees), 0.0f)));
  // The canvas draws flat: the turn shows as the face narrowing to its edge and widening again.
  if (engine::Transform* face = _face.Get()) {
    // Width is 1 at 0 degrees, 0 at 90 and 1 again at 180; abs keeps the face from being mirrored
    // in the second half.
    const float width = std::abs(std::cos(glm::radians(degrees)));
    glm::vec3 s = face->localScale();
    s.x = width;
    face->SetLocalScale(s);
    // Texts keep their glyphs' width, so they fade out towards the edge-on moment instead.
    if (_faceTextAlpha.empty())
      for (engine::Text* t : face->gameObject().GetComponentsInChildren<engine::Text>(true))
        _faceTextAlpha.emplace_back(t, t->color.a);
    // Works from the alpha stored on the first call, so repeated frames do not compound the fade.
    // A width of 0.4 gives 0.6 of that alpha, and from 2/3 on the text is at full strength.
    for (auto& [text, alpha] : _faceTextAlpha)
      if (engine::Text* t = text.Get()) t->color.a = alpha * std::min(1.0f, width * 1.5f);
  }
}

engine::Routine MissionCardContext::AnimationUnlock() {
  const int index = Index.Get();
  // Spots are 0-based, so mission 5 is at spot 4: the map starts at spot 3, that of mission 4, and
  // scrolls one on. Missions 1 and 2 start right at their own spot.
  const bool move = index > 2 && !_moveStarted;
  // Both flags are set before the first wait, so a call to TryUnlockAnimation during the flip
  // finds it started.
  _moveStarted = true;
  _flipStarted = true;
  MissionMapGist* map = Map();
  if (map) {
    const int from = move ? index - 2 : index - 1;
    map->SetPosition(ConvertToMapPos(map->SpotPosition(from)));
  }
  if (move) co_await engine::WaitSeconds{0.5f};
  // Looked up again because the map may have gone during the wait.
  map = Map();
  if (map) {
    // Read after the wait, so the scroll starts from wherever the map now stands.
    const glm::vec2 start = map->GetPosition();
    const glm::vec2 end = ConvertToMapPos(map->SpotPosition(index - 1));
    if (move) {
      constexpr float kScrollSeconds = 1.4f;
      for (float t = 0; t < kScrollSeconds; t += engine::Time::deltaTime) {
        if (MissionMapGist* m = Map()) m->SetPosition(start + (end - start) * (t / kScrollSeconds));
        co_await engine::WaitFrame{};
      }
    }
    // The scroll loop stops short of its end, and without a move it does not run at all; this sets
    // the exact target in both cases.
    if (MissionMapGist* m = Map()) m->SetPosition(end);
  }
  const glm::quat startRotation = transform().localRotation();
  if (UISoundsManager* sounds = UISoundsManager::Current()) sounds->PlayUIClip(_unlockClip.clip);
  bool opened = false;
  // The lower limit keeps a zero duration from dividing by zero.
  const float duration = std::max(0.01f, _rotateDuration);
  // No condition here: the loop leaves only after a pass with k = 1, so the curve's last angle is
  // applied.
  for (float t = 0;; t += engine::Time::deltaTime) {
    const float k = std::min(1.0f, t / duration);
    const float angle = _rotateAnimation.Evaluate(k);
    SetFaceTurn(angle);
    // Past 90 degrees the face has just been edge-on, so the change to the unlocked look falls
    // where the card is thinnest. The flag makes this happen once.
    if (!opened && angle > 90.0f) {
      opened = true;
      Unlocked.Set(true);
      StartRoutine(Burst());
      if (MissionMapGist* m = Map()) m->ShowStartDialog(this, true);
    }
    if (k >= 1.0f) break;
    co_await engine::WaitFrame{};
  }
  transform().SetLocalRotation(startRotation);
  // Brings the face to full width and its texts to their stored alpha, whatever angle the curve
  // ended on.
  SetFaceTurn(0.0f);
  // A curve that never passes 90 degrees must still open the card.
  if (!opened) Unlocked.Set(true);
  if (Prefs::Mission) {
    // Written only after the whole flip, so one cut short earlier does not count as viewed.
    Prefs::Mission->LastMissionViewed = index;
    Prefs::Save(*Prefs::Mission);
  }
  if (MissionMapGist* m = Map()) m->SaveMapPosition();
}

engine::Routine MissionCardContext::Burst() {
  engine::GameObject* p = _particleSystem.Get();
  if (!p) co_return;
  // A handle rather than the raw pointer is kept across frames, so a burst object destroyed
  // meanwhile reads as null and ends the routine.
  engine::Handle<engine::GameObject> burst = p;
  p->SetActive(true);
  constexpr float kSeconds = 0.6f;
  for (float t = 0; t < kSeconds; t += engine::Time::deltaTime) {
    engine::GameObject* b = burst.Get();
    if (!b) co_return;
    const float k = t / kSeconds;
    // Grows from 0.6 to 2.0 while fading out: halfway, the scale is 1.3 and the alpha 0.5.
    b->transform().SetLocalScale(glm::vec3(0.6f + 1.4f * k));
    if (auto* g = b->GetComponent<engine::Graphic>()) g->color.a = 1.0f - k;
    co_await engine::WaitFrame{};
  }
  if (engine::GameObject* b = burst.Get()) b->SetActive(false);
}

void MissionCardContext::HandlerShowStartDialog() {
  if (!Unlocked.Get()) return;  // a locked card does nothing
  if (MissionMapGist* m = Map()) m->ShowStartDialog(this, false);
}

void MissionCardContext::HandleShowStartDialogImmediate() {
  // Unlike the button's handler, this does not check Unlocked.
  if (MissionMapGist* m = Map()) m->ShowStartDialog(this, false);
}

glm::vec2 MissionCardContext::ConvertToMapPos(glm::vec2 input) const {
  // Map() stores its search result and so is not const, hence the cast. Without a map a view width
  // of 1080 is assumed.
  MissionMapGist* map = const_cast<MissionCardContext*>(this)->Map();
  return MapRules::ConvertToMapPos(input, map ? map->ViewWidth() : 1080.0f);
}

void MissionCardContext::Update() {
  if (!IsCurrent.Get()) return;
  engine::GameObject* g = _glow.Get();
  if (!g || !g->activeSelf()) return;
  // The glow turns 5 degrees a second, a full circle in 72 seconds, and its size swings by 7
  // percent about every 2.1 seconds.
  _glowTime += engine::Time::deltaTime;
  g->transform().SetLocalRotation(glm::quat(glm::vec3(0.0f, 0.0f, glm::radians(-5.0f * _glowTime))));
  // Flat drawing shows no turn, so the glow also breathes.
  g->transform().SetLocalScale(glm::vec3(1.0f + 0.07f * std::sin(_glowTime * 3.0f)));
}

}  // namespace game
