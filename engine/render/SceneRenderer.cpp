// The OpenGL side of the renderer: scene cameras with instanced mesh batches, particles and the
// interface batches. Only called with a current context (RenderSystem::RenderFrame).
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/base/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

const char* kMeshVS = R"(#version 330 core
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
uniform mat4 uView;
uniform vec4 uUVTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vParams;
out float vDepth;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(m) * aNormal;
  vUV = aUV * uUVTransform.xy + uUVTransform.zw;
  vColor = aColor * iColor;
  vParams = iParams;
  vDepth = -(uView * w).z;
  gl_Position = uViewProj * w;
}
)";

// Variants are chosen by #defines (LIT, TEXTURED, POINT_LIGHTS, DISSOLVE, FOG): a software renderer
// runs every branch of a shader, so what a draw does not need is left out rather than skipped.
const char* kMeshFS = R"(
precision mediump float;
uniform sampler2D uTex;
uniform vec3 uAmbient;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform int uPointCount;
uniform vec4 uPointPos[4];
uniform vec3 uPointColor[4];
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uEmission;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vParams;
in float vDepth;
out vec4 fragColor;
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
  vec3 glow = vec3(0.0);
#ifdef DISSOLVE
  if (vParams.x > 0.0) {
    float n = noise(vWorld * 3.0) * 0.7 + noise(vWorld * 9.0) * 0.3;
    if (n < vParams.x) discard;
    if (n < vParams.x + vParams.y) glow = uEmission * 2.0 + vec3(0.3);
  }
#endif
#ifdef LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
#ifdef POINT_LIGHTS
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 d = uPointPos[i].xyz - vWorld;
    float dist = length(d);
    float att = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
    light += uPointColor[i] * att * att * max(dot(n, d / max(dist, 0.001)), 0.0);
  }
#endif
  c.rgb *= light;
#endif
  c.rgb += uEmission + glow;
#ifdef FOG
  float f = clamp((uFogRange.y - vDepth) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  c.rgb = mix(uFogColor, c.rgb, f);
#endif
  fragColor = c;
}
)";

enum ShaderFlag { kLit = 1, kTextured = 2, kPointLights = 4, kDissolve = 8, kFog = 16 };

const char* k2DVS = R"(#version 330 core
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

const char* k2DFS = R"(#version 330 core
precision mediump float;
uniform sampler2D uTex;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUV) * vColor; }
)";

