#pragma once
// The game's analytics events, all through one door: each call names its event (with the
// generation suffix) and its parameters in order and hands them to the sink. Until a platform
// service is connected the sink writes them to the log at debug level ("Event: <name> params: ...").
// Main thread only.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class AnalyticsService {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  using Sink = std::function<void(const std::string& fullName, const Params& params)>;
  static constexpr const char* kToken = "b25";

  // A story mission run starts (the intro).
  static void StartLevel(int level);
  // A story mission won for the first time.
  static void NewLevelUnlocked(int level);
  static void EndLevelWinOrNotWin(int level, bool win);
  // The end of every run: the run type's name and the two weapons carried, with the run's metres
  // and kills.
  static void EndGameLev(const std::string& runType, const std::string& firstWeapon,
                         const std::string& secondWeapon, int distance, int kills);

  // name + "_b25", then the sink.
  static void CallEvent(const std::string& eventName, const Params& params);
  // The label of the tier `value` falls in ("less 1", "4_5", "20+"); tiers are inclusive starts.
  static std::string GetTier(float value, const std::vector<int>& tiersFromInclusive);
  // The log text of a call.
  static std::string LogText(const std::string& fullName, const Params& params);
  // Replaces where events go (tests record them); an empty sink restores the log.
  static void SetSink(Sink sink);
};

}  // namespace game
