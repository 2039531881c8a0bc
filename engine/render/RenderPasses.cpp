/*
 * Turns the quality level and the scene's switches into feature flags, then into an ordered pass
 * list where Opaque, Transparent and Interface run whatever the flags say.
 */
#include "engine/render/RenderPasses.h"

#include "engine/render/RenderSettings.h"

namespace engine {

RenderFeatures RenderFeatures::ForQuality(int level) {
  RenderFeatures f;
  const bool high = level >= 1;
  f.shadowMap = high && RenderSettings::shadows;
  f.pointLights = RenderSettings::pointLights;
  f.specular = high && RenderSettings::specular;
  f.bloom = high && RenderSettings::bloom;
  f.vignette = high && RenderSettings::vignette;
  // A tint of 0 leaves this off, so an idle edge tint does not bring in the Post pass by itself.
  f.edgeTint = high && RenderSettings::edgeTintOn && RenderSettings::edgeTint > 0.0f;
  f.sky = RenderSettings::sky;
  return f;
}

std::vector<RenderPass> PassList(const RenderFeatures& f) {
  std::vector<RenderPass> passes;
  if (f.shadowMap) passes.push_back(RenderPass::Shadow);
  passes.push_back(RenderPass::Opaque);
  if (f.sky) passes.push_back(RenderPass::Sky);
  passes.push_back(RenderPass::Transparent);
  if (f.AnyPost()) passes.push_back(RenderPass::Post);
  passes.push_back(RenderPass::Interface);
  return passes;
}

}  // namespace engine
