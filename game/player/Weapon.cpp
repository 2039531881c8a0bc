/*
 * Fires, reloads and animates the player's weapons, with variants for two hands and for the bat.
 * Attack checks ammunition, reload, pre-fire state and cooldown, then goes through FireMethod and
 * DoFireGun to FireProjectile, which adds up damage per object before applying it. AfterShotAmmo
 * then takes the rounds and schedules a reload when the magazine runs dry. Update counts the
 * cooldown down and moves the pre-fire and post-fire states by the flag that Attack sets, so
 * sustained fire needs an Attack call every frame. Init must run before Go, because it fills the
 * counts that Reload compares.
 */
#include "game/player/Weapon.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/bus/BusEventManager.h"
#include "core/timing/TimeScaleManager.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/data/Prefs.h"
#include "game/events/EventFewZombieKill.h"
#include "game/events/EventWeaponEmpty.h"
#include "game/player/Progress.h"
#include "game/sound/SoundExtension.h"

namespace game {

namespace {

engine::GameObject* FindChild(engine::GameObject& root, const std::string& name) {
  for (engine::Transform* child : root.transform().children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
  }
  return nullptr;
}

// Once a node named Muzzle is met, the flag stays set for its whole subtree, so particle systems
// on differently named children below it are collected too.
void CollectMuzzles(engine::GameObject& go, std::vector<engine::Handle<engine::ParticleSystem>>& out,
                    bool inMuzzle) {
  inMuzzle = inMuzzle || go.name() == "Muzzle";
  if (inMuzzle) {
    for (auto* p : go.GetComponents<engine::ParticleSystem>()) out.emplace_back(p);
  }
  for (engine::Transform* child : go.transform().children())
    CollectMuzzles(child->gameObject(), out, inMuzzle);
}

}  // namespace

void Weapon::Awake() {
  _anim = gameObject().GetComponentInChildren<engine::Animation>(true);
  lastTimeHottestSituation = -100;
  if (auto* go = FindChild(gameObject(), "ReloadSource"))
    _reloadSource = go->GetComponent<engine::AudioSource>();
  if (auto* go = FindChild(gameObject(), "ShootSource"))
    _shootSource = go->GetComponent<engine::AudioSource>();
  if (!_reloadSource) engine::Log::Error("Reload Audio Source is null");
  if (!_shootSource) engine::Log::Error("Shoot Audio Source is null");
  FireParticles.clear();
  CollectMuzzles(gameObject(), FireParticles, false);
}

void Weapon::Init() {
  if (Progress::WeaponRecordIfLoaded()) {
    weaponParams.LoadUpgrades(Progress::GetUnlockedUpgradesList(WeaponType));
  } else {
    weaponParams.ResetUpgrades();
  }
  // Read after the upgrades are loaded, so that the first magazine can include them. The bag
  // starts half full, rounded down: a limit of 15 gives 7.
  curAmmo = Capacity();
  _bagAmmo = weaponParams.MaxAmmoInBag / 2;
  _bagMaxAmmo = weaponParams.MaxAmmoInBag;
}

void Weapon::Go() {
  if (!_runScreenLife && FindRunScreen) {
    _runScreen = FindRunScreen();
    // The interface pointer says nothing about the screen's life, so its component is held in a
    // handle and RunScreen gives the pointer out only while that handle is alive. A screen that is
    // not a component is dropped.
    _runScreenLife = dynamic_cast<engine::Component*>(_runScreen);
    if (!_runScreenLife) _runScreen = nullptr;
  }
  Reload();
  UpdateGUI();
}

IAmmoDisplay* Weapon::RunScreen() { return _runScreenLife ? _runScreen : nullptr; }

void Weapon::UpdateGUI() {
  if (IAmmoDisplay* screen = RunScreen(); screen && gameObject().activeInHierarchy()) {
    screen->SetAmmo(curAmmo, _bagAmmo);
  }
}

void Weapon::AddAmmoToBag() {
  // Rounds above the limit are lost: 55 in a bag of 60 plus a box of 20 gives 60.
  _bagAmmo = std::clamp(_bagAmmo + weaponParams.AddAmmoFromBox, 0, _bagMaxAmmo);
  // Reload gives up when the bag is empty, so a magazine that ran dry then has to be reloaded once
  // rounds arrive.
  if (IsEmpty()) Reload();
  UpdateGUI();
}

void Weapon::Stop() {
  // This cuts a reload off before its closing lines, so the routine number and the moving flag
  // that it would have reset are cleared here.
  StopAllRoutines();
  _reloadRoutine = 0;
  _movingRounds = false;
}

// The tiny duration gives a huge playback speed, 500 for 0.5 s of clips, so the firing clips are
// over almost at once.
void Weapon::Show() { PlayAnims(Fire.Animations, 0.001f); }

void Weapon::OnLastFireEvent() {
  if (_shootSource) SoundExtension::Play(*_shootSource, weaponParams.lastFireSound);
}

// A remembered number is not proof that the sequence still runs, so the scheduler is asked as
// well.
bool Weapon::InReloadSequence() const { return _reloadRoutine != 0 && IsRoutineRunning(_reloadRoutine); }

void Weapon::OnFinishReloadEvent() {
  UpdateGUI();
  reloading = false;
  // The request is copied and both flags are cleared before AttackAgain, because an Attack made
  // from that callback would be refused while reloading is still set.
  const bool attack = breakReloading;
  breakReloading = false;
  if (attack && AttackAgain) AttackAgain();
}

bool Weapon::Attack(IFieldObject* curTarget, IWeaponAim* targeting) {
  // Set before the refusals below, so a held trigger counts for Update even in frames without a
  // shot.
  _isClickedPrevFrame = true;
  lastTimeHottestSituation = engine::Time::timeSinceLevelLoad;
  if (IsEmpty()) return false;
  if (reloading) {
    // PlayReloadAnims sees this after the current round and ends early; OnFinishReloadEvent then
    // calls AttackAgain.
    if (ReloadType == EReloadType::RepeatSimple) breakReloading = true;
    return false;
  }
  // A weapon with a pre-fire time shoots only in state Fire. The first call starts the wind-up,
  // and calls made during wind-up or wind-down are refused. With a duration of 0 the states are
  // skipped and the cooldown alone decides.
  if (PreFire.Duration > 0) {
    switch (_weaponState) {
      case WeaponState::Idle:
        _weaponState = WeaponState::PreFire;
        StartRoutine(PreFireSequence());
        return false;
      case WeaponState::PreFire:
      case WeaponState::FireDone:
      case WeaponState::PostFire:
        return false;
      case WeaponState::Fire:
        break;
    }
  }
  if (timeToNextFire > 0) return false;
  FireMethod(curTarget, targeting);
  return true;
}

void Weapon::Update() {
  if (timeToNextFire > 0) timeToNextFire -= engine::Time::deltaTime;
  OnUpdate();
  // FireDone marks the end of the wind-up. If Attack was called since the last Update it becomes
  // Fire, otherwise the wind-down starts. Fire likewise lasts until one Update finds no call.
  if (_weaponState == WeaponState::FireDone && _isClickedPrevFrame) {
    _weaponState = WeaponState::Fire;
  } else if (_weaponState == WeaponState::FireDone ||
             (_weaponState == WeaponState::Fire && !_isClickedPrevFrame)) {
    _weaponState = WeaponState::PostFire;
    StartRoutine(PostFireSequence());
  }
  // Cleared after the tests above, so each Update sees only the calls made since the one before.
  _isClickedPrevFrame = false;
}

engine::Routine Weapon::PreFireSequence() {
  PlayAnims(PreFire.Animations, PreFire.Duration);
  PlayReloadSource(PreFire.Sound);
  co_await engine::WaitSeconds{PreFire.Duration};
  _weaponState = WeaponState::FireDone;
}

engine::Routine Weapon::PostFireSequence() {
  PlayAnims(PostFire.Animations, PostFire.Duration);
  PlayReloadSource(PostFire.Sound);
  co_await engine::WaitSeconds{PostFire.Duration};
  _weaponState = WeaponState::Idle;
}

void Weapon::PlayAnims(const std::vector<std::string>& clips, float duration) {
  engine::Animation* anim = _anim.Get();
  if (!anim) return;
  anim->Stop();
  float sum = 0;
  for (const auto& c : clips) sum += anim->GetClipLength(c);
  // One speed fits the whole chain into the duration: clips of 0.6 s and 0.4 s in 0.5 s play at
  // speed 2. A duration of 0 keeps normal speed.
  const float speed = duration > 0 ? sum / duration : 1.0f;
  bool first = true;
  for (const auto& c : clips) {
    if (first) {
      anim->Play(c);
      first = false;
    } else {
      anim->PlayQueued(c);
    }
    if (auto* state = anim->GetState(c)) state->speed = speed;
  }
}

void Weapon::FireMethod(IFieldObject* curTarget, IWeaponAim* targeting) {
  timeToNextFire = Fire.Duration;
  PlayAnims(Fire.Animations, Fire.Duration);
  DoFireGun(curTarget, targeting);
  AfterShotAmmo(weaponParams.ConsumeBulletsInShot);
}

void Weapon::AfterShotAmmo(int consumed) {
  curAmmo -= consumed;
  if (curAmmo <= 0) {
    // A shot that takes 2 rounds with 1 left would give -1; the counter stops at 0.
    curAmmo = 0;
    core::BusEventManager<EventWeaponEmpty>::Publish(this, EventWeaponEmpty());
    // Waiting for the length of the shot lets the firing clips finish, since a reload stops the
    // animation.
    StartRoutine(DelayedReload(Fire.Duration));
  }
  UpdateGUI();
}

engine::Routine Weapon::DelayedReload(float delay) {
  co_await engine::WaitSeconds{delay};
  Reload();
}

void Weapon::DoFireGun(IFieldObject* curTarget, IWeaponAim* targeting) {
  const EWeaponType kind = weaponParams.WeaponType;
  if (Recoil) Recoil(kind == EWeaponType::Shotgun || kind == EWeaponType::Sniper);
  FireProjectile(curTarget, targeting);
  ShootSound();
  OnFire.Invoke(FiringHand());
}

void Weapon::ShootSound() {
  engine::AudioSource* source = _shootSource.Get();
  if (!source) return;
  if (source->isPlaying()) {
    // After a start from silence the counter is 9, so the ninth shot in a row that finds the
    // source still playing stops it first. The next cut then comes after a random number of such
    // shots.
    if (--soundHackCounter <= 0) {
      source->Stop();
      soundHackCounter = engine::Random::Range(7, 15);
    }
  } else {
    soundHackCounter = 9;
  }
  SoundExtension::Play(*source, weaponParams.shootSound,
                       std::clamp(core::TimeScaleManager::TotalScale(), 0.3f, 1.0f));
}

void Weapon::PlayReloadSource(std::optional<SoundEffect>& sound) {
  if (!sound || !_reloadSource) return;
  // Reload sounds are dropped outside a run; without a RunInProgress callback they are played.
  if (RunInProgress && !RunInProgress()) return;
  SoundExtension::Play(*_reloadSource, sound, std::clamp(core::TimeScaleManager::TotalScale(), 0.5f, 1.0f));
}

Weapon::Rays Weapon::GetProjectileRays(IFieldObject* curTarget) const {
  Rays rays;
  glm::vec3 forward(0, 0, 1);
  if (engine::Camera* cam = engine::Camera::main()) {
    rays.origin = cam->ViewportToWorldPoint(glm::vec3(0.5f, 0.5f, cam->nearClipPlane));
    forward = cam->transform().forward();
  } else {
    rays.origin = transform().position();
    forward = transform().forward();
  }
  // Two projectiles are treated as one, since the fan below needs at least three rays.
  const int n = std::max(1, weaponParams.ShootProjectiles == 2 ? 1 : weaponParams.ShootProjectiles);
  glm::vec3 aimed;
  if (curTarget) {
    aimed = curTarget->GetFirePoint() - rays.origin;
    // A fire point right at the origin has no direction, and normalising a zero vector would give
    // NaN.
    if (glm::length(aimed) < 1e-5f) aimed = forward;
  } else {
    aimed = forward;
    aimed.y = n == 1 ? -0.01f : -0.09f;
  }
  aimed = glm::normalize(aimed);
  rays.directions.push_back(aimed);
  if (n < 3) return rays;
  const float half = weaponParams.spreadAngle / 2;
  // The first ray goes straight at the aim and the other n - 1 form the fan. With spreadAngle 10
  // and n = 6 the step is 2.5, giving -5, -2.5, 0, 2.5 and 5 degrees, each shifted by up to 0.625.
  const float step = weaponParams.spreadAngle / static_cast<float>(n - 2);
  for (int i = 1; i < n; ++i) {
    const float jitter = engine::Random::Range(-step / 4, step / 4);
    const float angle = step * static_cast<float>(i - 1) - half + jitter;
    const glm::quat q = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0));
    rays.directions.push_back(q * aimed);
  }
  return rays;
}

