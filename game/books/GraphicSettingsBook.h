#pragma once
// Graphic settings (book "GraphicSettings/GraphicSettings"): fog offsets of the camera's view
// distance by quality level and by environment, the blood effects' distance by quality level, and
// the render scale of each quality level (the 3D is drawn at that share of the display's width and
// height and stretched to it).
#include <map>
#include <optional>
#include <vector>

#include "engine/meta/Members.h"
#include "game/data/EEnviroment.h"
#include "game/data/EQualityLevel.h"

namespace game {

struct QualityToOffset {
  EQualityLevel QualityLevel = EQualityLevel::Best;
  float Offset = 0;
  static void Describe(engine::meta::Members<QualityToOffset>& m) {
    m.Field("QualityLevel", &QualityToOffset::QualityLevel);
    m.Field("Offset", &QualityToOffset::Offset);
  }
};

struct EnvToOffset {
  EEnviroment Enviroment = EEnviroment::Test;
  float Offset = 0;
  static void Describe(engine::meta::Members<EnvToOffset>& m) {
    m.Field("Enviroment", &EnvToOffset::Enviroment);
    m.Field("Offset", &EnvToOffset::Offset);
  }
};

struct BloodEffects {
  EQualityLevel QualityLevel = EQualityLevel::Best;
  float Meters = 0;
  static void Describe(engine::meta::Members<BloodEffects>& m) {
    m.Field("QualityLevel", &BloodEffects::QualityLevel);
    m.Field("Meters", &BloodEffects::Meters);
  }
};

struct QualityRenderScale {
  EQualityLevel QualityLevel = EQualityLevel::Best;
  float Scale = 1;
  static void Describe(engine::meta::Members<QualityRenderScale>& m) {
    m.Field("QualityLevel", &QualityRenderScale::QualityLevel);
    m.Field("Scale", &QualityRenderScale::Scale);
  }
};

class GraphicSettingsBook {
 public:
  std::vector<QualityToOffset> QualityToOffsets;
  std::vector<EnvToOffset> EnviromentToOffsets;
  std::vector<BloodEffects> QualityToBlood;
  std::vector<QualityRenderScale> QualityToRenderScale;

  // Offset of the first entry for the level; 0 when there is none.
  float GetQualityFogOffset(EQualityLevel level) const;
  // Offset of the first entry for the environment; 0 when there is none.
  float GetEnviromentFogOffset(EEnviroment env) const;
  // The blood effects' distance for the level. The map is built on the first call; a level listed
  // twice, or a level without an entry, throws core::BookError.
  float GetBloodEffectDistance(EQualityLevel level) const;
  // The render scale of the level, from kMinRenderScale to 1. A level without an entry, a level
  // listed twice or a scale out of that range throws core::BookError naming the field.
  float GetRenderScale(EQualityLevel level) const;
  static constexpr float kMinRenderScale = 0.25f;

  static void Describe(engine::meta::Members<GraphicSettingsBook>& m) {
    m.Field("QualityToOffsets", &GraphicSettingsBook::QualityToOffsets);
    m.Field("EnviromentToOffsets", &GraphicSettingsBook::EnviromentToOffsets);
    m.Field("QualityToBlood", &GraphicSettingsBook::QualityToBlood);
    m.Field("QualityToRenderScale", &GraphicSettingsBook::QualityToRenderScale);
  }

 private:
  mutable std::optional<std::map<EQualityLevel, float>> _qualityToBloodMap;
};

}  // namespace game
