#pragma once
// Short number forms for the enemies' behaviour lines in the log ("6.5", "12").
#include <cstdio>
#include <string>

namespace game {

inline std::string EnemyLogNumber(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  std::string s = text;
  if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
  return s;
}

}  // namespace game