bool Weapon::FireProjectile(IFieldObject* curTarget, IWeaponAim* targeting) {
  for (auto& p : FireParticles) {
    if (p) p->Play();
  }
  _damageMap.clear();
  const float range = targeting ? targeting->GetWeaponDistance() : weaponParams.GetBaseDistanceWithUpgrades();
  const float k = targeting ? targeting->GetMarkerTimeK1() : 0.0f;
  const Rays rays = GetProjectileRays(curTarget);
  ++shotsFired;
  for (const glm::vec3& dir : rays.directions) {
    std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(rays.origin, dir, range);
    if (hits.empty()) continue;
    // Nearest first, because the wall stop, the penetration count and the damage falloff below
    // depend on the order along the ray.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.distance < b.distance; });
    // Each ray starts again with full damage. The rounds used per shot multiply it, so a shot that
    // costs 2 rounds does double damage.
    float d = weaponParams.GetDynamicDamage(k) * static_cast<float>(weaponParams.ConsumeBulletsInShot);
    int penetrated = 0;
    for (const engine::RaycastHit& hit : hits) {
      if (hit.distance > range) break;
      if (!hit.collider || !hit.collider->enabled()) continue;
      engine::GameObject& go = hit.collider->gameObject();
      if (go.isStatic) {
        if (StaticHitEffect) StaticHitEffect(hit);
        break;
      }
      IFieldObject* object = go.GetComponentInParent<IFieldObject>();
      // Dead objects let the ray through without using up penetration.
      if (!object || object->IsDead()) continue;
      auto it = std::find_if(_damageMap.begin(), _damageMap.end(),
                             [&](const auto& e) { return e.first == object; });
      // One entry per object collects the damage of several rays, so a shotgun blast reaches it as
      // a single hit with the sum. Place and distance come from the first hit recorded.
      if (it == _damageMap.end()) {
        HitInfo info;
        info.Hit = hit;
        info.WeaponParams = &weaponParams;
        info.Distance = hit.distance;
        _damageMap.emplace_back(object, info);
        it = _damageMap.end() - 1;
      }
      it->second.AddToDamage(d);
      // Counted before the test, so a limit of 1 stops at the first object. With damage 100,
      // factor 0.5 and limit 3 the objects take 100, 50 and 25.
      if (++penetrated >= weaponParams.penetrateZombiesCount) break;
      d *= weaponParams.penetrateDamageFactor;
    }
  }
  // Objects may die (and go back to the pool) while damage is handed out: hold them by life.
  std::vector<std::pair<FieldTarget, HitInfo>> targets;
  targets.reserve(_damageMap.size());
  for (auto& [object, info] : _damageMap) targets.emplace_back(FieldTarget(object), info);
  _damageMap.clear();
  int killed = 0;
  for (auto& [target, info] : targets) {
    if (IFieldObject* object = target.Get()) {
      // Counts objects, not rays, so several pellets in one enemy add 1.
      ++hitsLanded;
      if (object->ApplyWeaponDamage(info)) ++killed;
    }
  }
  if (killed > 1) core::BusEventManager<EventFewZombieKill>::Publish(this, EventFewZombieKill(killed));
  // True when something was hit, whether or not it died; the bat plays its impact sound on this.
  return !targets.empty();
}

