/*
 * Awake settles which setting applies and copies it; Start builds the level spawner and extras
 * from that copy and pushes fog, colours and camera range to the renderer. From then on Update
 * feeds the player's whole metres to ApplyFogAt, which recomputes the fog from the untouched copy,
 * so repeated calls do not add up.
 */
#include "game/run/EnviromentSwitcher.h"

#include <algorithm>
#include <set>

#include "core/pool/ObjectPool.h"
#include "core/utils/Extensions.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/books/Books.h"
#include "game/data/Prefs.h"
#include "game/run/LevelController.h"
#include "game/run/LevelSpawner.h"

namespace game {

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

engine::Transform* EnviromentSwitcher::Root(const std::string& name) {
  if (name.empty()) return &transform();
  if (auto* go = engine::GameObject::Find(name)) return &go->transform();
  // An unnamed or absent root falls back to this object, so callers get a usable parent in every
  // case.
  return &transform();
}

void EnviromentSwitcher::Awake() {
  const bool hasMission = Global::HasCurrentMission();
  // In this mission the fog closes in from the first metre and is done at 300, whatever range the
  // scene set.
  if (hasMission && Global::CurrentMission().Mission.MainTask().MissionType == EMissionType::SurviveInFog) {
    distanceFrom = 0;
    distanceTo = 300;
  }
  // The override wins over the mission, and it also decides when no mission is current.
  _currentPlace =
      OverrideEnviroment || !hasMission ? OverridePlaceTo : Global::CurrentMission().Mission.Enviroment;
  auto pick = [&](EEnviroment env) -> const EnviromentSetting* {
    for (const auto& s : EnviromentSettings)
      if (s.Enviroment == env) return &s;
    return nullptr;
  };
  const EnviromentSetting* setting = pick(_currentPlace);
  if (!setting) {
    engine::Log::Error("No environment setting for " + std::string(engine::meta::EnumName(_currentPlace)) +
                       "; the Test setting is used");
    setting = pick(EEnviroment::Test);
  }
  // If the Test setting is absent too, the struct's defaults stay in force.
  if (setting) _setting = *setting;
  _fogStart = _setting.FogStart;
  _fogEnd = _setting.FogEnd;
}

void EnviromentSwitcher::Start() {
  const std::string name(engine::meta::EnumName(_currentPlace));
  engine::GameObject* go = engine::Templates::Instantiate("LevelSpawners/" + name, Root(_levelSpawnerRoot));
  LevelSpawner* spawner = go ? go->GetComponent<LevelSpawner>() : nullptr;
  if (!spawner) {
    engine::Log::Error("No level spawner for " + name + " (LevelSpawners/" + name + ")");
  } else {
    go->SetActive(true);
    _spawner = spawner;
    // Reads the first sector's templates before the street starts, so their first building does
    // not happen during the run.
    if (!spawner->sectors.empty()) {
      std::set<std::string> seen;
      for (const auto& path : spawner->sectors.front().blocks)
        if (seen.insert(path).second) spawner->Info(path);  // one pooled instance of each
    }
    spawner->Init(_setting.FogEnd);
  }
  for (const auto& path : _setting.ObjectToSpawn)
    if (auto* extra = engine::Templates::Instantiate(path, Root(_levelExtraObjectsRoot)))
      extra->SetActive(true);

  using engine::RenderSettings;
  RenderSettings::fog = true;
  RenderSettings::fogColor = _setting.CameraAndFogColor;
  RenderSettings::SetLinearFog(_fogStart, _fogEnd);
  RenderSettings::ambientLight = _setting.AmbientColor;
  RenderSettings::sky = _setting.Sky;
  RenderSettings::skyTop = _setting.SkyTop;
  RenderSettings::skyHorizon = _setting.SkyHorizon;
  RenderSettings::horizonGlow = _setting.HorizonGlow;
  RenderSettings::moonColor = _setting.MoonColor;
  const bool night = Global::HasCurrentMission() && Global::CurrentMission().Mission.IsNight();
  // At night targets count up to a fifth beyond the fog: 72 m for a fog end of 60.
  _maxTargetDistance = night ? _fogEnd * 1.2f : _fogEnd;
  if (auto* cam = engine::Camera::main()) {
    cam->backgroundColor = _setting.CameraAndFogColor;
    const auto& g = Books::GraphicSettings();
    const EQualityLevel q = Prefs::Settings ? Prefs::Settings->QualityLevel : EQualityLevel::Best;
    cam->farClipPlane = _fogEnd + g.GetEnviromentFogOffset(_currentPlace) + g.GetQualityFogOffset(q);
  }
}

void EnviromentSwitcher::ApplyFogAt(int d) {
  // Past distanceTo nothing is written, so the last fog applied stays.
  if (!(distanceFrom <= static_cast<float>(d) && static_cast<float>(d) <= distanceTo)) return;
  // With the range 500 to 1000, d = 750 gives t = 0.5: a fog end of 60, heading for 15, stands at
  // 37.5, and a start of 10 at 6.25.
  const float t = (static_cast<float>(d) - distanceFrom) / (distanceTo - distanceFrom);
  const float end = Lerp(_setting.FogEnd, _setting.FogEnd * 0.25f, t);
  _fogEnd = end;
  // Inside the range the target distance equals the fog end, so the night margin from Start no
  // longer applies.
  _maxTargetDistance = end;
  _fogStart = Lerp(_setting.FogStart, _setting.FogStart * 0.25f, t);
  engine::RenderSettings::SetLinearFog(_fogStart, _fogEnd);
}

void EnviromentSwitcher::Update() {
  if (auto* lc = A::LevelController.Get()) ApplyFogAt(lc->CurDistance());
}

}  // namespace game
