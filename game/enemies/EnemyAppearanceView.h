#pragma once
// The visual child of every enemy: turns the controller's states into animation triggers (state name and
// variant 1 to 3, drawn per state or fixed), sets the speeds chosen for each life and the alternating
// mirror, plays the enemy's sounds (a looping voice per state with random pauses, sounds tagged in the
// animations, sounds for destroyed body parts), and passes the animation moments back to the controller:
// the end of the wake-up, the end of the flinch, the end of the stop animation and the hit moment of an
// attack. A state without an entry that must end by itself (Hit, WakeUp) ends at once.
//
// Sounds fade with the distance to the player (silent beyond hearingDistance) and pan to his side.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/meta/GlmMeta.h"
#include "engine/meta/Members.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/enemies/EEnemyState.h"
#include "game/sound/SoundEffect.h"

namespace engine {
class Animator;
}

namespace game {

class BaseEnemyController;

// One animated state: how many trigger variants it has, or a fixed one (0-based).
struct ZombieAnim {
  EEnemyState State = EEnemyState::Wait;
  int NumberOfVariants = 1;
  std::optional<int> nonRandomTriggerIndex;
  std::string Log;
  static void Describe(engine::meta::Members<ZombieAnim>& m) {
    m.Field("State", &ZombieAnim::State);
    m.Field("NumberOfVariants", &ZombieAnim::NumberOfVariants);
    m.Field("nonRandomTriggerIndex", &ZombieAnim::nonRandomTriggerIndex);
    m.Field("Log", &ZombieAnim::Log);
  }
};

// A sound an animation asks for by tag ("Step", "Attack", "Death"...).
struct EnemyAnimSound {
  std::string Tag;
  std::optional<SoundEffect> Sound;
  bool HeadNeeded = false;                                   // silent once the head is gone
  engine::ChildRef<engine::AudioSource> SpecifyAudioSource;  // none: the first source among the parents
  static void Describe(engine::meta::Members<EnemyAnimSound>& m) {
    m.Field("Tag", &EnemyAnimSound::Tag);
    m.Field("Sound", &EnemyAnimSound::Sound);
    m.Field("HeadNeeded", &EnemyAnimSound::HeadNeeded).MayBeMissing();
    m.Field("SpecifyAudioSource", &EnemyAnimSound::SpecifyAudioSource).MayBeMissing();
  }
};

// The voice of a state: played after a random pause, once or again and again while the state lasts.
struct EnemyAnimRandomSound {
  EEnemyState OnState = EEnemyState::Wait;
  std::optional<SoundEffect> Sound;
  bool Loop = false;
  bool HeadNeeded = false;
  glm::vec2 RandomPause{0.0f, 0.0f};  // seconds, min and max
  static void Describe(engine::meta::Members<EnemyAnimRandomSound>& m) {
    m.Field("OnState", &EnemyAnimRandomSound::OnState);
    m.Field("Sound", &EnemyAnimRandomSound::Sound);
    m.Field("Loop", &EnemyAnimRandomSound::Loop).MayBeMissing();
    m.Field("HeadNeeded", &EnemyAnimRandomSound::HeadNeeded).MayBeMissing();
    m.Field("RandomPause", &EnemyAnimRandomSound::RandomPause).MayBeMissing();
  }
};

// The sound of a destroyed part (head, arm, body) or of a plain hit.
struct EnemyDamageSound {
  EEnemyDefect Defect = EEnemyDefect::RegularHit;
  std::optional<SoundEffect> Sound;
  engine::ChildRef<engine::AudioSource> AudioSource;  // none: the first source among the parents
  static void Describe(engine::meta::Members<EnemyDamageSound>& m) {
    m.Field("Defect", &EnemyDamageSound::Defect);
    m.Field("Sound", &EnemyDamageSound::Sound);
    m.Field("AudioSource", &EnemyDamageSound::AudioSource).MayBeMissing();
  }
};

class EnemyAppearanceView final : public engine::Component {
 public:
  // Alternates between consecutive enemies: every restart toggles it.
  static inline bool Mirror = false;

  std::vector<ZombieAnim> listAnims;
  std::vector<EnemyAnimSound> ZombieAnimSounds;
  engine::ChildRef<engine::AudioSource> StateDependencySource;
  std::vector<EnemyAnimRandomSound> StateDependencySounds;
  std::vector<EnemyDamageSound> DamageDependencySounds;
  float hearingDistance = 40;  // metres from the player; beyond it the enemy is not heard

  static void Describe(engine::meta::Members<EnemyAppearanceView>& m) {
    using T = EnemyAppearanceView;
    m.Field("listAnims", &T::listAnims);
    m.Field("ZombieAnimSounds", &T::ZombieAnimSounds).MayBeMissing();
    m.Field("StateDependencySource", &T::StateDependencySource).MayBeMissing();
    m.Field("StateDependencySounds", &T::StateDependencySounds).MayBeMissing();
    m.Field("DamageDependencySounds", &T::DamageDependencySounds).MayBeMissing();
    m.Field("hearingDistance", &T::hearingDistance).MayBeMissing();
  }
  static void Register();

  // From the controller.
  void CallTransition(EEnemyState state);
  void Restart(int moveAnimIndex, float commonSpeed, float moveSpeed);
  void SetNonRandomIndex(EEnemyState state, std::optional<int> index);
  void HandlerDestroyedPart(EEnemyDefect defect);
  // The first entry for `state`, or null.
  ZombieAnim* GetZombieAnim(EEnemyState state);
  // The animator's current state is named after `state` with variant 1, 2 or 3.
  bool IsProceed(EEnemyState state) const;
  // The trigger name an entry fires for a variant (0-based): "Move" + (variant + 1).
  static std::string TriggerName(EEnemyState state, int variant);
  // The last trigger fired (tests, debug).
  const std::string& LastTrigger() const { return _lastTrigger; }
  // How many sounds this view started (tests, debug).
  int SoundsPlayed() const { return _soundsPlayed; }

  // Animation events: AttackPlayer, WakeUpEnded, HitEnded, MoveEndedEnded, PlaySoundEffectByTag.
  bool ReceiveMessage(const std::string& name, const std::string& argument) override;
  void PlaySoundEffectByTag(const std::string& soundTag);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "EnemyAppearanceView"; }

 private:
  void Load(ZombieAnim& anim);
  bool HeadDetached() const;
  bool RunInProgress() const;
  engine::AudioSource* ParentSource();
  // Sets the source's volume and pan by where the player is; false when he is too far to hear.
  bool Place(engine::AudioSource& source) const;
  bool PlayOn(engine::AudioSource* source, std::optional<SoundEffect>& sound);
  engine::Routine StateSoundSequence();

  BaseEnemyController* _enemyController = nullptr;
  engine::Animator* _animator = nullptr;
  engine::Handle<engine::AudioSource> _parentSource;
  engine::RoutineId _stateSound = 0;
  std::string _lastTrigger;
  int _soundsPlayed = 0;
  // Variants and pauses are drawn from a generator of their own (seeded from the shared stream when a
  // run is seeded), so the look and sound of enemies leave the run's draws alone.
  static engine::RandomGenerator& VariantGenerator();
};

}  // namespace game
