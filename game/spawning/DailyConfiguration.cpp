/*
 * GetN finds the kind's record, draws from a generator built from the seed, lowers the draw to a
 * step and clamps it. For a non-zero seed and an unchanged record the result is therefore
 * repeatable. Records are loaded once, through GetInstace.
 */
#include "game/spawning/DailyConfiguration.h"

#include <algorithm>
#include <cmath>

#include "core/books/BooksCore.h"
#include "core/timing/Rnd.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace game {

bool DailyConfiguration::LoadInto(DailyConfiguration& config) {
  return core::BooksCore::LoadInto(kPath, engine::meta::TypeOf<DailyConfiguration>(), &config, true);
}

DailyConfiguration& DailyConfiguration::GetInstace() {
  static DailyConfiguration instance = [] {
    DailyConfiguration c;
    LoadInto(c);
    return c;
  }();
  return instance;
}

const MissionTypeConfiguration* DailyConfiguration::GetConfiguration(EMissionType type) const {
  for (const auto& c : MissionConfigurations)
    if (c.MissionType == type) return &c;
  return nullptr;
}

int DailyConfiguration::FloorWithStep(float input, int step) {
  if (step == 0) return static_cast<int>(std::nearbyint(input));
  // For input 37 and step 5 the remainder is 2, giving 35. Step 0 is handled above because fmod by
  // zero yields NaN.
  return static_cast<int>(std::nearbyint(input - std::fmod(input, static_cast<float>(step))));
}

int DailyConfiguration::GetN(EMissionType type, int seed) {
  if (seed == 0) seed = core::Rnd::Next(0, 100);
  MissionTypeConfiguration config;
  config.MissionType = type;
  const MissionTypeConfiguration* found = GetConfiguration(type);
  if (found && found->StepN != 0) {
    config = *found;
  } else if (std::find(_reported.begin(), _reported.end(), type) == _reported.end()) {
    _reported.push_back(type);
    engine::Log::Error(
        "Mission/DailyConfiguration: " + std::string(found ? "StepN is 0 for " : "no record for ") +
        engine::meta::EnumName(type) + "; using 20, 50, 5");
  }
  engine::RandomGenerator generator(static_cast<uint32_t>(seed));
  int n = generator.Range(config.MinN, config.MaxN);
  n = FloorWithStep(static_cast<float>(n), config.StepN);
  // Lowering can fall below MinN: with MinN 22 and StepN 5, a draw of 23 becomes 20 and is raised
  // to 22. The inner max keeps the bounds ordered, as std::clamp requires.
  return std::clamp(n, config.MinN, std::max(config.MinN, config.MaxN));
}

}  // namespace game
