#include "game/books/GraphicSettingsBook.h"

#include "core/books/BookError.h"

namespace game {

float GraphicSettingsBook::GetQualityFogOffset(EQualityLevel level) const {
  for (const auto& e : QualityToOffsets) {
    if (e.QualityLevel == level) return e.Offset;
  }
  return 0;
}

float GraphicSettingsBook::GetEnviromentFogOffset(EEnviroment env) const {
  for (const auto& e : EnviromentToOffsets) {
    if (e.Enviroment == env) return e.Offset;
  }
  return 0;
}

float GraphicSettingsBook::GetBloodEffectDistance(EQualityLevel level) const {
  if (!_qualityToBloodMap) {
    std::map<EQualityLevel, float> map;
    for (const auto& e : QualityToBlood) {
      if (!map.emplace(e.QualityLevel, e.Meters).second) {
        throw core::BookError("GraphicSettings: QualityToBlood lists " +
                              engine::meta::EnumName(e.QualityLevel) + " twice");
      }
    }
    _qualityToBloodMap = std::move(map);
  }
  auto it = _qualityToBloodMap->find(level);
  if (it == _qualityToBloodMap->end()) {
    throw core::BookError("GraphicSettings: QualityToBlood has no entry for " +
                          engine::meta::EnumName(level));
  }
  return it->second;
}

}  // namespace game
