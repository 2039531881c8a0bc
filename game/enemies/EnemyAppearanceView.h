#pragma once
// The visual child of every enemy: turns the controller's states into animation triggers (state name and
// variant 1 to 3, drawn per state or fixed), sets the speeds chosen for each life, and passes the
// animation moments back to the controller: the end of the wake-up, the end of the flinch, the end of the
// stop animation and the hit moment of an attack. A state without an entry that must end by itself (Hit,
// WakeUp) ends at once.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "game/enemies/EEnemyState.h"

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

class EnemyAppearanceView final : public engine::Component {
 public:
  // Alternates between consecutive enemies: every restart toggles it.
  static inline bool Mirror = false;

  std::vector<ZombieAnim> listAnims;

  static void Describe(engine::meta::Members<EnemyAppearanceView>& m) {
    m.Field("listAnims", &EnemyAppearanceView::listAnims);
  }
  static void Register();

  // From the controller.
  void CallTransition(EEnemyState state);
  void Restart(int moveAnimIndex, float commonSpeed, float moveSpeed);
  void SetNonRandomIndex(EEnemyState state, std::optional<int> index);
  // The first entry for `state`, or null.
  ZombieAnim* GetZombieAnim(EEnemyState state);
  // The animator's current state is named after `state` with variant 1, 2 or 3.
  bool IsProceed(EEnemyState state) const;
  // The trigger name an entry fires for a variant (0-based): "Move" + (variant + 1).
  static std::string TriggerName(EEnemyState state, int variant);
  // The last trigger fired (tests, debug).
  const std::string& LastTrigger() const { return _lastTrigger; }

  // Animation events: AttackPlayer, WakeUpEnded, HitEnded, MoveEndedEnded, PlaySoundEffectByTag.
  bool ReceiveMessage(const std::string& name, const std::string& argument) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "EnemyAppearanceView"; }

 private:
  void Load(ZombieAnim& anim);
  BaseEnemyController* _enemyController = nullptr;
  engine::Animator* _animator = nullptr;
  std::string _lastTrigger;
  // Variants are drawn from a generator of their own (seeded from the shared stream when a run is seeded).
  static engine::RandomGenerator& VariantGenerator();
};

}  // namespace game
