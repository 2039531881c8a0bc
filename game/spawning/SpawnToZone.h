#pragma once
// One spawn order: what to place, in which lane pattern and depth of a half block, and how many (before
// the difficulty multiplier). Providers answer with them; enemy features request them over the bus.
#include "engine/meta/Members.h"
#include "game/data/EFieldObject.h"
#include "game/data/ESpawnZone.h"

namespace game {

struct SpawnToZone {
  EFieldObject Object = EFieldObject::Man;
  ESpawnZone SpawnZone = ESpawnZone::XXX;
  ESpawnDepth SpawnDepth = ESpawnDepth::Both;
  float Count = 0;

  bool operator==(const SpawnToZone&) const = default;

  static void Describe(engine::meta::Members<SpawnToZone>& m) {
    m.Field("Object", &SpawnToZone::Object);
    m.Field("SpawnZone", &SpawnToZone::SpawnZone);
    m.Field("SpawnDepth", &SpawnToZone::SpawnDepth);
    m.Field("Count", &SpawnToZone::Count);
  }
};

}  // namespace game