void Weapon::Reload() {
  if (curAmmo >= Capacity() || _bagAmmo <= 0 || reloading) return;
  reloading = true;
  _weaponState = WeaponState::Idle;
  // The bag may hold less than is missing: 8 missing and 3 in the bag moves 3.
  const int count = std::min(Capacity() - curAmmo, _bagAmmo);
  if (ListReloadAnims.empty()) {
    engine::Log::Error("Weapon " + gameObject().name() + " has no reload animations");
    // The entry is added before pointers into this list are taken. The reload routine keeps those
    // pointers while it waits, so the list must not change size during a reload.
    ListReloadAnims.emplace_back();
  }
  std::vector<const AnimationContainer*> iterations;
  switch (ReloadType) {
    case EReloadType::OneSimple:
      iterations.push_back(&ListReloadAnims[0]);
      break;
    case EReloadType::RepeatSimple:
      // One pass per round, which lets a click break off between rounds.
      for (int i = 0; i < count; ++i) iterations.push_back(&ListReloadAnims[0]);
      break;
    case EReloadType::Individual: {
      // Upgrades can raise the count past the authored list: the last entry serves.
      const int index = std::clamp(count - 1, 0, static_cast<int>(ListReloadAnims.size()) - 1);
      iterations.push_back(&ListReloadAnims[index]);
      break;
    }
  }
  if (gameObject().activeInHierarchy())
    _reloadRoutine = StartRoutine(PlayReloadAnims(std::move(iterations), count));
}

