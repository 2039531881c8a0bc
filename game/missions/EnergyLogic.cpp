/*
 * Manages a stock of energy that refills with time, without a running timer: the record keeps a
 * count and a start time, and the units due are worked out from the clock. Refill, View and
 * Consume work on the record, settings and time passed in, while the member methods apply them to
 * the saved record. UpdateModel is the common last step, adding due units, saving if needed and
 * publishing the values to the model.
 */
#include "game/missions/EnergyLogic.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/meta/Calendar.h"
#include "game/books/Books.h"
#include "game/data/EnergyPrefs_v1.h"
#include "game/data/MissionPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/missions/TransactionManager.h"

namespace game {

namespace {
double SecondsBetween(const engine::meta::LocalDateTime& from, const engine::meta::LocalDateTime& to) {
  // Uses the UTC parts, so a change of time zone or daylight saving adds or removes no energy.
  return std::chrono::duration<double>(to.Utc - from.Utc).count();
}
}  // namespace

std::string EnergyModel::ToString() const {
  return "MaxEnergy: " + MaxEnergy.ToString() + ", CurrentEnergy: " + CurrentEnergy.ToString() +
         ", CurrentEnergyCeiling: " + CurrentEnergyCeiling.ToString() + ", Fully: " + Fully.ToString() +
         ", NextEnergyFilled01: " + NextEnergyFilled01.ToString() +
         ", UntilNextFilled: " + UntilNextFilled.ToString();
}

EnergyLogic::EnergyLogic() : EnergyLogic(Books::EnergySettings()) {}

EnergyLogic::EnergyLogic(const EnergySettingsBook& settings) : _settings(settings) {
  _model->MaxEnergy.Set(_settings.MaxEnergy);
}

bool EnergyLogic::Refill(EnergyPrefs_v1& record, const EnergySettingsBook& s,
                         const engine::meta::LocalDateTime& now) {
  const double elapsed = SecondsBetween(record.StartingRefillAtTime, now);
  // The clamp gives 0 when the clock was set back and caps a long absence at one full stock. With
  // 2.5 units elapsed, the loop below adds two, or fewer if the stock fills first.
  double units = std::clamp(elapsed / s.SecondsToRefillOne, 0.0, static_cast<double>(s.MaxEnergy));
  bool added = false;
  for (; units >= 1; units -= 1)
    if (record.CurrentEnergy < s.MaxEnergy) {
      ++record.CurrentEnergy;
      added = true;
    }
  // The start time moves only when something was added; moving it on every call would keep the
  // first unit from ever completing.
  if (added) record.StartingRefillAtTime = now;  // the part of a unit beyond the whole ones is lost
  return added;
}

EnergyView EnergyLogic::View(const EnergyPrefs_v1& record, const EnergySettingsBook& s,
                             const engine::meta::LocalDateTime& now) {
  EnergyView v;
  v.current = record.CurrentEnergy;
  v.fully = record.CurrentEnergy >= s.MaxEnergy;
  // The level now being filled, or the current one when nothing is filling.
  v.ceiling = v.fully ? v.current : v.current + 1;
  if (!v.fully) {
    const double elapsed = SecondsBetween(record.StartingRefillAtTime, now);
    const double units = std::clamp(elapsed / s.SecondsToRefillOne, 0.0, static_cast<double>(s.MaxEnergy));
    // With 300 seconds per unit and 90 elapsed, this is 0.3 and 210 seconds remain.
    v.next01 = static_cast<float>(units - std::floor(units));
    const double left = std::nearbyint(s.SecondsToRefillOne - elapsed);  // halves to even
    v.untilNext = std::chrono::duration_cast<core::TimeSpan>(std::chrono::duration<double>(left));
  }
  return v;
}

bool EnergyLogic::Consume(EnergyPrefs_v1& record, const EnergySettingsBook& s, int lastMissionDone,
                          const engine::meta::LocalDateTime& now, bool& charged) {
  charged = false;
  // The limit is inclusive: with DisableToMission at 3, play is free until mission 4 has been won.
  // Success without a charge leaves the record untouched, which is why charged is reported
  // separately.
  if (s.DisableToMission >= lastMissionDone) return true;
  if (record.CurrentEnergy <= 0) return false;
  // Without this restart, the old start time would give the spent unit back at the next Refill.
  // Below full, the running wait is kept.
  if (record.CurrentEnergy >= s.MaxEnergy)
    record.StartingRefillAtTime = now;  // time spent full does not count
  --record.CurrentEnergy;
  charged = true;
  return true;
}

bool EnergyLogic::TryConsumeEnergy() {
  if (!Prefs::Energy || !Prefs::Mission) return false;
  bool charged = false;
  const bool ok = Consume(*Prefs::Energy, _settings, Prefs::Mission->LastMissionIndexDone,
                          engine::Calendar::Now(), charged);
  if (charged) Prefs::Save(*Prefs::Energy);
  UpdateModel();
  return ok;
}

bool EnergyLogic::TryRefillEnergy() {
  if (!Prefs::Energy) return false;
  // Tested before the transaction, so a full stock costs nothing.
  if (Prefs::Energy->CurrentEnergy >= _settings.MaxEnergy) {
    engine::Log::Info("Energy is full: no refill bought");
    return false;
  }
  if (!TransactionManager::TryTransaction(_settings.RefillCost.Amount(), _settings.RefillCost.IsPremium()))
    return false;
  // The purchase adds no units itself: it moves the start 100 days back, and Refill, called from
  // UpdateModel, then finds up to MaxEnergy units due. This fills the stock as long as a complete
  // refill takes no more than 100 days.
  Prefs::Energy->StartingRefillAtTime.Utc = engine::Calendar::Now().Utc - std::chrono::hours(24 * 100);
  Prefs::Save(*Prefs::Energy);
  UpdateModel();
  return true;
}

bool EnergyLogic::AddOnce() {
  if (!Prefs::Energy) return true;
  Prefs::Energy->CurrentEnergy = std::min(Prefs::Energy->CurrentEnergy + 1, _settings.MaxEnergy);
  Prefs::Save(*Prefs::Energy);
  UpdateModel();
  return true;
}

void EnergyLogic::HandleUpdate() { UpdateModel(); }

void EnergyLogic::UpdateModel() {
  if (!Prefs::Energy) return;
  const engine::meta::LocalDateTime now = engine::Calendar::Now();
  // Saves only when a unit was added, so regular updates do not write the record each time. Refill
  // comes before View, and both use the same now, so the shown progress belongs to the new count.
  if (Refill(*Prefs::Energy, _settings, now)) Prefs::Save(*Prefs::Energy);
  const EnergyView v = View(*Prefs::Energy, _settings, now);
  _model->CurrentEnergy.Set(v.current);
  _model->Fully.Set(v.fully);
  _model->NextEnergyFilled01.Set(v.next01);
  _model->CurrentEnergyCeiling.Set(v.ceiling);
  _model->UntilNextFilled.Set(v.untilNext);
}

}  // namespace game
