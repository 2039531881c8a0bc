#pragma once
// The map's buttons to the daily missions and the endless run. The daily button shows how many of
// today's three daily missions are done, and shakes every two seconds while today's are new.
#include "core/gist/BaseGist.h"
#include "core/jet/BoolJet.h"
#include "core/jet/IntJet.h"
#include "engine/scene/Routine.h"

namespace game {

struct DayMissionPrefs_v1;

class DailyButton final : public core::BaseItemContext {
 public:
  static constexpr int kNumberOfDaily = 3;
  core::IntJet DoneCount, TotalCount;
  core::BoolJet DailyIsNew;
  float _shakeSeconds = 0.4f;

  // What the button shows for the record on day `today` (day of the year).
  struct View {
    int Done = 0;
    int Total = kNumberOfDaily;
    bool IsNew = false;
  };
  static View ViewFor(const DayMissionPrefs_v1& record, int today);

  void HandlerToDaily();
  void OnEnable() override;
  void OnDisable() override { StopAllRoutines(); }  // the shake stops with the button
  void Awake() override;

  static void Describe(engine::meta::Members<DailyButton>& m) {
    m.Field("DoneCount", &DailyButton::DoneCount);
    m.Field("TotalCount", &DailyButton::TotalCount);
    m.Field("DailyIsNew", &DailyButton::DailyIsNew);
    m.Field("_shakeSeconds", &DailyButton::_shakeSeconds);
  }

 private:
  engine::Routine Shake();
};

class EndlessButtonSubgist final : public core::BaseSubgist {
 public:
  void HandlerToEndlessRun();
  static void Describe(engine::meta::Members<EndlessButtonSubgist>&) {}

 protected:
  void HandleAwake() override;
};

}  // namespace game
