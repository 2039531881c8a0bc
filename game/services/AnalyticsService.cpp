/*
 * Turns game happenings into named events with text parameters. The level and run methods only
 * build a name and a parameter list; CallEvent adds the suffix and passes both to the installed
 * sink, or to the debug log if none is set. The sink is shared by the whole process.
 */
#include "game/services/AnalyticsService.h"

#include "engine/base/Log.h"

namespace game {

namespace {
AnalyticsService::Sink& CurrentSink() {
  // Created on first use, so a sink can be set even during static initialisation.
  static AnalyticsService::Sink sink;
  return sink;
}
}  // namespace

void AnalyticsService::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

std::string AnalyticsService::LogText(const std::string& fullName, const Params& params) {
  std::string text;
  // Each pair ends in a space, so one parameter gives "level_index:3 " before the line break.
  for (const auto& [key, value] : params) text += key + ":" + value + " ";
  return "Event: " + fullName + " params: " + text + "\n";
}

void AnalyticsService::CallEvent(const std::string& eventName, const Params& params) {
  const std::string full = eventName + "_" + kToken;
  if (const Sink& sink = CurrentSink()) {
    sink(full, params);
    return;
  }
  engine::Log::Debug(LogText(full, params));
}

// Tiers must be in ascending order. With 1, 2, 4, 6, 20, a value of 0.5 gives "less 1", 1 gives
// "1" because the next tier is adjacent, 4.7 gives "4_5" and 20 gives "20+". No tiers give an
// empty label.
std::string AnalyticsService::GetTier(float value, const std::vector<int>& tiers) {
  if (tiers.empty()) return {};
  if (value < static_cast<float>(tiers.front())) return "less " + std::to_string(tiers.front());
  if (value >= static_cast<float>(tiers.back())) return std::to_string(tiers.back()) + "+";
  for (size_t i = 0; i + 1 < tiers.size(); ++i) {
    if (value >= static_cast<float>(tiers[i]) && value < static_cast<float>(tiers[i + 1])) {
      if (tiers[i + 1] == tiers[i] + 1) return std::to_string(tiers[i]);
      return std::to_string(tiers[i]) + "_" + std::to_string(tiers[i + 1] - 1);
    }
  }
  return {};
}

void AnalyticsService::StartLevel(int level) {
  CallEvent("level_start", {{"level_index", std::to_string(level)}});
}

void AnalyticsService::NewLevelUnlocked(int level) {
  CallEvent("level_complete", {{"level_index", std::to_string(level)}});
}

void AnalyticsService::EndLevelWinOrNotWin(int level, bool win) {
  // The level is part of the name here, so level 7 sends "tryNewLevel_7_b25".
  CallEvent("tryNewLevel_" + std::to_string(level), {{"completed", win ? "True" : "False"}});
}

void AnalyticsService::EndGameLev(const std::string& runType, const std::string& firstWeapon,
                                  const std::string& secondWeapon, int distance, int kills) {
  CallEvent("finish_MAIN_All", {{"fWeapon", firstWeapon},
                                {"sWeapon", secondWeapon},
                                {"runType", runType},
                                {"distance", std::to_string(distance)},
                                {"kills", std::to_string(kills)}});
}

}  // namespace game
