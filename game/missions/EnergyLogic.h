#pragma once
// Energy: starting a run costs one unit once the player is past the first missions; units come back
// one per interval of device-clock time up to the maximum (also while the game is closed), a full
// refill can be bought, and a rewarded video gives one unit. The rules are pure functions over the
// record with the clock passed in; the logic applies them every frame with the engine's calendar
// (engine/meta/Calendar.h) and publishes the model.
#include <memory>

#include "core/root/AbstractLogicContainer.h"
#include "engine/meta/LocalDateTime.h"
#include "game/books/EnergySettingsBook.h"
#include "game/missions/EnergyModel.h"

namespace game {

struct EnergyPrefs_v1;

// The display values computed from a record at a moment.
struct EnergyView {
  int current = 0;
  int ceiling = 0;
  bool fully = false;
  float next01 = 0;
  core::TimeSpan untilNext{0};
};

class EnergyLogic final : public core::BaseLogic {
 public:
  // Takes the settings (their seconds per unit) once; the records are read from Prefs on each use.
  EnergyLogic();
  explicit EnergyLogic(const EnergySettingsBook& settings);

  const std::shared_ptr<EnergyModel>& Model() const { return _model; }
  const EnergySettingsBook& Settings() const { return _settings; }

  // Charges one unit for a run; false when there is none (callers open the energy dialog).
  bool TryConsumeEnergy();
  // Pays the refill cost and fills up at the next update; refused (false, nothing paid) when full.
  bool TryRefillEnergy();
  // One unit, not beyond the maximum; saves. Always true.
  bool AddOnce();
  void HandleUpdate() override;
  // Applies the refill to the record and publishes the model.
  void UpdateModel();

  // The rules, pure over a record and a moment (the caller saves when they answer "changed").
  // Adds the units due; true when any was added (the clock then restarts at `now`).
  static bool Refill(EnergyPrefs_v1& record, const EnergySettingsBook& settings,
                     const engine::meta::LocalDateTime& now);
  static EnergyView View(const EnergyPrefs_v1& record, const EnergySettingsBook& settings,
                         const engine::meta::LocalDateTime& now);
  // True when a run may start; charges a unit unless the won missions are at most DisableToMission.
  // `charged` tells whether the record changed.
  static bool Consume(EnergyPrefs_v1& record, const EnergySettingsBook& settings, int lastMissionDone,
                      const engine::meta::LocalDateTime& now, bool& charged);

 private:
  EnergySettingsBook _settings;
  std::shared_ptr<EnergyModel> _model = std::make_shared<EnergyModel>();
};

}  // namespace game
