#pragma once
// Chooses the environment of the run (the mission's, or the scene's override), creates its level
// spawner and extra objects, applies its fog, colours and camera range, and closes the fog in over a
// range of metres.
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/meta/ColorMeta.h"
#include "engine/meta/GlmMeta.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/data/EEnviroment.h"

namespace game {

class LevelSpawner;

struct EnviromentSetting {
  EEnviroment Enviroment = EEnviroment::Test;
  float FogStart = 10;
  float FogEnd = 60;
  engine::Color CameraAndFogColor{0.1f, 0.1f, 0.12f, 1.0f};
  engine::Color AmbientColor{0.35f, 0.35f, 0.4f, 1.0f};
  // The sky drawn behind the street: a gradient from top to horizon, a glow along the horizon and a
  // moon (black: none). Off: the camera's background colour.
  bool Sky = false;
  engine::Color SkyTop{0.03f, 0.05f, 0.11f, 1.0f};
  engine::Color SkyHorizon{0.2f, 0.18f, 0.26f, 1.0f};
  engine::Color HorizonGlow{0.9f, 0.45f, 0.25f, 1.0f};
  engine::Color MoonColor{0.0f, 0.0f, 0.0f, 1.0f};
  std::vector<std::string> ObjectToSpawn;  // template paths: lights, skies, ambience

  static void Describe(engine::meta::Members<EnviromentSetting>& m) {
    using T = EnviromentSetting;
    m.Field("Enviroment", &T::Enviroment);
    m.Field("FogStart", &T::FogStart);
    m.Field("FogEnd", &T::FogEnd);
    m.Field("CameraAndFogColor", &T::CameraAndFogColor);
    m.Field("AmbientColor", &T::AmbientColor);
    m.Field("Sky", &T::Sky);
    m.Field("SkyTop", &T::SkyTop);
    m.Field("SkyHorizon", &T::SkyHorizon);
    m.Field("HorizonGlow", &T::HorizonGlow);
    m.Field("MoonColor", &T::MoonColor);
    m.Field("ObjectToSpawn", &T::ObjectToSpawn);
  }
};

class EnviromentSwitcher final : public engine::Component {
 public:
  bool OverrideEnviroment = false;
  EEnviroment OverridePlaceTo = EEnviroment::Test;
  float distanceFrom = 500;
  float distanceTo = 1000;
  std::vector<EnviromentSetting> EnviromentSettings;
  std::string _levelSpawnerRoot = "LevelRoot";
  std::string _levelExtraObjectsRoot = "LevelExtraObjects";

  float FogStart() const { return _fogStart; }
  float FogEnd() const { return _fogEnd; }
  EEnviroment CurrentPlace() const { return _currentPlace; }
  LevelSpawner* ActiveLevelSpawner() const { return _spawner.Get(); }
  float GetMaxTargetDistance() const { return _maxTargetDistance; }
  float GetMaxTargetDistanceSqr() const { return _maxTargetDistance * _maxTargetDistance; }
  const EnviromentSetting& Setting() const { return _setting; }

  // The fog at whole metres d between distanceFrom and distanceTo (nothing changes outside).
  void ApplyFogAt(int d);

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(engine::meta::Members<EnviromentSwitcher>& m) {
    using T = EnviromentSwitcher;
    m.Field("OverrideEnviroment", &T::OverrideEnviroment);
    m.Field("OverridePlaceTo", &T::OverridePlaceTo);
    m.Field("distanceFrom", &T::distanceFrom);
    m.Field("distanceTo", &T::distanceTo);
    m.Field("EnviromentSettings", &T::EnviromentSettings);
    m.Field("_levelSpawnerRoot", &T::_levelSpawnerRoot);
    m.Field("_levelExtraObjectsRoot", &T::_levelExtraObjectsRoot);
  }

 private:
  engine::Transform* Root(const std::string& name);
  EEnviroment _currentPlace = EEnviroment::Test;
  EnviromentSetting _setting;
  float _fogStart = 10;
  float _fogEnd = 60;
  float _maxTargetDistance = 60;
  engine::Handle<LevelSpawner> _spawner;
};

}  // namespace game
