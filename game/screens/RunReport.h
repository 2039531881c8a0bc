#pragma once
// The figures of the run being played, kept up to date every frame by the run screen, for the
// one-line JSON report that a --mission run prints at its end.
#include <string>

namespace game {

struct RunReport {
  bool started = false;
  int mission = 0;
  int meters = 0;
  int kills = 0;
  double seconds = 0;  // game time since the run started
  bool died = false;

  // {"mission":1,"metres":83,"kills":0,"seconds":12.500,"died":false}
  std::string JsonLine() const;
  static RunReport& Current();
};

}  // namespace game
