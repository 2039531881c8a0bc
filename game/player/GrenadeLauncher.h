#pragma once
// Throws the explosive chosen for the run: on the player's camera rig; the attack asks it through
// IGrenadeLauncher. A throw starts a cooldown, creates the grenade from its template and flies it
// along two curves (forward and height offsets over time, ending below the ground so every grenade
// blows), and saves the pieces left at once (a crash never gives a thrown grenade back).
#include <optional>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/data/EExplosive.h"
#include "game/player/PlayerAttack.h"

namespace game {

class Grenade;
struct ExplosionPrefs_v1;

class GrenadeLauncher final : public engine::Component, public IGrenadeLauncher {
 public:
  // Longest scripted flight in seconds.
  static constexpr float kMaxFlight = 10.0f;
  // Grenades thrown since the run began (the run report).
  static inline long long thrown = 0;

  engine::AnimationCurve TimeMoveToZ = engine::AnimationCurve::Linear(0, 0, 1.2f, 18);
  engine::AnimationCurve TimeMoveToY = engine::AnimationCurve::EaseInOut(0, 0, 1.2f, -2);
  float CoolDownTime = 1;
  bool CoolDown = false;
  std::optional<EExplosive> activeGrenade;

  int CurrentCount() const { return _currentCount; }
  const std::string& GrenadeTemplate() const { return _grenade; }
  // The grenade of the last throw (null once it is gone).
  Grenade* LastGrenade() const { return _last.Get(); }

  // At play start: the chosen kind, its template and the pieces owned (from the explosion record).
  void Go() override;
  bool Ready() const override { return _currentCount > 0 && !CoolDown; }
  void Attack(IFieldObject* curTarget, PlayerTargeting* targeting) override;
  void UpdateGui();

  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::meta::Members<GrenadeLauncher>& m) {
    m.Field("TimeMoveToZ", &GrenadeLauncher::TimeMoveToZ);
    m.Field("TimeMoveToY", &GrenadeLauncher::TimeMoveToY);
    m.Field("CoolDownTime", &GrenadeLauncher::CoolDownTime);
  }

 private:
  engine::Routine RunGrenade();
  engine::Routine EndCoolDown();
  ExplosionPrefs_v1* Record() const;
  int _currentCount = 0;
  std::string _grenade;
  engine::Handle<Grenade> _last;
};

}  // namespace game
