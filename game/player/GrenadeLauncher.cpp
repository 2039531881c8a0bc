/*
 * Loads the chosen explosive for the run and throws it on request. Go fills the kind, template and
 * count; Attack then starts two independent routines, one for the cooldown and one that moves the
 * grenade frame by frame. The count is kept here for Ready and the display, and written back to
 * the record after each throw. The flight ends when the grenade reports itself dead, vanishes or
 * exceeds the time limit.
 */
#include "game/player/GrenadeLauncher.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/books/Books.h"
#include "game/data/ExplosionPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/player/Grenade.h"
#include "game/player/IAmmoDisplay.h"
#include "game/player/Weapon.h"

namespace game {

void GrenadeLauncher::Awake() {
  if (auto* attack = PlayerAttack::Instance()) attack->GrenadeLauncher = this;
}

void GrenadeLauncher::OnDestroy() {
  // Clears the link only if it still points here, so a launcher that registered later is not cut
  // off.
  if (auto* attack = PlayerAttack::Instance(); attack && attack->GrenadeLauncher == this)
    attack->GrenadeLauncher = nullptr;
}

ExplosionPrefs_v1* GrenadeLauncher::Record() const { return Prefs::Explosion; }

void GrenadeLauncher::Go() {
  // Cleared first, so that without a record or a chosen explosive the count stays 0 and Ready
  // answers no.
  _currentCount = 0;
  _grenade.clear();
  ExplosionPrefs_v1* record = Record();
  activeGrenade = record ? record->ActiveExplosion : std::nullopt;
  if (activeGrenade) {
    _grenade = Books::Explosive()[*activeGrenade].Grenade;
    // Adds a zero entry for a kind that has none and leaves an existing count as it is.
    auto it = record->ExplosionToCount.try_emplace(*activeGrenade, 0).first;
    _currentCount = it->second.Value();
  }
  UpdateGui();
}

void GrenadeLauncher::UpdateGui() {
  if (Weapon::FindRunScreen)
    if (IAmmoDisplay* screen = Weapon::FindRunScreen()) screen->SetGrenadeAmmo(_currentCount);
}

void GrenadeLauncher::Attack(IFieldObject*, PlayerTargeting*) {
  if (!Ready()) return;
  // Set before anything else, so a second call finds Ready false until EndCoolDown has run.
  CoolDown = true;
  StartRoutine(EndCoolDown());
  StartRoutine(RunGrenade());
  --_currentCount;
  ++thrown;
  engine::Log::Info("Grenade thrown, " + std::to_string(_currentCount) + " left");
  if (ExplosionPrefs_v1* record = Record(); record && activeGrenade) {
    record->ExplosionToCount[*activeGrenade] = _currentCount;
    Prefs::Save(*record);
  }
  UpdateGui();
}

engine::Routine GrenadeLauncher::EndCoolDown() {
  co_await engine::WaitSeconds{CoolDownTime};
  CoolDown = false;
}

engine::Routine GrenadeLauncher::RunGrenade() {
  engine::GameObject* go = engine::Templates::Instantiate(_grenade);
  if (!go) co_return;
  go->transform().SetPosition(transform().position());
  go->transform().SetRotation(transform().rotation());
  // Kinematic, because the loop below sets the position itself and physics must not move the body
  // as well.
  if (auto* rb = go->GetComponent<engine::Rigidbody>()) rb->SetKinematic(true);
  Grenade* grenade = go->GetComponent<Grenade>();
  if (!grenade) engine::Log::Error("Grenade template \"" + _grenade + "\" has no Grenade component");
  _last = grenade;
  // The grenade may be destroyed while this routine waits, so both pointers are looked up again
  // through handles after each frame.
  engine::Handle<engine::GameObject> life(go);
  engine::Handle<Grenade> alive(grenade);
  const double start = engine::Time::timeSinceLevelLoad;
  const glm::vec3 from = go->transform().position();
  while (true) {
    co_await engine::WaitFrame{};
    engine::GameObject* g = life.Get();
    if (!g || !g->activeInHierarchy()) break;
    const float t = static_cast<float>(engine::Time::timeSinceLevelLoad - start);
    if (t >= kMaxFlight || (grenade && (!alive || alive->IsDead()))) break;
    // Offsets are added to the start point along the world axes. With the default curves, t = 1.2
    // gives 18 forward and 2 down, so a throw from height 1.5 ends at -0.5, where the grenade's
    // Update blows it up.
    g->transform().SetPosition(from + glm::vec3(0, TimeMoveToY.Evaluate(t), TimeMoveToZ.Evaluate(t)));
  }
}

}  // namespace game
