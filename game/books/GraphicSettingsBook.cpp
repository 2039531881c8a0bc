/*
 * Answers graphic settings by searching the book's lists for a quality level or environment. Fog
 * offsets fall back to 0, while blood distance and render scale throw on a missing or repeated
 * level. Only the blood distances are cached, so changes to QualityToBlood after the first
 * successful build are not seen.
 */
#include "game/books/GraphicSettingsBook.h"

#include "core/books/BookError.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace game {
namespace {
std::string Number(float v) {
  char text[32];
  // %g drops trailing zeros, so 0.2 appears in the message as "0.2", not "0.200000".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}
}  // namespace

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
    // The map is stored only once complete, so a repeated level throws again on the next call
    // instead of leaving half a map in use.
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

float GraphicSettingsBook::GetRenderScale(EQualityLevel level) const {
  const QualityRenderScale* found = nullptr;
  for (const auto& e : QualityToRenderScale) {
    if (e.QualityLevel != level) continue;
    // The loop runs on after a match, since stopping there would hide a second entry.
    if (found)
      throw core::BookError("GraphicSettings: QualityToRenderScale lists " + engine::meta::EnumName(level) +
                            " twice");
    found = &e;
  }
  if (!found)
    throw core::BookError("GraphicSettings: QualityToRenderScale has no entry for " +
                          engine::meta::EnumName(level));
  // NaN passes both range comparisons, so it needs the separate finite test.
  if (!std::isfinite(found->Scale) || found->Scale < kMinRenderScale || found->Scale > 1.0f)
    throw core::BookError("GraphicSettings: QualityToRenderScale gives " + engine::meta::EnumName(level) +
                          " the Scale " + Number(found->Scale) + "; it must be from 0.25 to 1");
  return found->Scale;
}

}  // namespace game