engine::Routine Weapon::PlayReloadAnims(std::vector<const AnimationContainer*> iterations, int count) {
  if (_anim) _anim->Stop();
  PlayAnims(PreReload.Animations, PreReload.Duration);
  PlayReloadSource(PreReload.Sound);
  co_await engine::WaitSeconds{PreReload.Duration};
  if (_anim) _anim->Stop();
  const AnimationContainer& first = *iterations.front();
  float sum = 0;
  if (_anim) {
    for (const auto& c : first.Animations) sum += _anim->GetClipLength(c);
  }
  const float duration = first.Duration;
  // Taken from the first pass and used for the rest, which fits because a repeated reload plays
  // the same entry each time.
  const float speed = duration > 0 ? sum / duration : 1.0f;
  _movingRounds = true;
  for (const AnimationContainer* it : iterations) {
    PlayReloadSource(const_cast<AnimationContainer*>(it)->Sound);
    if (_anim) {
      for (const auto& c : it->Animations) {
        _anim->PlayQueued(c, engine::QueueMode::PlayNow);
        if (auto* s = _anim->GetState(c)) s->speed = speed;
      }
    }
    co_await engine::WaitSeconds{duration / 2};
    // Rounds move halfway through a pass: the whole count when there is one pass, otherwise one at
    // a time. A reload stopped early keeps what has already moved.
    const int moved = iterations.size() == 1 ? count : 1;
    curAmmo += moved;
    _bagAmmo -= moved;
    UpdateGUI();
    co_await engine::WaitSeconds{duration / 2};
    if (breakReloading) break;
  }
  _movingRounds = false;
  if (_anim) _anim->Stop();
  // After an interruption the closing animation runs in a third of its time, so the requested shot
  // comes sooner.
  const float post = breakReloading ? PostReload.Duration / 3 : PostReload.Duration;
  PlayAnims(PostReload.Animations, post);
  PlayReloadSource(PostReload.Sound);
  co_await engine::WaitSeconds{post};
  // Cleared before the finish call, because AttackAgain may lead to a new reload whose number must
  // not be overwritten.
  _reloadRoutine = 0;
  OnFinishReloadEvent();
}

