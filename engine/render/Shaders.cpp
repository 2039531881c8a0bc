/*
 * Holds the GLSL text for the renderer's stages as string constants. Mesh vertices are placed by a
 * per-instance matrix in the vertex stage, which also works out fog, and light for distant things,
 * and the fragment stage turns the result into a colour. The screen stages chain up: bright pixels
 * are picked out, blurred and added back over the scene. Texts that open with a #version line
 * compile as they stand; the light, mesh and compose texts have none and need a prefix with the
 * version first, then the defines. Stages meet by the names of their in and out variables, so a
 * change to one side must be made on the other.
 */
#include "engine/render/Shaders.h"

namespace engine::shaders {

// What both stages of the mesh shader know of the lights: ambient from above and below, the sun,
// and the draw's point and spot lights (the renderer packs the ones that reach the draw).
const char* const kLightsGLSL = R"(
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec4 uPointPos[4];    // xyz, 1 / range^2
uniform vec4 uPointColor[4];  // rgb x intensity, cos of the outer spot angle (-2: a point light)
uniform vec4 uSpotDir[4];     // xyz, cos of the inner spot angle
vec3 Ambient(vec3 n) { return mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5); }
// Point or spot light i seen from `world`: its direction in `l`, and its strength there (falling off
// to nothing at its range, and outside a spot's cone).
float PointLight(int i, vec3 world, out vec3 l) {
  vec3 d = uPointPos[i].xyz - world;
  float d2 = dot(d, d);
  l = d * inversesqrt(max(d2, 1e-4));
  float k = max(1.0 - d2 * uPointPos[i].w, 0.0);
  float att = k * k / (1.0 + d2 * 0.05);
#ifdef SPOT_LIGHTS
  if (uPointColor[i].w > -1.5) att *= smoothstep(uPointColor[i].w, uSpotDir[i].w, dot(-l, uSpotDir[i].xyz));
#endif
  return att;
}
)";

// Locations 4 to 7 are the columns of the instance's matrix. Both mesh stages need the same
// defines: with VERTEX_LIGHTS, vNormal leaves here as a light colour, and a fragment stage built
// without it would normalise that colour as a direction. uShadowMatrix must give finished texture
// coordinates, since nothing divides by w afterwards. For the fog, a distance times density of 1
// gives 1 - exp(-1), about 0.63, at or below the fog height, and less above it; uFog.w caps the
// result. POINT_COUNT may be 4 at most, the size of the light arrays.
const char* const kMeshVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iParams;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uUVTransform;
uniform vec3 uCameraPos;
uniform vec4 uFog;  // density, height, height falloff, max amount
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vParams;
out vec4 vShadow;  // xyz: the shadow map's coordinates; w: the fog's amount
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(m) * aNormal;
#ifdef VERTEX_LIGHTS
  // Far away: the light is worked out here and carried to the pixels in vNormal.
  vec3 n = normalize(vNormal);
  vec3 light = Ambient(n) + uLightColor * max(dot(n, -uLightDir), 0.0);
#ifdef POINT_LIGHTS
  for (int i = 0; i < POINT_COUNT; ++i) {
    vec3 l;
    float att = PointLight(i, w.xyz, l);
    light += uPointColor[i].rgb * (att * max(dot(n, l), 0.0));
  }
#endif
  vNormal = light;
#endif
  vUV = aUV * uUVTransform.xy + uUVTransform.zw;
  vColor = aColor * iColor;
  vParams = iParams;
  vShadow.xyz = (uShadowMatrix * w).xyz;
  vShadow.w = 0.0;
#ifdef FOG
  // Per vertex: the fog changes slowly over a surface (the street is built in pieces of a few metres),
  // and a software renderer pays for two exponentials per pixel otherwise.
  float dist = length(w.xyz - uCameraPos) * uFog.x;
  float f = (1.0 - exp(-dist * dist)) * exp(-max(w.y - uFog.y, 0.0) * uFog.z);
  vShadow.w = min(f, uFog.w);
#endif
  gl_Position = uViewProj * w;
}
)";

