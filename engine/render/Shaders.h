#pragma once
// The renderer's GLSL sources (GLES 3.0 subset under "#version 330 core"). Variants of the mesh
// shader are chosen by #defines put in front of kMeshVS and kMeshFS, followed by kLightsGLSL: a software
// renderer runs every branch of a shader, so what a draw does not need is left out rather than skipped.
//   LIT           sun, hemisphere ambient and (POINT_LIGHTS) up to four point or spot lights
//   SPECULAR      highlights from the same lights (wet roads, cars, metal)
//   SHADOW_MAP    the sun's shadow map
//   TEXTURED      the material's texture
//   DISSOLVE      burns the surface away by noise (vParams.x amount, vParams.y edge)
//   FOG           exponential-squared fog with height falloff (worked out per vertex)
//   VERTEX_LIGHTS the lights worked out per vertex (small things far away), without highlights
// Vertex colour alpha above 1 on opaque surfaces is glow: (alpha - 1) of the colour shines
// unlit (windows, lamps, eyes).

namespace engine::shaders {

extern const char* const kLightsGLSL;  // the lights' uniforms and falloff, for both mesh stages
extern const char* const kMeshVS;
extern const char* const kMeshFS;
extern const char* const kDepthVS;  // the shadow pass: positions only
extern const char* const kDepthFS;
extern const char* const kSkyVS;  // a full-screen triangle on the far plane
extern const char* const kSkyFS;
extern const char* const kScreenVS;   // full-screen passes of the screen effects
extern const char* const kBrightFS;   // bright pixels, at a quarter size
extern const char* const kBlurFS;     // one direction of a separable blur
extern const char* const kComposeFS;  // scene + bloom, vignette and edge tint
extern const char* const kUiVS;
extern const char* const kUiFS;

}  // namespace engine::shaders
