#include "game/enemies/EnemyAppearanceView.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/BaseEnemyController.h"

namespace game {

void EnemyAppearanceView::Register() {
  engine::RegisterDescribedComponent<EnemyAppearanceView>("EnemyAppearanceView");
}

engine::RandomGenerator& EnemyAppearanceView::VariantGenerator() {
  static engine::RandomGenerator generator(engine::Random::ClockSeed());
  return generator;
}

std::string EnemyAppearanceView::TriggerName(EEnemyState state, int variant) {
  return engine::meta::EnumName(state) + std::to_string(variant + 1);
}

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
}

void EnemyAppearanceView::OnEnable() {
  transform().SetLocalPosition(glm::vec3(0.0f));
  transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void EnemyAppearanceView::OnDisable() {
  if (_animator) _animator->SetEnabled(false);
}

ZombieAnim* EnemyAppearanceView::GetZombieAnim(EEnemyState state) {
  for (auto& a : listAnims)
    if (a.State == state) return &a;
  return nullptr;
}

void EnemyAppearanceView::SetNonRandomIndex(EEnemyState state, std::optional<int> index) {
  if (ZombieAnim* a = GetZombieAnim(state)) a->nonRandomTriggerIndex = index;
}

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

void EnemyAppearanceView::CallTransition(EEnemyState state) {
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

void EnemyAppearanceView::Load(ZombieAnim& anim) {
  const int variants = std::max(1, anim.NumberOfVariants);
  const int variant =
      anim.nonRandomTriggerIndex ? *anim.nonRandomTriggerIndex : VariantGenerator().Range(0, variants);
  if (variant < 0 || variant > 2) {
    engine::Log::Error(
        std::to_string(variant) + " " + engine::meta::EnumName(anim.State) + " " +
        (anim.nonRandomTriggerIndex ? std::to_string(*anim.nonRandomTriggerIndex) : std::string()));
    return;
  }
  _lastTrigger = TriggerName(anim.State, variant);
  if (_animator) _animator->SetTrigger(_lastTrigger);
}

bool EnemyAppearanceView::IsProceed(EEnemyState state) const {
  if (!_animator) return false;
  const std::string& current = _animator->currentStateName();
  for (int v = 0; v < 3; ++v)
    if (current == TriggerName(state, v)) return true;
  return false;
}

bool EnemyAppearanceView::ReceiveMessage(const std::string& name, const std::string&) {
  if (name == "PlaySoundEffectByTag") return true;  // the enemy's sounds play through its sound set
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