// Two hands.

bool WeaponMacedonic::Attack(IFieldObject* curTarget, IWeaponAim* targeting) {
  // There are no pre-fire states here, and a click during a reload is refused without shortening
  // it.
  if (IsEmpty() || reloading || timeToNextFire > 0) return false;
  timeToNextFire = Fire.Duration;
  PlayAnims(isLeft ? Fire.Animations : AnimationsTwo, Fire.Duration);
  // Stored before the switch, so it names the hand that fires this shot: 1 for left, 0 for the
  // other.
  _lastHand = isLeft ? 1 : 0;
  isLeft = !isLeft;
  DoFireGun(curTarget, targeting);
  AfterShotAmmo(1);
  return true;
}

// The bat.

void WeaponBit::UpdateGUI() {
  // The counter is hidden only while the bat is the weapon in hand.
  if (IAmmoDisplay* screen = RunScreen(); screen && gameObject().activeInHierarchy()) screen->DisableAmmo();
}

// Gives back one charge at a time, at most one per TimeRestore and not during the cooldown. The
// time stamp also moves on when the charges are full, so the first one after a swing may come
// sooner than a full period.
void WeaponBit::OnUpdate() {
  const double now = engine::Time::timeSinceLevelLoad;
  if (now - _lastTimeRestore > TimeRestore && timeToNextFire <= 0) {
    _lastTimeRestore = now;
    if (curAmmo < Capacity()) {
      ++curAmmo;
      UpdateGUI();
    }
  }
}

