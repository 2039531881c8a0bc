/*
 * Keeps one process-wide record of the run and formats it as a single JSON line.
 */
#include "game/screens/RunReport.h"

#include <cstdio>

namespace game {

RunReport& RunReport::Current() {
  static RunReport report;
  return report;
}

std::string RunReport::JsonLine() const {
  char buf[512];
  // Arguments must follow the order and types of the format: the long long counters need %lld, the
  // int fields %d.
  std::snprintf(
      buf, sizeof buf,
      "{\"mission\":%d,\"metres\":%d,\"kills\":%d,\"seconds\":%.3f,\"died\":%s,\"shots\":%lld,"
      "\"hits\":%lld,\"limbs\":%lld,\"barrels\":%lld,\"grenades\":%lld,\"coins\":%lld,\"gems\":%lld,"
      "\"main_done\":%s,\"side_done\":%s,\"stars\":%d}",
      mission, meters, kills, seconds, died ? "true" : "false", shots, hits, limbs, barrels, grenades, coins,
      gems, mainDone ? "true" : "false", sideDone ? "true" : "false", stars);
  return buf;
}

}  // namespace game
