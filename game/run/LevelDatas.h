#pragma once
// Sizes of the street shared by the level and the spawners.
namespace game::LevelDatas {

// Every block is this long along Z; every block position is a multiple of it.
constexpr float BLOCK_LENGTH = 38.0f;

}  // namespace game::LevelDatas
