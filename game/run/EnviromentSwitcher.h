#pragma once
// Chooses the environment of the run (the mission's, or the scene's override), creates its level
// spawner and extra objects, applies its fog, colours and camera range, and closes the fog in over a
// range of metres.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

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
  glm::vec4 CameraAndFogColor{0.1f, 0.1f, 0.12f, 1.0f};
  glm::vec4 AmbientColor{0.35f, 0.35f, 0.4f, 1.0f};
  std::vector<std::string> ObjectToSpawn;  // template paths: lights, skies, ambience

  static void Describe(engine::meta::Members<EnviromentSetting>& m) {
    using T = EnviromentSetting;
    m.Field("Enviroment", &T::Enviroment);
    m.Field("FogStart", &T::FogStart);
    m.Field("FogEnd", &T::FogEnd);
    m.Field("CameraAndFogColor", &T::CameraAndFogColor);
    m.Field("AmbientColor", &T::AmbientColor);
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