// Replaces the gun's version: there is no recoil, and the hit and OnFire wait for the moment of
// impact in Swing.
void WeaponBit::DoFireGun(IFieldObject* curTarget, IWeaponAim* targeting) {
  ShootSound();
  StartRoutine(Swing(FieldTarget(curTarget), targeting, _lastHand));
}

engine::Routine WeaponBit::Swing(FieldTarget target, IWeaponAim* targeting, int hand) {
  // The routine outlives this call, so the aim is watched through a handle. If it is gone at
  // impact, the swing uses the weapon's own range and zero aim progress.
  engine::Handle<engine::Component> aimLife(dynamic_cast<engine::Component*>(targeting));
  co_await engine::WaitSeconds{DamageMarker};
  // The target may have been destroyed or pooled during the swing: then the swing cuts the air ahead.
  IWeaponAim* aim = aimLife ? targeting : nullptr;
  if (FireProjectile(target.Get(), aim) && DamageClip && _shootSource) {
    if (auto clip = DamageClip->GetClip()) _shootSource->PlayOneShot(clip);
  }
  // The hand was passed in by value, so a later swing cannot change which one is reported.
  OnFire.Invoke(hand);
}

// Animation events.

void OnReloadSupport::Awake() {
  if (engine::Transform* parent = transform().parent())
    _weapon = parent->gameObject().GetComponentInParent<Weapon>();
}

// The three known names count as handled even when the weapon is gone; other names return false.
bool OnReloadSupport::ReceiveMessage(const std::string& name, const std::string&) {
  Weapon* weapon = _weapon.Get();
  if (name == "OnReloaded") {
    if (!weapon) return true;
    engine::Log::Error("REload");
    // The reload sequence finishes the reload itself; an event meanwhile would reload twice.
    if (!weapon->InReloadSequence()) weapon->OnFinishReloadEvent();
    return true;
  }
  if (name == "OnStartReload") {
    if (weapon) weapon->OnStartReloadEvent();
    return true;
  }
  if (name == "OnLastFire") {
    if (weapon) weapon->OnLastFireEvent();
    return true;
  }
  return false;
}

}  // namespace game
