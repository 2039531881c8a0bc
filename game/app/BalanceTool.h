#pragma once
// `dreadlane balance`: plays story missions headless with the bot, several runs each, one process
// per run (the game's state is process-wide) on all cores, and reports wins, stars, time, kills,
// deaths and the causes of losses as a table and a CSV file.
#include <string>
#include <vector>

namespace game {

// One finished run as its JSON line tells it.
struct BalanceRun {
  int mission = 0;
  bool ended = false;  // a JSON line came back
  bool mainDone = false;
  bool died = false;
  int stars = 0;
  double seconds = 0;
  int kills = 0;
};

// Reads the figures of one JSON line of a --mission run (ended is false when it is not one).
BalanceRun ParseRunLine(const std::string& line);

// The command; `args` are the words after "balance". Exit status: 0 when every mission was won at
// least once, 1 when one never was, 2 for bad options.
int RunBalance(const std::vector<std::string>& args);

}  // namespace game
