/*
 * Connects the map's daily and endless-run buttons to the map that contains them, and works out
 * what the daily button shows. Each click goes up to the nearest MissionMapGist parent and is
 * dropped when there is none. OnEnable takes a fresh View from the saved record, copies it to the
 * bound values and starts the shake if the day is new.
 */
#include "game/map/DailyButton.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/meta/Calendar.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/data/DayMissionPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/map/MissionMapGist.h"

namespace game {

DailyButton::View DailyButton::ViewFor(const DayMissionPrefs_v1& record, int today) {
  View v;
  // A count from another day is ignored: with LastDayInited 41 and today 42, the button shows 0 of
  // 3 and is new.
  v.IsNew = record.LastDayInited != today;
  v.Done = v.IsNew ? 0 : record.CountOfDone;
  return v;
}

void DailyButton::Awake() {
  if (auto* b = gameObject().GetComponent<engine::Button>())
    b->onClick.AddListener([this] { HandlerToDaily(); });
}

void DailyButton::OnEnable() {
  View v;
  // Without a record the default View stays: 0 of 3, not new, so no shake.
  if (Prefs::DayMission)
    v = ViewFor(*Prefs::DayMission, engine::Calendar::DayOfYear(engine::Calendar::Now()));
  TotalCount.Set(v.Total);
  DailyIsNew.Set(v.IsNew);
  DoneCount.Set(v.Done);
  if (v.IsNew) StartRoutine(Shake());  // ends with the button's disabling
}

engine::Routine DailyButton::Shake() {
  for (;;) {
    const glm::vec3 base = transform().localScale();
    for (float t = 0; t < _shakeSeconds; t += engine::Time::deltaTime) {
      const float k = t / _shakeSeconds;
      // Three half sine waves that die out: at k = 1/6 the scale is base * 1.1, at k = 1 it is
      // base again.
      transform().SetLocalScale(base * (1.0f + 0.12f * std::sin(k * 3.14159265f * 3.0f) * (1.0f - k)));
      co_await engine::WaitFrame{};
    }
    // The loop stops short of k = 1, so the exact base is put back before the next round reads it.
    transform().SetLocalScale(base);
    co_await engine::WaitSeconds{2.0f - _shakeSeconds};
  }
}

void DailyButton::HandlerToDaily() {
  if (auto* map = gameObject().GetComponentInParent<MissionMapGist>()) map->HandlerToDaily();
}

void EndlessButtonSubgist::HandleAwake() {
  if (auto* b = gameObject().GetComponent<engine::Button>())
    b->onClick.AddListener([this] { HandlerToEndlessRun(); });
}

void EndlessButtonSubgist::HandlerToEndlessRun() {
  if (auto* map = gameObject().GetComponentInParent<MissionMapGist>()) map->HandlerToEndlessRun();
}

}  // namespace game
