#pragma once
// The berserk: walks at its normal speed until it is first hurt, then stops (the stop animation plays)
// and charges at a special speed drawn for each life. A hit never makes it flinch while it walks or
// charges; only a berserk still waiting flinches, and it leaves the flinch as if the stop animation had
// ended (charging), so it never stands frozen. Everything else is the base enemy's.
#include <string>
#include <vector>

#include "game/enemies/BaseEnemyController.h"

namespace game {

class EnemyBerserk final : public BaseEnemyController {
 public:
  // Charge speeds; one is drawn per life.
  std::vector<float> MoveSpecialSpeeds;

  static void Describe(engine::meta::Members<EnemyBerserk>& m) {
    m.Base<BaseEnemyController>();
    m.Field("MoveSpecialSpeeds", &EnemyBerserk::MoveSpecialSpeeds);
  }
  std::string TypeName() const override { return "EnemyBerserk"; }
  static void Register();

  float SpecialMoveSpeed() const { return _specialMoveSpeed; }
  void ResetState() override;
  void HitEnded() override;

 protected:
  void InitFSM() override;
  void MoveTick() override;

 private:
  void ChargeTick();
  float _specialMoveSpeed = 0;
  int _charges = 0;  // charges started in this life
};

}  // namespace game
