/*
 * Keeps the quality level as one process-wide index into the names, clamped when set, so 5 becomes
 * 1 and -1 becomes 0.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {
namespace {
int g_level = 1;
}  // namespace

int QualitySettings::GetQualityLevel() { return g_level; }
void QualitySettings::SetQualityLevel(int level) {
  g_level = std::clamp(level, 0, static_cast<int>(names().size()) - 1);
}
const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> n{"Low", "High"};
  return n;
}

}  // namespace engine