GLuint Compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("Renderer: shader does not compile: ") + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const char* vs, const char* fs) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  if (!v || !f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error(std::string("Renderer: shader does not link: ") + log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

struct Instance {
  glm::mat4 model;
  glm::vec4 color;
  glm::vec4 params;
};

struct Item {
  Mesh* mesh;
  Material* material;
  Instance inst;
  float distance;
};

struct CameraUniforms {
  glm::mat4 viewProj{1.0f}, view{1.0f};
  glm::vec3 ambient{0.0f}, lightDir{0, -1, 0}, lightColor{0.0f};
  int pointCount = 0;
  glm::vec4 pointPos[4];
  glm::vec3 pointColor[4];
  glm::vec2 fogRange{0, 1};
  uint64_t stamp = 0;  // changes for every camera drawn
};

struct Program {
  GLuint id = 0;
  uint64_t cameraStamp = ~0ull;
  std::map<std::string, GLint> loc;
};

struct GL {
  GLuint mesh = 0, ui = 0;  // mesh: the base variant, linked at start to check the context
  std::map<int, Program> programs;
  Program* current = nullptr;
  CameraUniforms camera;
  GLuint instanceVbo = 0;
  size_t instanceCapacity = 0;
  GLuint particleVao = 0, particleVbo = 0;
  GLuint uiVao = 0, uiVbo = 0;
  GLuint batchVao = 0, batchVbo = 0, batchIbo = 0;
  std::map<std::string, GLint> loc;
  std::vector<Instance> instances;
  std::vector<Vertex> particleVerts;
  std::vector<Vertex> batchVerts;
  std::vector<uint32_t> batchIdx;
};
GL g;

GLint U(const char* name) {
  auto& loc = g.current->loc;
  auto it = loc.find(name);
  if (it != loc.end()) return it->second;
  GLint l = glGetUniformLocation(g.current->id, name);
  loc[name] = l;
  return l;
}

std::string VariantSource(int flags) {
  std::string src = "#version 330 core\n";
  if (flags & kLit) src += "#define LIT\n";
  if (flags & kTextured) src += "#define TEXTURED\n";
  if (flags & kPointLights) src += "#define POINT_LIGHTS\n";
  if (flags & kDissolve) src += "#define DISSOLVE\n";
  if (flags & kFog) src += "#define FOG\n";
  return src + kMeshFS;
}

// Makes the variant current (linking it on first use) with the camera's uniforms in place.
bool UseVariant(int flags) {
  auto& p = g.programs[flags];
  if (!p.id) {
    std::string fs = VariantSource(flags);
    p.id = Link(kMeshVS, fs.c_str());
    if (!p.id) return false;
  }
  if (g.current != &p) glUseProgram(p.id);
  g.current = &p;
  if (p.cameraStamp != g.camera.stamp) {
    p.cameraStamp = g.camera.stamp;
    const auto& c = g.camera;
    glUniformMatrix4fv(U("uViewProj"), 1, GL_FALSE, glm::value_ptr(c.viewProj));
    glUniformMatrix4fv(U("uView"), 1, GL_FALSE, glm::value_ptr(c.view));
    glUniform1i(U("uTex"), 0);
    glUniform3fv(U("uAmbient"), 1, glm::value_ptr(c.ambient));
    glUniform3fv(U("uLightDir"), 1, glm::value_ptr(c.lightDir));
    glUniform3fv(U("uLightColor"), 1, glm::value_ptr(c.lightColor));
    glUniform1i(U("uPointCount"), c.pointCount);
    for (int i = 0; i < c.pointCount; ++i) {
      glUniform4fv(glGetUniformLocation(p.id, ("uPointPos[" + std::to_string(i) + "]").c_str()), 1,
                   glm::value_ptr(c.pointPos[i]));
      glUniform3fv(glGetUniformLocation(p.id, ("uPointColor[" + std::to_string(i) + "]").c_str()), 1,
                   glm::value_ptr(c.pointColor[i]));
    }
    glUniform2fv(U("uFogRange"), 1, glm::value_ptr(c.fogRange));
  }
  return true;
}

void SetBlend(BlendMode b) {
  switch (b) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
}

// Selects the shader variant for the material (plus `extra` flags) and sets its uniforms. False when
// the variant cannot be made (the draw is skipped).
bool ApplyMaterial(const Material& m, int extra = 0) {
  bool fog = RenderSettings::fog && m.fog;
  int flags = extra;
  if (m.lit) flags |= kLit;
  if (m.lit && g.camera.pointCount > 0) flags |= kPointLights;
  if (m.texture) flags |= kTextured;
  if (fog) flags |= kFog;
  if (!UseVariant(flags)) return false;
  SetBlend(m.blend);
  if (m.doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  glUniform3fv(U("uEmission"), 1, glm::value_ptr(glm::vec3(m.emission)));
  glUniform4f(U("uUVTransform"), m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
  // Additive effects fade to nothing in fog rather than to the fog's colour.
  glm::vec3 fogColor = m.blend == BlendMode::Additive ? glm::vec3(0.0f) : glm::vec3(RenderSettings::fogColor);
  glUniform3fv(U("uFogColor"), 1, glm::value_ptr(fogColor));
  if (m.texture) {
    glActiveTexture(GL_TEXTURE0);
    m.texture->Bind();
  }
  return true;
}

void DrawGroup(Mesh* mesh, const Instance* inst, size_t count, RenderStats& stats) {
  if (count == 0 || mesh->indices.empty()) return;
  mesh->Bind();
  glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
  size_t bytes = count * sizeof(Instance);
  if (bytes > g.instanceCapacity) {
    g.instanceCapacity = std::max(bytes, g.instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, g.instanceCapacity, nullptr, GL_STREAM_DRAW);
  }
  // Orphan-free streaming: small groups are rewritten from the start each draw.
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, inst);
  for (int i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(sizeof(glm::vec4) * i));
    glVertexAttribDivisor(4 + i, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh->indices.size()), GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
  stats.drawCalls++;
  stats.triangles += static_cast<int64_t>(mesh->triangleCount() * count);
}

// Generic values of the per-instance attributes for draws without an instance buffer.
void IdentityInstance() {
  for (int i = 0; i < 6; ++i) glDisableVertexAttribArray(4 + i);
  glVertexAttrib4f(4, 1, 0, 0, 0);
  glVertexAttrib4f(5, 0, 1, 0, 0);
  glVertexAttrib4f(6, 0, 0, 1, 0);
  glVertexAttrib4f(7, 0, 0, 0, 1);
  glVertexAttrib4f(8, 1, 1, 1, 1);
  glVertexAttrib4f(9, 0, 0, 0, 0);
}

// Small meshes of one material drawn as one: their vertices are moved into the world on the CPU.
// Software renderers pay a lot per instance, and real GPUs do not mind the upload at this size.
constexpr size_t kBatchVertexLimit = 1024;

void AppendToBatch(const Mesh& mesh, const Instance& inst) {
  auto base = static_cast<uint32_t>(g.batchVerts.size());
  const glm::mat4& m = inst.model;
  glm::mat3 n(m);
  for (const Vertex& v : mesh.vertices) {
    Vertex out;
    out.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
    out.normal = n * v.normal;
    out.uv = v.uv;
    out.color = v.color * inst.color;
    g.batchVerts.push_back(out);
  }
  for (uint32_t i : mesh.indices) g.batchIdx.push_back(base + i);
}

void DrawBatch(RenderStats& stats) {
  if (g.batchIdx.empty()) return;
  glBindVertexArray(g.batchVao);
  IdentityInstance();
  glBindBuffer(GL_ARRAY_BUFFER, g.batchVbo);
  glBufferData(GL_ARRAY_BUFFER, g.batchVerts.size() * sizeof(Vertex), g.batchVerts.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.batchIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, g.batchIdx.size() * sizeof(uint32_t), g.batchIdx.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g.batchIdx.size()), GL_UNSIGNED_INT, nullptr);
  stats.drawCalls++;
  stats.triangles += static_cast<int64_t>(g.batchIdx.size() / 3);
  g.batchVerts.clear();
  g.batchIdx.clear();
}

bool InFrustum(const glm::mat4& viewProj, const glm::vec3& c, float r) {
  glm::mat4 m = glm::transpose(viewProj);
  glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (auto& p : planes) {
    float len = glm::length(glm::vec3(p));
    if (glm::dot(glm::vec3(p), c) + p.w < -r * len) return false;
  }
  return true;
}

void DrawCamera(Camera& cam, int width, int height, RenderStats& stats, const std::vector<Scene*>& scenes) {
  int vx = static_cast<int>(cam.rect.x * width), vy = static_cast<int>(cam.rect.y * height);
  int vw = std::max(1, static_cast<int>(cam.rect.z * width)),
      vh = std::max(1, static_cast<int>(cam.rect.w * height));
  glViewport(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  if (cam.clearFlags == CameraClear::SolidColor) {
    glm::vec4 bg = cam.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clearFlags == CameraClear::Depth) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);

  // The camera's aspect follows the viewport actually drawn (scaled render targets included).
  glm::mat4 proj = glm::perspective(glm::radians(cam.fieldOfView), static_cast<float>(vw) / vh,
                                    cam.nearClipPlane, cam.farClipPlane);
  glm::mat4 view = cam.worldToCameraMatrix();
  glm::mat4 viewProj = proj * view;
  glm::vec3 camPos = cam.transform().position();
  glm::vec3 camRight = cam.transform().right(), camUp = cam.transform().up();

  // Lights.
  Light* sun = nullptr;
  std::vector<Light*> points;
  for (Scene* s : scenes)
    for (Light* l : s->FindObjectsOfType<Light>()) {
      if (!l->enabled()) continue;
      if (l->type == LightType::Directional) {
        if (!sun || l->intensity > sun->intensity) sun = l;
      } else {
        points.push_back(l);
      }
    }
  std::sort(points.begin(), points.end(), [&](Light* a, Light* b) {
    return glm::length(a->transform().position() - camPos) < glm::length(b->transform().position() - camPos);
  });
  if (points.size() > 4) points.resize(4);
  if (QualitySettings::IsLow()) points.clear();  // the low quality level lights with the sun alone

  static uint64_t cameraStamp = 0;
  auto& cu = g.camera;
  cu.stamp = ++cameraStamp;
  cu.viewProj = viewProj;
  cu.view = view;
  cu.ambient = glm::vec3(RenderSettings::ambientLight);
  cu.lightDir = sun ? sun->transform().forward() : glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
  cu.lightColor = sun ? glm::vec3(sun->color) * sun->intensity : glm::vec3(0.0f);
  cu.pointCount = static_cast<int>(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    cu.pointPos[i] = glm::vec4(points[i]->transform().position(), std::max(points[i]->range, 0.01f));
    cu.pointColor[i] = glm::vec3(points[i]->color) * points[i]->intensity;
  }
  cu.fogRange = {RenderSettings::fogStartDistance, RenderSettings::fogEndDistance};
  g.current = nullptr;

  // Collect.
  std::vector<Item> opaque, transparent;
  for (Scene* s : scenes) {
    for (MeshRenderer* r : s->FindObjectsOfType<MeshRenderer>()) {
      if (!r->enabled() || !r->visible || !r->mesh) continue;
      if (!(cam.cullingMask & (1u << (r->gameObject().layer & 31)))) continue;
      const glm::mat4& model = r->transform().localToWorldMatrix();
      glm::vec3 center = glm::vec3(model * glm::vec4(r->mesh->boundsCenter(), 1.0f));
      float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                              glm::length(glm::vec3(model[2]))});
      if (!InFrustum(viewProj, center, r->mesh->boundsRadius() * scale)) continue;
      Material* m = r->sharedMaterial() ? r->sharedMaterial().get() : Material::Default().get();
      Instance inst{model, m->color * r->tint,
                    glm::vec4(r->GetFloat("_Dissolve"), r->GetFloat("_DissolveEdge", 0.05f), 0, 0)};
      Item item{r->mesh.get(), m, inst, glm::length(center - camPos)};
      (m->blend == BlendMode::Opaque ? opaque : transparent).push_back(item);
      stats.renderers++;
    }
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);

  // Opaque: grouped by material; small meshes of a material go into one batch, larger ones (and
  // dissolving renderers, whose parameters differ per instance) into one instanced draw per mesh.
  std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
    return std::tie(a.material->renderQueue, a.material, a.mesh) <
           std::tie(b.material->renderQueue, b.material, b.mesh);
  });
  for (size_t i = 0; i < opaque.size();) {
    Material* mat = opaque[i].material;
    size_t end = i;
    while (end < opaque.size() && opaque[end].material == mat) ++end;
    for (size_t k = i; k < end; ++k) {
      const Item& it = opaque[k];
      if (it.mesh->vertices.size() <= kBatchVertexLimit && it.inst.params.x <= 0)
        AppendToBatch(*it.mesh, it.inst);
    }
    if (!g.batchIdx.empty()) {
      if (ApplyMaterial(*mat)) DrawBatch(stats);
      g.batchVerts.clear();
      g.batchIdx.clear();
    }
    for (size_t k = i; k < end;) {
      size_t j = k;
      g.instances.clear();
      bool dissolving = false;
      while (j < end && opaque[j].mesh == opaque[k].mesh) {
        const Item& it = opaque[j++];
        if (it.mesh->vertices.size() > kBatchVertexLimit || it.inst.params.x > 0) {
          g.instances.push_back(it.inst);
          dissolving |= it.inst.params.x > 0;
        }
      }
      if (!g.instances.empty() && ApplyMaterial(*mat, dissolving ? kDissolve : 0))
        DrawGroup(opaque[k].mesh, g.instances.data(), g.instances.size(), stats);
      k = j;
    }
    i = end;
  }

  // Blended: back to front; neighbours with the same material and mesh still share a draw.
  std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
    if (a.material->renderQueue != b.material->renderQueue)
      return a.material->renderQueue < b.material->renderQueue;
    return a.distance > b.distance;
  });
  for (size_t i = 0; i < transparent.size();) {
    size_t j = i;
    g.instances.clear();
    bool dissolving = false;
    while (j < transparent.size() && transparent[j].material == transparent[i].material &&
           transparent[j].mesh == transparent[i].mesh) {
      dissolving |= transparent[j].inst.params.x > 0;
      g.instances.push_back(transparent[j++].inst);
    }
    if (ApplyMaterial(*transparent[i].material, dissolving ? kDissolve : 0))
      DrawGroup(transparent[i].mesh, g.instances.data(), g.instances.size(), stats);
    i = j;
  }

  // Particles: camera-facing quads built on the CPU, one draw per system.
  glBindVertexArray(g.particleVao);
  IdentityInstance();
  for (Scene* s : scenes) {
    for (ParticleSystem* ps : s->FindObjectsOfType<ParticleSystem>()) {
      if (!ps->enabled() || ps->particles().empty()) continue;
      if (!(cam.cullingMask & (1u << (ps->gameObject().layer & 31)))) continue;
      Material* m =
          ps->material ? ps->material.get() : Material::Flat({1, 0.8f, 0.4f, 1}, BlendMode::Additive).get();
      auto& v = g.particleVerts;
      v.clear();
      std::vector<std::pair<float, const Particle*>> order;
      for (auto& p : ps->particles()) order.push_back({glm::length(p.position - camPos), &p});
      if (m->blend == BlendMode::Alpha)
        std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
      for (auto& [d, p] : order) {
        float half = ps->SizeAt(*p) * 0.5f;
        glm::vec4 col = ps->ColorAt(*p) * m->color;
        float c = std::cos(p->rotation) * half, sn = std::sin(p->rotation) * half;
        glm::vec3 r = camRight * c + camUp * sn, u = -camRight * sn + camUp * c;
        glm::vec3 n = -cam.transform().forward();
        Vertex a{p->position - r - u, n, {0, 0}, col}, b{p->position + r - u, n, {1, 0}, col};
        Vertex cc{p->position + r + u, n, {1, 1}, col}, dd{p->position - r + u, n, {0, 1}, col};
        v.insert(v.end(), {a, b, cc, a, cc, dd});
      }
      Material flat = *m;
      flat.lit = false;
      flat.doubleSided = true;
      if (!flat.texture) flat.texture = Texture::SoftDisc();
      if (!ApplyMaterial(flat)) continue;
      glBindBuffer(GL_ARRAY_BUFFER, g.particleVbo);
      glBufferData(GL_ARRAY_BUFFER, v.size() * sizeof(Vertex), v.data(), GL_STREAM_DRAW);
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
      stats.drawCalls++;
      stats.triangles += static_cast<int64_t>(v.size() / 3);
    }
  }
  glBindVertexArray(0);
  SetBlend(BlendMode::Opaque);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

}  // namespace

