/*
 * Keeps health and armour as two pools and reports both to the run screen as percentages. Start
 * fills health, then Go takes armour from the equipment and lets Update begin regenerating it.
 * TakeDamage scales a hit, spends armour before health, and either ends the run through Death or
 * plays one sound for the hit.
 */
#include "game/player/PlayerHealth.h"

#include "game/sound/PlayerSounds.h"

#include <algorithm>

#include "core/root/BaseA.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/data/Prefs.h"
#include "game/player/EquipLogic.h"
#include "game/player/Player.h"
#include "game/screens/RunGist.h"

namespace game {

// A hit of 10 costs 5 in story mission 5; in mission 6 it costs about 6.7 with improveArmor and
// the full 10 without it.
float PlayerHealth::MissionDamage(float amount, bool isStory, int missionIndex, bool improveArmor) {
  if (!isStory) return amount;
  if (missionIndex <= 5) return amount * 0.5f;
  if (missionIndex <= 20 && improveArmor) return amount / 1.5f;
  return amount;
}

void PlayerHealth::Start() { _currentHealth = startingHealth; }

void PlayerHealth::Go() {
  if (core::BaseA::HasLogic<EquipLogic>()) {
    auto& equip = core::BaseA::Logic<EquipLogic>();
    _startArmor = _currentArmor = equip.Armor();
    _regenerateArmorSpeed = equip.ArmorRegenerateSpeed();
  }
  ShowHealth();
  _started = true;
}

void PlayerHealth::TakeDamage(float amount, bool isGasDamage) {
  if (!Global::RunInProgress || _isUntouch || isDead) return;
  if (isGasDamage && core::BaseA::HasLogic<EquipLogic>() && !core::BaseA::Logic<EquipLogic>().GasDamage())
    return;
  const bool improve = Prefs::AnalyticsPrefs && Prefs::AnalyticsPrefs->ABTestImproveArmor;
  amount = MissionDamage(amount, Global::IsStoryMission(), Global::MissionIndex, improve);
  // Counted after scaling but before armour, so a hit that armour absorbs completely still spoils
  // the perfect run.
  if (amount > 0) ++_touches;
  if (auto* gist = A::RunGist.Get()) gist->TakeDamage(amount);
  // With 20 armour a hit of 30 absorbs 20, which leaves armour at 0 and takes 10 from health;
  // taking the minimum keeps armour from going negative.
  const float absorbed = std::min(amount, _currentArmor);
  const float before = _currentHealth;
  _currentArmor -= absorbed;
  _currentHealth -= amount - absorbed;
  ShowHealth();
  if (_currentHealth <= 0 && !isDead) {
    Death();
    if (auto* gist = A::RunGist.Get()) gist->EndGame();
    return;
  }
  if (auto* sounds = gameObject().GetComponent<PlayerSounds>()) {
    // The wounded sound belongs to the hit that crosses the threshold; later hits below it get the
    // cough or the ordinary damage sound.
    if (before > woundedHealth && _currentHealth <= woundedHealth) {
      sounds->OnWounded();
    } else if (isGasDamage) {
      sounds->OnCough();
    } else {
      sounds->OnDamage();
    }
  }
}

void PlayerHealth::AddHealth(float amount) {
  const float before = _currentHealth;
  _currentHealth = std::clamp(_currentHealth + amount, 0.0f, startingHealth);
  // Mirrors the crossing in TakeDamage: the wounded sound is ended only by the heal that brings
  // health back up to the threshold.
  if (before < woundedHealth && _currentHealth >= woundedHealth)
    if (auto* sounds = gameObject().GetComponent<PlayerSounds>()) sounds->UnWounded();
  ShowHealth();
}

void PlayerHealth::Update() {
  if (!_started || isDead) return;
  // Capped at the armour given in Go; without equipment both cap and speed stay 0, so armour stays
  // 0.
  _currentArmor = std::min(_currentArmor + engine::Time::deltaTime * _regenerateArmorSpeed, _startArmor);
  ShowHealth();
}

void PlayerHealth::ShowHealth() {
  auto* gist = A::RunGist.Get();
  if (!gist) return;
  const float health = _currentHealth * 100.0f / startingHealth;
  // The check avoids dividing by zero for a player without armour.
  const float armor = _startArmor > 0 ? _currentArmor * 100.0f / _startArmor : 0.0f;
  gist->SetHealth(health, armor);
}

void PlayerHealth::Death() {
  isDead = true;
  if (auto* sounds = gameObject().GetComponent<PlayerSounds>()) sounds->OnDead();
  if (auto* p = gameObject().GetComponent<Player>()) p->OnDie();
  // Deaths count towards the mission being played only in story runs, and only while that mission
  // is the next one to be won.
  if (Prefs::Mission && Global::IsStoryMission() &&
      static_cast<int>(Prefs::Mission->LastMissionIndexDone) + 1 == Global::MissionIndex) {
    Prefs::Mission->CurrentMissionDeadCount += 1;
    Prefs::Save(*Prefs::Mission);
  }
}

}  // namespace game
