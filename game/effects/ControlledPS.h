#pragma once
// On every pooled effect: plays its particles on the first frame after it is enabled (once the caller
// has placed it) and sends the object back to the effects pool once they are done or after
// secondsToPool, whichever comes first.
#include <string>

#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class ControlledPS final : public engine::Component {
 public:
  float secondsToPool = 5;

  // An instance of the effect template at `path` from the effects pool (created when the pool has
  // none idle; without a pool, straight from the template). Null when the template is missing.
  static engine::GameObject* GetFromPool(const std::string& path);
  // Back to the effects pool (destroyed without one); a return during a return does nothing.
  void ReturnToPool();
  // Any particle system of the object or its children still emitting or holding particles.
  bool IsAlive() const;

  void OnEnable() override;
  void Update() override;

  static void Describe(engine::meta::Members<ControlledPS>& m) {
    m.Field("secondsToPool", &ControlledPS::secondsToPool);
  }

 private:
  void PlayParticles();
  double _enabledAt = 0;
  bool _returning = false;
  bool _playPending = false;
  bool _everPlayed = false;
};

}  // namespace game
