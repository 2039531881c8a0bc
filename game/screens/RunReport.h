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
  long long shots = 0;     // shots fired by the player's weapons
  long long hits = 0;      // objects those shots damaged (one per object per shot)
  long long limbs = 0;     // limbs torn off zombies
  long long barrels = 0;   // barrels blown up
  long long grenades = 0;  // grenades thrown
  long long coins = 0;     // coins the finish screen paid for the run
  long long gems = 0;      // gems it paid

  // {"mission":1,"metres":83,"kills":0,"seconds":12.500,"died":false,"shots":40,"hits":31,"limbs":4,
  //  "barrels":2,"grenades":1,"coins":0,"gems":0}
  std::string JsonLine() const;
  static RunReport& Current();
};

}  // namespace game