bool InitSceneRenderer() {
  g = GL{};
  g.mesh = Link(kMeshVS, VariantSource(kLit | kTextured | kPointLights | kDissolve | kFog).c_str());
  g.ui = Link(k2DVS, k2DFS);
  if (!g.mesh || !g.ui) return false;
  glGenBuffers(1, &g.instanceVbo);
  glGenVertexArrays(1, &g.particleVao);
  glGenBuffers(1, &g.particleVbo);
  glBindVertexArray(g.particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.particleVbo);
  SetupVertexLayout();
  glGenVertexArrays(1, &g.batchVao);
  glGenBuffers(1, &g.batchVbo);
  glGenBuffers(1, &g.batchIbo);
  glBindVertexArray(g.batchVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.batchVbo);
  SetupVertexLayout();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.batchIbo);
  glGenVertexArrays(1, &g.uiVao);
  glGenBuffers(1, &g.uiVbo);
  glBindVertexArray(g.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, color)));
  glBindVertexArray(0);
  return true;
}

void ShutdownSceneRenderer() {
  if (g.mesh) glDeleteProgram(g.mesh);
  for (auto& [flags, p] : g.programs)
    if (p.id) glDeleteProgram(p.id);
  if (g.ui) glDeleteProgram(g.ui);
  glDeleteBuffers(1, &g.instanceVbo);
  glDeleteBuffers(1, &g.particleVbo);
  glDeleteBuffers(1, &g.uiVbo);
  glDeleteVertexArrays(1, &g.particleVao);
  glDeleteVertexArrays(1, &g.batchVao);
  glDeleteBuffers(1, &g.batchVbo);
  glDeleteBuffers(1, &g.batchIbo);
  glDeleteVertexArrays(1, &g.uiVao);
  g = GL{};
}