// The order of the steps matters. The shadow scales the sun before the highlight uses it, so
// shadowed pixels lose both, and fog comes last so that glow and emission fade with distance too.
// An alpha of 1.5 gives a glow of 0.5 and is then cut to 1. With a gloss of 32, uSpecular.y is 8:
// the highlight at x = 0.95 is 0.6^4, about 0.13, and it is zero from x = 0.875 down. Dissolve
// noise lies between 0 and 1: with amount 0.4 and edge 0.1, values under 0.4 are discarded and
// those up to 0.5 shine.
const char* const kMeshFS = R"(
precision mediump float;
uniform sampler2D uTex;
uniform mediump sampler2DShadow uShadowTex;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uEmission;
uniform vec2 uSpecular;       // strength, gloss / 4
uniform float uShadowStrength;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vParams;
in vec4 vShadow;
out vec4 fragColor;
#ifdef SPECULAR
// x^gloss near x = 1, as (1 - gloss/4 (1 - x))^4: the same peak and width as the power, without its
// exponential and logarithm.
float Highlight(float x) {
  float s = max(1.0 - uSpecular.y * (1.0 - x), 0.0);
  s *= s;
  return s * s;
}
#endif
#ifdef DISSOLVE
float hash(vec3 p) {
  p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3));
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x), mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
#endif
void main() {
#ifdef TEXTURED
  vec4 c = texture(uTex, vUV) * vColor;
#else
  vec4 c = vColor;
#endif
  float glow = max(c.a - 1.0, 0.0);
  c.a = min(c.a, 1.0);
  vec3 extra = vec3(0.0);
#ifdef DISSOLVE
  if (vParams.x > 0.0) {
    float nz = noise(vWorld * 3.0) * 0.7 + noise(vWorld * 9.0) * 0.3;
    if (nz < vParams.x) discard;
    if (nz < vParams.x + vParams.y) extra = uEmission * 2.0 + vec3(0.3);
  }
#endif
#if defined(LIT) && defined(VERTEX_LIGHTS)
  c.rgb *= vNormal;
#elif defined(LIT)
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = Ambient(n);
  float sun = max(dot(n, -uLightDir), 0.0);
#ifdef SHADOW_MAP
  sun *= 1.0 - uShadowStrength * (1.0 - texture(uShadowTex, vShadow.xyz));
#endif
  light += uLightColor * sun;
#ifdef SPECULAR
  vec3 v = normalize(uCameraPos - vWorld);
  vec3 highlight = uLightColor * (Highlight(dot(n, normalize(v - uLightDir))) * sun);
#endif
#ifdef POINT_LIGHTS
  // POINT_COUNT lights touch this draw (the renderer picks them per draw): a loop of constant length
  // that unrolls, with no per-pixel range test (every pixel of a block pays for every branch anyway).
  for (int i = 0; i < POINT_COUNT; ++i) {
    vec3 l;
    float att = PointLight(i, vWorld, l);
    float lambert = max(dot(n, l), 0.0);
    light += uPointColor[i].rgb * (att * lambert);
#ifdef SPECULAR
    highlight += uPointColor[i].rgb * (att * Highlight(dot(n, normalize(v + l))));
#endif
  }
#endif
  c.rgb *= light;
#ifdef SPECULAR
  c.rgb += highlight * uSpecular.x;
#endif
#endif
  c.rgb += uEmission + extra + vColor.rgb * glow;
#ifdef FOG
  c.rgb = mix(c.rgb, uFogColor, vShadow.w);
#endif
  fragColor = c;
}
)";

// Attribute locations are those of kMeshVS, so the same vertex and instance layout serves both.
// Moving an attribute there means moving it here.
const char* const kDepthVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0)); }
)";

// Empty because depth is written without a fragment output; there is no colour to produce.
const char* const kDepthFS = R"(#version 330 core
void main() {}
)";

// Draw three vertices with no attributes: the corners (-1,-1), (3,-1) and (-1,3) make one triangle
// that covers the whole screen. Depth comes out as exactly 1, so against a buffer cleared to 1 the
// depth test has to accept equal values.
const char* const kSkyVS = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  // The view ray through this corner: from the near to the far plane. Both planes map to the screen
  // affinely, so the ray interpolates exactly across the triangle.
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky: zenith to horizon gradient, a glow along the horizon (city lights, the last of the
// dusk) brighter towards `uGlowDir`, the moon opposite the light's direction, and the fog colour
// below the horizon so the street's end melts into it.
const char* const kSkyFS = R"(#version 330 core
precision mediump float;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec4 uGlow;      // rgb, strength
uniform vec3 uGlowDir;
uniform vec3 uFogColor;
uniform vec3 uMoonDir;
uniform vec3 uMoonColor;
in vec3 vDir;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vDir);
  float h = dir.y;
  vec3 c = mix(uSkyHorizon, uSkyTop, smoothstep(0.0, 0.55, h));
  float toward = max(dot(normalize(vec2(dir.x, dir.z) + 1e-4), normalize(uGlowDir.xz + 1e-4)), 0.0);
  float band = max(1.0 - abs(h) * 4.5, 0.0);  // fades out a little above and below the horizon
  band *= band;
  c += uGlow.rgb * uGlow.a * band * (0.45 + 0.55 * toward * toward);
  float m = dot(dir, uMoonDir);
  float halo = max(1.0 - 45.0 * (1.0 - m), 0.0);  // about m^180 near the moon
  halo *= halo;
  c += uMoonColor * (smoothstep(0.9994, 0.9997, m) + 0.25 * halo * halo);
  c = mix(c, uFogColor, smoothstep(0.04, -0.06, h));
  fragColor = vec4(c, 1.0);
}
)";

