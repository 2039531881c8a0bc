#pragma once
// The stars of one story mission, worked out from the mission record (not stored).

namespace game {

struct MissionStars {
  bool IsMainComplete = false;
  bool IsPerfectComplete = false;
  bool IsSideComplete = false;

  // 2 for main and perfect, 1 for main only, 0 otherwise; plus 1 for the side objective (0 to 3).
  int GetTotalStars() const {
    const int main = IsMainComplete ? (IsPerfectComplete ? 2 : 1) : 0;
    return main + (IsSideComplete ? 1 : 0);
  }
  friend bool operator==(const MissionStars&, const MissionStars&) = default;
};

}  // namespace game
