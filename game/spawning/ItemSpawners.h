#pragma once
// The three spawn providers, each a component beside the spawn manager:
// - CurveItemSpawner: a count per half block from a curve over metres, with a random factor in [0.5, 1];
// - IntervalItemSpawner: one object every MeterInterval metres on average (spread by Randomize);
// - ScenarioItemSpawner: the mission's scripted waves, each for one half block by its index.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "game/books/MissionParamsHolder.h"
#include "game/spawning/ISpawnProvider.h"

namespace game {

class CurveItemSpawner final : public engine::Component, public ISpawnProvider {
 public:
  bool isLog = false;  // log every computed count (at error level, so it shows in release logs)
  EFieldObject FieldObject = EFieldObject::Man;
  engine::AnimationCurve waveCurve;  // count per half block over metres

  std::vector<SpawnToZone> GetSpawnZone(float playerDistance) override;
  bool ProviderEnabled() const override { return enabled(); }
  // Reserves 3 pooled instances of its kind.
  void Start() override;
  std::string TypeName() const override { return "CurveItemSpawner"; }
  static void Describe(engine::meta::Members<CurveItemSpawner>& m) {
    m.Field("isLog", &CurveItemSpawner::isLog);
    m.Field("FieldObject", &CurveItemSpawner::FieldObject);
    m.Field("waveCurve", &CurveItemSpawner::waveCurve);
  }
};

class IntervalItemSpawner final : public engine::Component, public ISpawnProvider {
 public:
  float MeterInterval = 50;
  float Randomize = 1.2f;
  EFieldObject FieldObject = EFieldObject::Barrel;

  std::vector<SpawnToZone> GetSpawnZone(float playerDistance) override;
  bool ProviderEnabled() const override { return enabled(); }
  std::string TypeName() const override { return "IntervalItemSpawner"; }
  float NextSpawnMeters() const { return _nextSpawnMeters; }
  static void Describe(engine::meta::Members<IntervalItemSpawner>& m) {
    m.Field("MeterInterval", &IntervalItemSpawner::MeterInterval);
    m.Field("Randomize", &IntervalItemSpawner::Randomize);
    m.Field("FieldObject", &IntervalItemSpawner::FieldObject);
  }

 private:
  float _nextSpawnMeters = 0;
  bool _inited = false;
};

class ScenarioItemSpawner final : public engine::Component, public ISpawnProvider {
 public:
  std::vector<MobWave> Waves;

  // The orders of every wave whose HalfBlockIndex is t / 19 rounded half to even.
  std::vector<SpawnToZone> GetSpawnZone(float playerDistance) override;
  bool ProviderEnabled() const override { return enabled(); }
  // Waves are placed by their half-block index alone: the manager does not shift them by its random
  // metre offset.
  bool UsesCurveOffset() const override { return false; }
  // Reserves, per kind, the largest Count of its waves of that kind.
  void Start() override;
  std::string TypeName() const override { return "ScenarioItemSpawner"; }
  static void Describe(engine::meta::Members<ScenarioItemSpawner>& m) {
    m.Field("Waves", &ScenarioItemSpawner::Waves);
  }
  // The half-block index of a distance: t / 19 rounded to the nearest whole number, halves to even.
  static int HalfBlockOf(float playerDistance);
};

void RegisterItemSpawners();

}  // namespace game
