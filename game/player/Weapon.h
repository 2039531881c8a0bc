#pragma once
// A weapon in the player's hands, made from its template ("Weapons/<EWeapon name>") at the start of a
// run: owns its magazine and reserve, plays its animation phases and sounds, decides when a shot may
// leave, casts the shot's rays and hands the summed damage of the shot to every object hit. Three
// classes: Weapon (firearms, with an optional wind-up), WeaponMacedonic (two hands firing in turn)
// and WeaponBit (a bat whose magazine is stamina that refills by itself). The template names the
// class; the spawner sets WeaponType and the design data.
//
// Template children: "Model" (the animated model, with the Animation and OnReloadSupport),
// "ShootSource" and "ReloadSource" (audio sources); every particle system under "Model/.../Muzzle"
// plays on a shot, and the muzzle effects (flash quad, flash light) answer OnFire.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/jet/Action.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/books/WeaponParams.h"
#include "game/data/EWeapon.h"
#include "game/player/FieldTarget.h"
#include "game/player/IAmmoDisplay.h"
#include "game/run/HitInfo.h"
#include "game/sound/SoundEffect.h"

namespace engine {
class Animation;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

// One animation phase: clips on the weapon's animation player, how long it lasts, an optional sound.
struct AnimationContainer {
  std::vector<std::string> Animations;
  float Duration = 0;
  std::optional<SoundEffect> Sound;
  static void Describe(engine::meta::Members<AnimationContainer>& m) {
    m.Field("Animations", &AnimationContainer::Animations);
    m.Field("Duration", &AnimationContainer::Duration);
    m.Field("Sound", &AnimationContainer::Sound);
  }
};

enum class EReloadType : int { OneSimple = 0, RepeatSimple = 1, Individual = 2 };
DL_ENUM_NAMES(EReloadType, OneSimple, RepeatSimple, Individual)

enum class WeaponState : int { Idle = 0, PreFire = 1, FireDone = 2, Fire = 3, PostFire = 4 };

// What a weapon asks of the targeting: the aim progress and the range.
class IWeaponAim {
 public:
  virtual ~IWeaponAim() = default;
  // Aim progress of the marker, 0..1.
  virtual float GetMarkerTimeK1() const = 0;
  // The current weapon's range with upgrades.
  virtual float GetWeaponDistance() const = 0;
};

class Weapon : public engine::Component {
 public:
  WeaponParams weaponParams;
  AnimationContainer PreFire, Fire, PostFire;
  AnimationContainer PreReload;
  std::vector<AnimationContainer> ListReloadAnims;
  AnimationContainer PostReload;
  EReloadType ReloadType = EReloadType::OneSimple;
  EWeapon WeaponType = EWeapon::Thumper;

  // Raised with the hand that fired (0 for one-handed weapons); the muzzle effects listen.
  core::Action<int> OnFire;

  int curAmmo = 0;
  int _bagAmmo = 0;
  int _bagMaxAmmo = 0;
  bool reloading = false;
  bool breakReloading = false;
  float timeToNextFire = 0;
  WeaponState _weaponState = WeaponState::Idle;
  bool _isClickedPrevFrame = false;
  int soundHackCounter = 7;
  double lastTimeHottestSituation = -100;

  // Shared by every weapon: the run screen's ammunition display (taken when a weapon starts), the
  // player's recoil (true: the big-gun tween), the attack that follows a reload broken by fire, the
  // static-hit effect, and whether the run is in progress (reload sounds play only then).
  static inline std::function<IAmmoDisplay*()> FindRunScreen;
  // The run screen taken when a weapon starts, while it lives (a new run finds its own).
  static IAmmoDisplay* RunScreen();
  static void ForgetRunScreen() {
    _runScreen = nullptr;
    _runScreenLife.Reset();
  }
  static inline std::function<void(bool big)> Recoil;
  static inline std::function<void()> AttackAgain;
  static inline std::function<void(const engine::RaycastHit&)> StaticHitEffect;
  static inline std::function<bool()> RunInProgress;

  // Loads the unlocked upgrades (into this weapon's copy of the design data), fills the magazine and
  // half the reserve.
  void Init();
  // The run starts: remembers the run screen, reloads if needed, shows the counter.
  void Go();
  virtual void Reload();
  virtual void UpdateGUI();
  // An attack request for this frame (target may be none); true when a shot left.
  virtual bool Attack(IFieldObject* curTarget, IWeaponAim* targeting);
  virtual void OnUpdate() {}
  virtual void DoFireGun(IFieldObject* curTarget, IWeaponAim* targeting);

  void AddAmmoToBag();
  bool IsEmpty() const { return curAmmo <= 0; }
  bool IsFullyEmpty() const { return curAmmo <= 0 && _bagAmmo <= 0; }
  int Capacity() const { return weaponParams.GetBaseAmmoWithUpgrades(); }
  // Stops every running sequence of this weapon (when it is hidden).
  void Stop();
  // Snaps the model to its ready pose.
  void Show();
  void ResetTimeToNextFire() { timeToNextFire = Fire.Duration; }
  void OnFinishReloadEvent();
  void OnStartReloadEvent() {}
  void OnLastFireEvent();
  // The reload sequence is moving rounds or finishing (a clip event that arrives then is ignored).
  bool InReloadSequence() const;

