#pragma once
// The player's forward running along +Z, stopped by shelters the body cannot pass; the zombie wave
// that closes in behind a stopped player, its bites, the danger indicator and the shelter events;
// the camera's fall on death. On the player's object, next to its physics body and box collider.
#include <string>

#include <glm/vec3.hpp>

#include "core/jet/FloatJet.h"
#include "core/jet/IntJet.h"
#include "engine/meta/EnumNames.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace engine {
class Animation;
class Rigidbody;
}  // namespace engine

namespace game {

enum class EShelterState : int { Normal = 0, Shelter = 1, ShelterWarning = 2, ShelterDamage = 3 };
DL_ENUM_NAMES(EShelterState, Normal, Shelter, ShelterWarning, ShelterDamage)

class PlayerMovement final : public engine::Component {
 public:
  static constexpr float WaveLen = 12.0f;
  static constexpr float PhaseWarning = 3.0f;

  // Template fields.
  float forwardSpeed = 6;
  float forwardSpeedWithMinigun = 2;
  float strafeSpeed = 1;
  std::string moveAnimation = "CameraBob";  // the object whose Animation plays the camera bob

  core::IntJet State;  // EShelterState
  core::FloatJet DangerIndicator;

  bool IsStop() const { return _isStop; }
  float ZombieBackZ() const { return _zombieBackZ; }
  bool WithMinigun() const { return _withMinigun; }

  // This physics step's sideways input (-1..1); a non-zero one leaves a shelter.
  void Turn(float x);
  void TakeMinigun() { _withMinigun = true; }
  void OnDie();
  void KillCamera();

  // The state for a distance d from the wave front (z minus the front): standing, or running.
  static EShelterState StateFor(bool isStop, float d);

  void Awake() override;
  void FixedUpdate() override;

  static void Describe(engine::meta::Members<PlayerMovement>& m) {
    m.Field("forwardSpeed", &PlayerMovement::forwardSpeed);
    m.Field("forwardSpeedWithMinigun", &PlayerMovement::forwardSpeedWithMinigun);
    m.Field("strafeSpeed", &PlayerMovement::strafeSpeed);
    m.Field("moveAnimation", &PlayerMovement::moveAnimation);
  }

 private:
  engine::Routine ZombieWave();
  engine::Routine BackZombieEat();
  void UpdatePauseState(bool pause);
  void CrossFade(const char* clip, float time);
  void Move();
  engine::Animation* Bob();

  engine::Handle<engine::Rigidbody> _body;
  engine::Handle<engine::Animation> _bob;
  glm::vec3 movement{0.0f};
  float _zombieBackZ = -12;
  float _lastZ = 0;
  float _lastTurnTime = 0;
  float _lastZPusblished = 0;
  bool _isStop = false;
  bool _needLaunch = true;
  bool _withMinigun = false;
  bool _isPause = false;
  engine::RoutineId _wave = 0;
};

}  // namespace game
