#include "game/screens/RunReport.h"

#include <cstdio>

namespace game {

RunReport& RunReport::Current() {
  static RunReport report;
  return report;
}

std::string RunReport::JsonLine() const {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "{\"mission\":%d,\"metres\":%d,\"kills\":%d,\"seconds\":%.3f,\"died\":%s,\"shots\":%lld,"
                "\"hits\":%lld,\"coins\":%lld,\"gems\":%lld}",
                mission, meters, kills, seconds, died ? "true" : "false", shots, hits, coins, gems);
  return buf;
}

}  // namespace game
