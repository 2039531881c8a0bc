#pragma once
// Scene-wide look: fog, ambient light, the sky, the sun's shadows and the screen effects. Scenes (or
// their "RenderSettings" template component) set them when they are built; they go back to the
// defaults when a scene unloads (see RegisterRenderComponents). The run drives `edgeTint` (wounded).
//
// Fog is exponential-squared: amount 1 - exp(-(fogDensity x distance)^2), thinned above `fogHeight`
// by exp(-fogHeightFalloff x metres above it), never past `fogMax`. SetLinearFog turns a start/end
// range into a density that reaches 90 % at the end.
// Ambient light comes from above (`ambientLight`) and from below (`groundAmbient`; a negative red: a
// third of the light from above).
// The sky (when `sky` is on) is drawn where nothing else is: a gradient from `skyTop` to
// `skyHorizon`, a glow along the horizon brighter towards `horizonGlowDirection`, and a moon of
// `moonColor` opposite the sun's direction (black: none).
// Point lights, highlights, shadows and each screen effect can be switched off; highlights, the
// shadow map and the screen effects are drawn at the high quality level only.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// type, name, default
#define DL_RENDER_SETTINGS(X)                                     \
  X(bool, fog, false)                                             \
  X(glm::vec4, fogColor, glm::vec4(0.5f, 0.5f, 0.55f, 1.0f))      \
  X(float, fogDensity, 0.025f)                                    \
  X(float, fogHeight, 0.0f)                                       \
  X(float, fogHeightFalloff, 0.0f)                                \
  X(float, fogMax, 1.0f)                                          \
  X(float, fogStartDistance, 10.0f)                               \
  X(float, fogEndDistance, 60.0f)                                 \
  X(glm::vec4, ambientLight, glm::vec4(0.35f, 0.35f, 0.4f, 1.0f)) \
  X(glm::vec4, groundAmbient, glm::vec4(-1.0f))                   \
  X(bool, sky, false)                                             \
  X(glm::vec4, skyTop, glm::vec4(0.03f, 0.05f, 0.11f, 1.0f))      \
  X(glm::vec4, skyHorizon, glm::vec4(0.2f, 0.18f, 0.26f, 1.0f))   \
  X(glm::vec4, horizonGlow, glm::vec4(0.9f, 0.45f, 0.25f, 1.0f))  \
  X(float, horizonGlowStrength, 0.35f)                            \
  X(glm::vec3, horizonGlowDirection, glm::vec3(0.0f, 0.0f, 1.0f)) \
  X(glm::vec4, moonColor, glm::vec4(0.0f))                        \
  X(bool, pointLights, true)                                      \
  X(bool, specular, true)                                         \
  X(bool, shadows, true)                                          \
  X(float, shadowStrength, 0.75f)                                 \
  X(float, shadowDistance, 24.0f)                                 \
  X(bool, bloom, true)                                            \
  X(float, bloomThreshold, 0.72f)                                 \
  X(float, bloomIntensity, 0.9f)                                  \
  X(bool, vignette, true)                                         \
  X(float, vignetteStrength, 0.35f)                               \
  X(bool, edgeTintOn, true)                                       \
  X(glm::vec4, edgeTintColor, glm::vec4(0.55f, 0.0f, 0.0f, 1.0f)) \
  X(float, edgeTint, 0.0f)

struct RenderSettings {
#define DL_DECLARE_SETTING(type, name, value) static inline type name = value;
  DL_RENDER_SETTINGS(DL_DECLARE_SETTING)
#undef DL_DECLARE_SETTING

  static void SetLinearFog(float start, float end) {
    fogStartDistance = start;
    fogEndDistance = end;
    fogDensity = 1.5174f / (end > 0 ? end : 1.0f);  // sqrt(-ln 0.1)
  }
  static glm::vec3 GroundAmbient() {
    return groundAmbient.r < 0 ? glm::vec3(ambientLight) * 0.35f : glm::vec3(groundAmbient);
  }
  static void Reset() {
#define DL_RESET_SETTING(type, name, value) name = value;
    DL_RENDER_SETTINGS(DL_RESET_SETTING)
#undef DL_RESET_SETTING
  }
};

}  // namespace engine
