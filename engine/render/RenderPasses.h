#pragma once
// The frame as a list of passes, in the order they draw:
//   Shadow       the sun's shadow map (high level) or nothing (blob shadows draw with the opaque pass)
//   Opaque       solid surfaces, front to back by material, blob shadows on top of the ground
//   Sky          the sky gradient where nothing was drawn
//   Transparent  blended surfaces and particles, back to front
//   Post         bloom, vignette and edge tint (high level)
//   Interface    the overlays (the interface canvas)
// What each quality level may cost is a RenderFeatures value; PassList says which passes run.
#include <string>
#include <vector>

#include "engine/meta/EnumNames.h"

namespace engine {

enum class RenderPass { Shadow, Opaque, Sky, Transparent, Post, Interface };
DL_ENUM_NAMES(RenderPass, Shadow, Opaque, Sky, Transparent, Post, Interface)

struct RenderFeatures {
  bool shadowMap = true;    // the sun's shadow map (otherwise blob shadows)
  int shadowMapSize = 512;  // texels a side
  bool pointLights = true;  // up to four point and spot lights per pixel
  bool specular = true;     // highlights (wet roads)
  bool bloom = true;
  bool vignette = true;
  bool edgeTint = true;
  bool sky = true;

  // The features of a quality level (0 Low, 1 High) with the scene's switches (RenderSettings)
  // applied: the low level keeps the lamps but draws no shadow map, no highlights and no screen
  // effects.
  static RenderFeatures ForQuality(int level);
  bool AnyPost() const { return bloom || vignette || edgeTint; }
};

// The passes a frame with these features draws, in order.
std::vector<RenderPass> PassList(const RenderFeatures& features);

}  // namespace engine
