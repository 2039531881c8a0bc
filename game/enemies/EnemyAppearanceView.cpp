/*
 * Turns enemy states into animation triggers and sounds, and carries animation events back to the
 * controller. Awake subscribes to the controller's callback lists; from then on an entered state
 * replaces the running voice routine and, if it has an entry, fires a trigger through Load. The
 * voice routine lives across frames and looks up the state itself, while tagged and damage sounds
 * start straight from their events. Sounds need a run in progress and go through PlayOn, which
 * sets volume and pan first. After a disable, Restart has to run before anything animates again.
 */
#include "game/enemies/EnemyAppearanceView.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/AvatarFX.h"
#include "game/enemies/BaseEnemyController.h"
#include "game/enemies/EnemyRun.h"
#include "game/enemies/StringHash.h"
#include "game/sound/SoundExtension.h"

namespace game {

void EnemyAppearanceView::Register() {
  engine::RegisterDescribedComponent<EnemyAppearanceView>("EnemyAppearanceView");
}

// One generator serves all views; it is created and seeded on the first call.
engine::RandomGenerator& EnemyAppearanceView::VariantGenerator() {
  static engine::RandomGenerator generator(engine::Random::ClockSeed());
  return generator;
}

std::string EnemyAppearanceView::TriggerName(EEnemyState state, int variant) {
  return StringHash::TriggerName(state, variant);
}

// The search starts at the parent, so a controller above wins over one on this object. Without a
// controller no handler is subscribed, and ReceiveMessage then accepts nothing but sound tags.
void EnemyAppearanceView::Awake() {
  _animator = gameObject().GetComponent<engine::Animator>();
  engine::Transform* parent = transform().parent();
  _enemyController = parent ? parent->gameObject().GetComponentInParent<BaseEnemyController>() : nullptr;
  if (!_enemyController) _enemyController = gameObject().GetComponent<BaseEnemyController>();
  if (!_enemyController) {
    engine::Log::Error("EnemyAppearanceView on " + gameObject().name() +
                       ": no enemy controller among the parents");
    return;
  }
  _enemyController->OnEnterState.push_back([this](EEnemyState s) { CallTransition(s); });
  _enemyController->OnRestartController.push_back(
      [this](int index, float common, float move) { Restart(index, common, move); });
  _enemyController->NonRandomAnimIndex.push_back(
      [this](EEnemyState s, std::optional<int> index) { SetNonRandomIndex(s, index); });
  _enemyController->OnDestroyed.push_back([this](EEnemyDefect d) { HandlerDestroyedPart(d); });
}

// Cancels any offset or turn the visual has picked up. The quaternion's first argument is w, so
// this one means no rotation; the scale is left as it was.
void EnemyAppearanceView::OnEnable() {
  transform().SetLocalPosition(glm::vec3(0.0f));
  transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void EnemyAppearanceView::OnDisable() {
  // OnEnable does not undo this: the animator stays off until Restart.
  if (_animator) _animator->SetEnabled(false);
  _stateSound = 0;  // the component's routines end with it
}

ZombieAnim* EnemyAppearanceView::GetZombieAnim(EEnemyState state) {
  for (auto& a : listAnims)
    if (a.State == state) return &a;
  return nullptr;
}

// The index holds for later entries of the state until it is replaced, and an empty one returns to
// random draws. A state without an entry in listAnims is ignored.
void EnemyAppearanceView::SetNonRandomIndex(EEnemyState state, std::optional<int> index) {
  if (ZombieAnim* a = GetZombieAnim(state)) a->nonRandomTriggerIndex = index;
}

// Fixes the walking variant, so later entries of Move play the same walk. Mirror is shared by all
// views and flips even when this one has no animator: if this enemy gets false, the next to
// restart gets true.
void EnemyAppearanceView::Restart(int moveAnimIndex, float commonSpeed, float moveSpeed) {
  if (_animator) _animator->SetEnabled(true);
  if (ZombieAnim* move = GetZombieAnim(EEnemyState::Move)) move->nonRandomTriggerIndex = moveAnimIndex;
  if (_animator) {
    _animator->SetFloat("CommonSpeedMultiplier", commonSpeed);
    _animator->SetFloat("MoveSpeedMultiplier", moveSpeed);
    _animator->SetBool("Mirror", Mirror);
  }
  Mirror = !Mirror;
}

// The voice routine is replaced before the callbacks below, because HitEnded or WakeUpEnd can
// enter another state and call this method again. Stored after them, the outer call's routine id
// would overwrite the inner one, and the newer voice could no longer be stopped.
void EnemyAppearanceView::CallTransition(EEnemyState state) {
  StopRoutine(_stateSound);
  _stateSound = gameObject().activeInHierarchy() ? StartRoutine(StateSoundSequence()) : 0;
  ZombieAnim* anim = GetZombieAnim(state);
  if (!anim && state == EEnemyState::Hit) {
    if (_enemyController) _enemyController->HitEnded();
    return;
  }
  if (!anim && state == EEnemyState::WakeUp) {
    if (_enemyController) _enemyController->WakeUpEnd();
    return;
  }
  if (anim) Load(*anim);
}

// A fixed index bypasses the draw and is not checked against NumberOfVariants; a count of zero or
// less is treated as one.
void EnemyAppearanceView::Load(ZombieAnim& anim) {
  const int variants = std::max(1, anim.NumberOfVariants);
  const int variant =
      anim.nonRandomTriggerIndex ? *anim.nonRandomTriggerIndex : VariantGenerator().Range(0, variants);
  const std::string name = TriggerName(anim.State, variant);
  const std::optional<int> hash = StringHash::StringToHash(name);
  // A name without a hash is logged and fires nothing, so _lastTrigger keeps the previous trigger.
  if (!hash) {
    engine::Log::Error(
        std::to_string(variant) + " " + engine::meta::EnumName(anim.State) + " " +
        (anim.nonRandomTriggerIndex ? std::to_string(*anim.nonRandomTriggerIndex) : std::string()));
    return;
  }
  _lastTrigger = name;
  if (_animator) _animator->SetTrigger(*hash);
}

// Relies on the animator's states bearing the same names as the triggers. Without an animator the
// answer is false.
bool EnemyAppearanceView::IsProceed(EEnemyState state) const {
  if (!_animator) return false;
  const std::string& current = _animator->currentStateName();
  for (int v = 0; v < StringHash::kVariants; ++v)
    if (current == TriggerName(state, v)) return true;
  return false;
}

// --- Sounds ---

bool EnemyAppearanceView::HeadDetached() const {
  // Without a controller or an avatar the head counts as still attached, so sounds that need it
  // may play.
  AvatarFX* fx = _enemyController ? _enemyController->Avatar() : nullptr;
  return fx && fx->IsHeadDetached();
}

bool EnemyAppearanceView::RunInProgress() const {
  IEnemyRun* run = EnemyRun::Get();
  return run && run->RunInProgress();
}

// The handle is filled on first use and looked up again whenever it is empty.
engine::AudioSource* EnemyAppearanceView::ParentSource() {
  if (!_parentSource) _parentSource = gameObject().GetComponentInParent<engine::AudioSource>();
  return _parentSource.Get();
}

// Distance is measured on the ground plane, so height does not quieten a sound. With
// hearingDistance 40, a player 20 m away gives near 0.5 and volume 0.25. Pan follows world x: 3 m
// to the side gives 0.35, and 6 m or more stays at 0.7. Without a player the source keeps its own
// volume and pan.
bool EnemyAppearanceView::Place(engine::AudioSource& source) const {
  IEnemyRun* run = EnemyRun::Get();
  if (!run || !run->PlayerExists()) return true;
  const glm::vec3 offset = transform().position() - run->PlayerPosition();
  const float distance = glm::length(glm::vec2(offset.x, offset.z));
  if (distance >= hearingDistance) return false;
  const float near = 1.0f - distance / hearingDistance;
  source.volume = near * near;
  source.panStereo = std::clamp(offset.x / 6.0f, -1.0f, 1.0f) * 0.7f;
  return true;
}

// Volume and pan are set once, at the start, and do not follow the player while the sound lasts.
// The counter rises only when Play reports success.
bool EnemyAppearanceView::PlayOn(engine::AudioSource* source, std::optional<SoundEffect>& sound) {
  if (!source || !Place(*source)) return false;
  if (!SoundExtension::Play(*source, sound)) return false;
  ++_soundsPlayed;
  return true;
}

engine::Routine EnemyAppearanceView::StateSoundSequence() {
  engine::AudioSource* source = StateDependencySource.Get();
  if (!RunInProgress() || !source || !_enemyController) co_return;
  source->Stop();
  // After this frame the state is read from the controller, so a state that ended inside its own
  // entry has already given way to its successor.
  co_await engine::WaitFrame{};
  const EEnemyState state = _enemyController->State();
  auto it = std::find_if(StateDependencySounds.begin(), StateDependencySounds.end(),
                         [state](const EnemyAnimRandomSound& s) { return s.OnState == state; });
  if (it == StateDependencySounds.end()) co_return;
  // This reference is held across the waits below, so StateDependencySounds must not be resized
  // while the routine runs.
  EnemyAnimRandomSound& entry = *it;
  for (;;) {
    // Every pass asks again: a head blown off during the pause or the last growl silences it.
    if (entry.HeadNeeded && HeadDetached()) co_return;
    // The two bounds may come in either order: (5, 2) and (2, 5) both give 2 to 5 seconds, and a
    // draw of 0.5 gives 3.5. Equal bounds give a fixed pause.
    const float low = std::min(entry.RandomPause.x, entry.RandomPause.y);
    const float high = std::max(entry.RandomPause.x, entry.RandomPause.y);
    const float pause = high > low ? low + VariantGenerator().Value01() * (high - low) : low;
    if (pause > 0) co_await engine::WaitSeconds{pause};
    if (entry.HeadNeeded && HeadDetached()) co_return;
    if (!(source = StateDependencySource.Get())) co_return;
    if (PlayOn(source, entry.Sound)) {
      // A source that has gone also ends the wait; otherwise the routine would hang here.
      co_await engine::WaitUntil{[this] {
        engine::AudioSource* s = StateDependencySource.Get();
        return !s || !s->isPlaying();
      }};
    } else {
      co_await engine::WaitFrame{};  // out of hearing or silent this time: try again after a pause
    }
    // An entry that does not loop gets a single attempt, even if that one was out of hearing.
    if (!entry.Loop) {
      if ((source = StateDependencySource.Get())) source->Stop();
      co_return;
    }
  }
}

// Every entry with the tag is tried, not just the first, so one tag can start several sounds.
void EnemyAppearanceView::PlaySoundEffectByTag(const std::string& soundTag) {
  if (!RunInProgress()) return;
  for (EnemyAnimSound& s : ZombieAnimSounds) {
    if (s.Tag != soundTag) continue;
    if (s.HeadNeeded && HeadDetached()) continue;
    PlayOn(s.SpecifyAudioSource ? s.SpecifyAudioSource.Get() : ParentSource(), s.Sound);
  }
}

void EnemyAppearanceView::HandlerDestroyedPart(EEnemyDefect defect) {
  if (!RunInProgress()) return;
  for (EnemyDamageSound& s : DamageDependencySounds)
    if (s.Defect == defect) PlayOn(s.AudioSource ? s.AudioSource.Get() : ParentSource(), s.Sound);
}

// Sound tags are handled before the controller check because they can play without one. They
// return true even if nothing was heard; false means an unknown name or no controller.
bool EnemyAppearanceView::ReceiveMessage(const std::string& name, const std::string& argument) {
  if (name == "PlaySoundEffectByTag") {
    PlaySoundEffectByTag(argument);
    return true;
  }
  if (!_enemyController) return false;
  if (name == "AttackPlayer") {
    _enemyController->TryDamageToPlayer();
  } else if (name == "WakeUpEnded") {
    _enemyController->WakeUpEnd();
  } else if (name == "HitEnded") {
    _enemyController->HitEnded();
  } else if (name == "MoveEndedEnded") {
    _enemyController->MoveEndEnded();
  } else {
    return false;
  }
  return true;
}

}  // namespace game