void DrawScenes(int width, int height, RenderStats& stats) {
  std::vector<Scene*> scenes;
  if (auto* s = SceneManager::ActiveScene()) scenes.push_back(s);
  scenes.push_back(&SceneManager::PersistentScene());
  std::vector<Camera*> cams;
  for (Scene* s : scenes)
    for (Camera* c : s->FindObjectsOfType<Camera>())
      if (c->enabled()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  for (Camera* c : cams) DrawCamera(*c, width, height, stats, scenes);
}

void Batch2D::Draw(int width, int height) const {
  if (vertices.empty() || !g.ui) return;
  glUseProgram(g.ui);
  glUniform2f(glGetUniformLocation(g.ui, "uSize"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(glGetUniformLocation(g.ui, "uTex"), 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(g.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
  glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex2D), vertices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  auto& stats = RenderSystem::MutableStats();
  for (auto& c : commands) {
    if (c.count == 0) continue;
    if (c.clip.z >= 0) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(c.clip.x), static_cast<GLint>(c.clip.y),
                static_cast<GLsizei>(std::max(0.0f, c.clip.z)),
                static_cast<GLsizei>(std::max(0.0f, c.clip.w)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    (c.texture ? c.texture : Texture::White().get())->Bind();
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.first), static_cast<GLsizei>(c.count));
    stats.drawCalls++;
    stats.triangles += c.count / 3;
  }
  stats.uiQuads += static_cast<int>(vertices.size() / 6);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace engine
