#pragma once
// The developer scene "Bestiary": the thirteen zombie kinds from their templates, in two rows on a street
// block, all going through their animated states together (2 s each, odd figures mirrored), so a
// screenshot at frame 60 + 120 n shows the n-th pose. Opened with `dreadlane --scene Bestiary`.
#include <array>
#include <string>

namespace game {

constexpr float kBestiaryPoseSeconds = 2.0f;
inline const std::array<std::string, 13> kBestiaryPoses = {
    "Wait1",   "Idle1", "WakeUp1",      "Move1", "Move2", "Move3", "Attack1",
    "Attack2", "Hit1",  "MoveSpecial1", "Jump1", "Dead1", "Dead2"};

// Registers the scene builder "Bestiary".
void RegisterBestiaryScene();

}  // namespace game
