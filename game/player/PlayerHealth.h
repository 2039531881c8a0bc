#pragma once
// The player's health and armour: takes damage from zombies, explosions, gas and the wave behind,
// lets armour absorb first (it regenerates), softens damage in the first story missions, counts hits
// for the perfect run and ends the run on death.
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace game {

class PlayerHealth final : public engine::Component {
 public:
  // Template fields.
  float startingHealth = 100;
  float woundedHealth = 30;

  float CurrentHealth() const { return _currentHealth; }
  float CurrentArmor() const { return _currentArmor; }
  bool IsDead() const { return isDead; }
  bool IsUntouch() const { return _isUntouch; }
  int Touches() const { return _touches; }

  void TakeDamage(float amount, bool isGasDamage);
  void AddHealth(float amount);
  // Immune from now on (the mission is won).
  void MarkAsUntouch() { _isUntouch = true; }
  bool IsPerfectRun() const { return _touches <= _PERFECT_RUN_MAX_TOUCHES; }
  // At play start, after the equipment logic: armour and its regeneration from the equipment.
  void Go();
  void Death();

  // The damage a story mission lets through: halved up to mission 5, divided by 1.5 in missions 6
  // to 20 for players in the improved-armour group; other runs take it all.
  static float MissionDamage(float amount, bool isStory, int missionIndex, bool improveArmor);

  void Start() override;
  void Update() override;

  static void Describe(engine::meta::Members<PlayerHealth>& m) {
    m.Field("startingHealth", &PlayerHealth::startingHealth);
    m.Field("woundedHealth", &PlayerHealth::woundedHealth);
  }

 private:
  void ShowHealth();
  static constexpr int _PERFECT_RUN_MAX_TOUCHES = 0;
  float _currentHealth = 100;
  float _currentArmor = 0;
  float _startArmor = 0;
  float _regenerateArmorSpeed = 0;
  bool isDead = false;
  bool _started = false;
  bool _isUntouch = false;
  int _touches = 0;
};

}  // namespace game
