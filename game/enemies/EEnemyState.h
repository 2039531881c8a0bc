#pragma once
// The states of an enemy (values fixed) and what a hit destroyed.
#include "engine/meta/EnumNames.h"

namespace game {

enum class EEnemyState : int {
  Wait = 0,
  Idle = 1,
  Wander = 2,
  WakeUp = 3,
  Move = 4,
  MoveEnded = 5,
  Attack = 6,
  Hit = 7,
  Dead = 8,
  Jump = 9,
  MoveSpecial = 10,
};
DL_ENUM_NAMES(EEnemyState, Wait, Idle, Wander, WakeUp, Move, MoveEnded, Attack, Hit, Dead, Jump, MoveSpecial)

// What a hit destroyed, for sounds and effects.
enum class EEnemyDefect : int { Head = 0, Arm = 1, Body = 2, RegularHit = 3 };
DL_ENUM_NAMES(EEnemyDefect, Head, Arm, Body, RegularHit)

}  // namespace game
