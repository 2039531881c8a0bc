#pragma once
// The sizes of daily missions per mission kind: N is drawn in [MinN, MaxN) with a seeded generator and
// lowered to a multiple of StepN. The data asset "Mission/DailyConfiguration".
#include <vector>

#include "engine/meta/Members.h"
#include "game/data/EMissionType.h"

namespace game {

struct MissionTypeConfiguration {
  EMissionType MissionType = EMissionType::Free;
  int MinN = 20;
  int MaxN = 50;
  int StepN = 5;
  static void Describe(engine::meta::Members<MissionTypeConfiguration>& m) {
    m.Field("MissionType", &MissionTypeConfiguration::MissionType);
    m.Field("MinN", &MissionTypeConfiguration::MinN);
    m.Field("MaxN", &MissionTypeConfiguration::MaxN);
    m.Field("StepN", &MissionTypeConfiguration::StepN);
  }
};

class DailyConfiguration {
 public:
  std::vector<MissionTypeConfiguration> MissionConfigurations;
  static void Describe(engine::meta::Members<DailyConfiguration>& m) {
    m.Field("MissionConfigurations", &DailyConfiguration::MissionConfigurations);
  }

  static constexpr const char* kPath = "Mission/DailyConfiguration";
  // Reads the packaged asset into `config`; false (logged, naming the file and field) when it is missing
  // or malformed.
  static bool LoadInto(DailyConfiguration& config);
  // The packaged configuration, loaded on first use (an empty one, logged, when the asset is missing).
  static DailyConfiguration& GetInstace();
  // The size of a daily mission of `type`: a seed of 0 draws one in [0, 100) from the shared generator.
  // A kind without a record, or a record with a step of 0, is reported once and uses the record
  // defaults (20, 50, 5).
  int GetN(EMissionType type, int seed);
  // The first record for `type`, or null.
  const MissionTypeConfiguration* GetConfiguration(EMissionType type) const;
  // input − (input mod step), as a whole number.
  static int FloorWithStep(float input, int step);

 private:
  std::vector<EMissionType> _reported;
};

}  // namespace game