// Needs a draw of six vertices and no attributes. Vertices 0 to 2 are the lower right half and 3
// to 5 the upper left, both counter-clockwise, and vUV runs from (0,0) at the bottom left to (1,1)
// at the top right.
const char* const kScreenVS = R"(#version 330 core
out vec2 vUV;
void main() {
  // Two triangles covering the target: a rectangle, which software rasterisers fill fastest.
  int i = gl_VertexID;
  vec2 p = vec2(i == 1 || i == 2 || i == 4 ? 1.0 : -1.0, i == 2 || i == 4 || i == 5 ? 1.0 : -1.0);
  vUV = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The brightest channel decides, and all three are scaled alike, so the hue stays. With a
// threshold of 0.75 a peak of 1.0 keeps a quarter of its colour, and a peak of 0.75 or less turns
// black without a hard step. The floor of 1e-3 avoids dividing by zero on black pixels.
const char* const kBrightFS = R"(#version 330 core
precision mediump float;
uniform sampler2D uTex;
uniform vec2 uTexel;
uniform float uThreshold;
in vec2 vUV;
out vec4 fragColor;
void main() {
  // Four bilinear taps average a 4x4 block of the full-size image.
  vec3 c = texture(uTex, vUV + uTexel * vec2(-1.0, -1.0)).rgb + texture(uTex, vUV + uTexel * vec2(1.0, -1.0)).rgb +
           texture(uTex, vUV + uTexel * vec2(-1.0, 1.0)).rgb + texture(uTex, vUV + uTexel * vec2(1.0, 1.0)).rgb;
  c *= 0.25;
  float l = max(max(c.r, c.g), c.b);
  fragColor = vec4(c * (max(l - uThreshold, 0.0) / max(l, 1e-3)), 1.0);
}
)";

// The weights add up to 0.227 + 2 x 0.316 + 2 x 0.070 = 0.999, so repeated passes hardly change
// the brightness. Offsets such as 1.385 fall between two texels and rely on linear filtering to
// read both at once; uStep is one texel along the direction being blurred.
const char* const kBlurFS = R"(#version 330 core
precision mediump float;
uniform sampler2D uTex;
uniform vec2 uStep;
in vec2 vUV;
out vec4 fragColor;
void main() {
  // Five taps on bilinear positions: a nine-texel Gaussian.
  vec3 c = texture(uTex, vUV).rgb * 0.227;
  c += (texture(uTex, vUV + uStep * 1.385).rgb + texture(uTex, vUV - uStep * 1.385).rgb) * 0.316;
  c += (texture(uTex, vUV + uStep * 3.231).rgb + texture(uTex, vUV - uStep * 3.231).rgb) * 0.070;
  fragColor = vec4(c, 1.0);
}
)";

const char* const kComposeFS = R"(
precision mediump float;
uniform sampler2D uTex;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
uniform float uVignette;
uniform vec4 uTint;  // rgb, amount
in vec2 vUV;
out vec4 fragColor;
void main() {
  vec3 c = texture(uTex, vUV).rgb;
#ifdef BLOOM
  c += texture(uBloom, vUV).rgb * uBloomIntensity;
#endif
  vec2 q = vUV - 0.5;
  float r = dot(q, q) * 2.0;
#ifdef VIGNETTE
  c *= 1.0 - uVignette * r * r * 2.0;
#endif
#ifdef EDGE_TINT
  c = mix(c, uTint.rgb, clamp(uTint.a * smoothstep(0.15, 0.9, r), 0.0, 1.0));
#endif
  fragColor = vec4(c, 1.0);
}
)";

// Positions run from 0 to uSize with y upwards: for a size of 800 by 600, (0,0) is the bottom left
// corner and (400,300) the centre. Nothing here flips y.
const char* const kUiVS = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uSize;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPos / uSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// There is no untextured variant, so a plain coloured shape has to sample a white texel.
const char* const kUiFS = R"(#version 330 core
precision mediump float;
uniform sampler2D uTex;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUV) * vColor; }
)";

}  // namespace engine::shaders
