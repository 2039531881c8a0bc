#pragma once
// Takes away a street object the player has left behind (or one absurdly far ahead): once every 21
// frames it compares its Z with the player's and sends the object back to the common pool (or
// destroys it). Spawned templates carry a DistanceAhead beyond the spawn distance.
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace game {

class DistanceKiller final : public engine::Component {
 public:
  float distance = 1;         // metres behind the player after which the object goes
  float DistanceAhead = 100;  // metres ahead of the player beyond which it goes
  bool returnToPool = true;

  // The object is out of range with the player at playerZ.
  bool OutOfRange(float playerZ) const;
  void Update() override;

  static void Describe(engine::meta::Members<DistanceKiller>& m) {
    m.Field("distance", &DistanceKiller::distance);
    m.Field("DistanceAhead", &DistanceKiller::DistanceAhead);
    m.Field("returnToPool", &DistanceKiller::returnToPool);
  }

 private:
  int _frames = 0;
};

}  // namespace game
