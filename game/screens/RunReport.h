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
  bool mainDone = false;   // the mission's main task was completed
  bool sideDone = false;   // its side task was completed
  int stars = 0;           // the run's stars (0 to 3)

  // {"mission":1,"metres":83,"kills":0,"seconds":12.500,"died":false,"shots":40,"hits":31,"limbs":4,
  //  "barrels":2,"grenades":1,"coins":0,"gems":0,"main_done":true,"side_done":false,"stars":2}
  std::string JsonLine() const;
  // The program quits once the run has ended (--quit-at-end).
  static inline bool QuitAtEnd = false;
  static RunReport& Current();
};

}  // namespace game
