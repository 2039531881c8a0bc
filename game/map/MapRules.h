#pragma once
// The mission map's rules as plain functions over the mission record: the header (tier, stars,
// missions done), where the fog starts, which spots get a card, and the scroll position that
// centres a spot. The map's screens call them; tests call them without a scene.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace game {

struct MissionPrefs_v1;

namespace MapRules {

constexpr int kTierCount = 8;
constexpr int kStoryMissions = 100;
// Past this many won missions the fog is gone.
constexpr int kFogLastMission = 84;
// The fog starts this far right of the current mission's spot.
constexpr float kFogOffset = 300.0f;
// A spot gets its card when it lies within this far left of the view's left edge, or this far
// right of its right edge.
constexpr float kCardReachLeft = 1400.0f;
constexpr float kCardReachRight = 320.0f;
// The spawner looks again once the map has moved this far.
constexpr float kCardRescanDistance = 10.0f;

struct Header {
  int Done = 0;            // L: the highest story mission won
  int ExtraStars = 0;      // perfect-run and side stars of missions 1..L
  double Progress = 0;     // (r^2 + L/100) / 2 with r = extra / max(2L, 20)
  float Fill = 0;          // the tier circle's fill: progress + 0.01
  int Tier = 1;            // ceil(progress * 8), kept within 1..8
  int StarsEarned = 0;     // extra + L
  int StarsAvailable = 0;  // 3 L
};

// The header from the record (the stars of missions 0..L as the record gives them).
Header ComputeHeader(const MissionPrefs_v1& record);
// The same from L and the extra stars.
Header ComputeHeader(int done, int extraStars);

// The fog's left edge (x in the map's content) for `done` won missions over the spots' x positions;
// none when the fog is hidden (more than 84 done, or no spot for the current mission).
std::optional<float> FogLeftEdge(const std::vector<float>& spotX, int done);

// Whether spot `i` (0-based) should have a card with the content scrolled to `scrollX` in a view
// `viewWidth` wide: near the view, or the spot of the last won or the current mission.
bool WantsCard(int i, float spotX, float scrollX, float viewWidth, int done);

// The content position that centres a spot at `spot` in a view `viewWidth` wide.
glm::vec2 ConvertToMapPos(glm::vec2 spot, float viewWidth);

// The content position kept within the scrollable range: x from (viewWidth - contentWidth) to 0.
glm::vec2 ClampScroll(glm::vec2 position, float viewWidth, float contentWidth);

}  // namespace MapRules

}  // namespace game
