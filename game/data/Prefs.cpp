#include "game/data/Prefs.h"

#include <tuple>
#include <type_traits>

#include "engine/base/Log.h"

namespace game {

namespace {

// Every game record, once, in registration order: the pointer of Prefs that holds it.
constexpr auto kRecords = std::make_tuple(
    &Prefs::UserFlags, &Prefs::Settings, &Prefs::Weapon, &Prefs::Mission, &Prefs::ObjectsMeet, &Prefs::Dev,
    &Prefs::Statistic, &Prefs::DayMission, &Prefs::Explosion, &Prefs::Equip, &Prefs::Energy, &Prefs::Money,
    &Prefs::VideoReward, &Prefs::DailyRetention, &Prefs::AnalyticsPrefs);
static_assert(std::tuple_size_v<decltype(kRecords)> == 15);

// Calls f(slot) for each record's pointer slot (a T**), in registration order.
template <class F>
void ForEachRecord(F&& f) {
  std::apply([&](auto... slot) { (f(slot), ...); }, kRecords);
}

template <class Slot>
using RecordOf = std::remove_pointer_t<std::remove_pointer_t<Slot>>;

}  // namespace

void Prefs::Init() {
  core::PrefsCore::Init(kPostfix);
  // Whoever clears the records (a reload, a test's fixture, the state reset) empties the table with them.
  core::PrefsCore::SetClearListener([] { ForEachRecord([](auto slot) { *slot = nullptr; }); });
  ForEachRecord([](auto slot) { *slot = &core::PrefsCore::RegisterAndLoad<RecordOf<decltype(slot)>>(); });
}

void Prefs::Clear() {
  core::PrefsCore::Clear();
  ForEachRecord([](auto slot) { *slot = nullptr; });
}

void Prefs::Reload() {
  engine::Log::Info("Reload prefs");
  core::PrefsCore::Clear();
  Init();
}

std::vector<std::unique_ptr<core::BasePrefs>> Prefs::CreateAllDefaults() {
  std::vector<std::unique_ptr<core::BasePrefs>> all;
  all.push_back(std::make_unique<core::VersionPrefs>());
  ForEachRecord([&all](auto slot) { all.push_back(std::make_unique<RecordOf<decltype(slot)>>()); });
  return all;
}

}  // namespace game