  // The rays of one shot: origin (camera centre on the near plane) and directions.
  struct Rays {
    glm::vec3 origin{0.0f};
    std::vector<glm::vec3> directions;
  };
  Rays GetProjectileRays(IFieldObject* curTarget) const;
  // Casts the rays, sums the damage per object, applies it; true when anything was damaged.
  bool FireProjectile(IFieldObject* curTarget, IWeaponAim* targeting);
  // Rays cast by this weapon so far and objects hit (the run's summary line).
  static inline long long shotsFired = 0;
  static inline long long hitsLanded = 0;

  void Awake() override;
  void Update() override;
  std::string TypeName() const override { return "Weapon"; }

  static void Describe(engine::meta::Members<Weapon>& m) {
    using T = Weapon;
    m.Field("PreFire", &T::PreFire).MayBeMissing();
    m.Field("Fire", &T::Fire);
    m.Field("PostFire", &T::PostFire).MayBeMissing();
    m.Field("PreReload", &T::PreReload).MayBeMissing();
    m.Field("ListReloadAnims", &T::ListReloadAnims).MayBeMissing();
    m.Field("PostReload", &T::PostReload).MayBeMissing();
    m.Field("ReloadType", &T::ReloadType);
    m.Field("WeaponType", &T::WeaponType).MayBeMissing();
  }

 protected:
  // The hand OnFire reports for the shot just fired: 0 for one-handed weapons.
  virtual int FiringHand() const { return 0; }
  void FireMethod(IFieldObject* curTarget, IWeaponAim* targeting);
  void ShootSound();
  void PlayReloadSource(std::optional<SoundEffect>& sound);
  void PlayAnims(const std::vector<std::string>& clips, float duration);
  void AfterShotAmmo(int consumed);
  engine::Routine PreFireSequence();
  engine::Routine PostFireSequence();
  engine::Routine PlayReloadAnims(std::vector<const AnimationContainer*> iterations, int count);
  engine::Routine DelayedReload(float delay);

  engine::Handle<engine::Animation> _anim;
  engine::Handle<engine::AudioSource> _shootSource, _reloadSource;
  std::vector<engine::Handle<engine::ParticleSystem>> FireParticles;
  std::vector<std::pair<IFieldObject*, HitInfo>> _damageMap;
  static inline IAmmoDisplay* _runScreen = nullptr;
  static inline engine::Handle<engine::Component> _runScreenLife;
  engine::RoutineId _reloadRoutine = 0;
  bool _movingRounds = false;
};

// Two hands firing in turn: no wind-up, one round per shot.
class WeaponMacedonic : public Weapon {
 public:
  std::vector<std::string> AnimationsTwo;
  bool isLeft = true;
  bool Attack(IFieldObject* curTarget, IWeaponAim* targeting) override;
  std::string TypeName() const override { return "WeaponMacedonic"; }
  static void Describe(engine::meta::Members<WeaponMacedonic>& m) {
    m.Base<Weapon>();
    m.Field("AnimationsTwo", &WeaponMacedonic::AnimationsTwo);
  }

 protected:
  // The hand of the shot just fired: 1 when it used the Fire clips.
  int FiringHand() const override { return _lastHand; }
  int _lastHand = 0;
};

// The bat: swings in turn, hits DamageMarker seconds after the swing, stamina refills by itself.
class WeaponBit final : public WeaponMacedonic {
 public:
  std::optional<SoundEffect> DamageClip;
  float DamageMarker = 0.3f;
  float TimeRestore = 0.1f;
  double _lastTimeRestore = 0;
  void Reload() override {}
  void UpdateGUI() override;
  void OnUpdate() override;
  void DoFireGun(IFieldObject* curTarget, IWeaponAim* targeting) override;
  std::string TypeName() const override { return "WeaponBit"; }
  static void Describe(engine::meta::Members<WeaponBit>& m) {
    m.Base<WeaponMacedonic>();
    m.Field("DamageClip", &WeaponBit::DamageClip).MayBeMissing();
    m.Field("DamageMarker", &WeaponBit::DamageMarker);
    m.Field("TimeRestore", &WeaponBit::TimeRestore);
  }

 private:
  engine::Routine Swing(FieldTarget target, IWeaponAim* targeting, int hand);
};

// Forwards the model's animation events to the weapon above it: "OnReloaded" (logs "REload" and
// finishes the reload), "OnStartReload", "OnLastFire".
class OnReloadSupport final : public engine::Component {
 public:
  void Awake() override;
  bool ReceiveMessage(const std::string& name, const std::string& argument) override;

 private:
  engine::Handle<Weapon> _weapon;
};

}  // namespace game
