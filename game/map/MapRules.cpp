/*
 * Computes the map's header, fog edge, card visibility and scroll positions from plain numbers,
 * keeping no state. The record version of ComputeHeader only sums the stars and hands over to the
 * version that takes two numbers. Spot indexes are 0-based, so spot `done` belongs to mission done
 * + 1.
 */
#include "game/map/MapRules.h"

#include <algorithm>
#include <cmath>

#include "game/data/MissionPrefs_v1.h"

namespace game::MapRules {

Header ComputeHeader(const MissionPrefs_v1& record) {
  const int done = std::max(0, static_cast<int>(record.LastMissionIndexDone));
  int extra = 0;
  // Mission 0 counts its main star as earned, so it adds nothing unless the lists name it.
  for (int i = 0; i <= done; ++i) extra += record.GetMissionStars(i).GetTotalStars() - 1;
  return ComputeHeader(done, extra);
}

Header ComputeHeader(int done, int extraStars) {
  Header h;
  h.Done = done;
  h.ExtraStars = extraStars;
  // The floor of 20 keeps a few early stars from counting too much: 3 done with 6 extra gives r =
  // 0.3, not 1.
  const int d = std::max(2 * done, 20);
  const double r = d == 0 ? 0.0 : static_cast<double>(extraStars) / d;
  h.Progress = (r * r + done / 100.0) * 0.5;
  h.Fill = static_cast<float>(h.Progress + 0.01);
  // For 50 done and 100 extra, r = 1, progress is 0.75 and the tier 6. The 1e-9 keeps a rounding
  // error from lifting such an exact value to tier 7.
  h.Tier = std::clamp(static_cast<int>(std::ceil(h.Progress * kTierCount - 1e-9)), 1, kTierCount);
  h.StarsEarned = extraStars + done;
  h.StarsAvailable = 3 * done;
  return h;
}

std::optional<float> FogLeftEdge(const std::vector<float>& spotX, int done) {
  if (done > kFogLastMission || done < 0 || done >= static_cast<int>(spotX.size())) return std::nullopt;
  return spotX[static_cast<size_t>(done)] + kFogOffset;
}

bool WantsCard(int i, float spotX, float scrollX, float viewWidth, int done) {
  // These two spots keep their cards however far away the map is scrolled.
  if (i == done || i == done + 1) return true;
  const float x = scrollX + spotX;  // the spot's x from the view's left edge
  return x >= -kCardReachLeft && x <= viewWidth + kCardReachRight;
}

// In a view 1080 wide, a spot at x = 900 gives 540 - 900 = -360.
glm::vec2 ConvertToMapPos(glm::vec2 spot, float viewWidth) { return {viewWidth * 0.5f - spot.x, -spot.y}; }

glm::vec2 ClampScroll(glm::vec2 position, float viewWidth, float contentWidth) {
  // Content narrower than the view would make the lower bound positive, above the upper one, which
  // std::clamp does not allow; 0 pins it instead.
  const float minX = std::min(0.0f, viewWidth - contentWidth);
  return {std::clamp(position.x, minX, 0.0f), 0.0f};
}

}  // namespace game::MapRules
