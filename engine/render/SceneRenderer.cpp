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

const char* kMeshFS = R"(#version 330 core
precision mediump float;
uniform sampler2D uTex;
uniform int uLit;
uniform vec3 uAmbient;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform int uPointCount;
uniform vec4 uPointPos[4];
uniform vec3 uPointColor[4];
uniform int uFog;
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
void main() {
  vec4 c = texture(uTex, vUV) * vColor;
  vec3 glow = vec3(0.0);
  if (vParams.x > 0.0) {
    float n = noise(vWorld * 3.0) * 0.7 + noise(vWorld * 9.0) * 0.3;
    if (n < vParams.x) discard;
    if (n < vParams.x + vParams.y) glow = uEmission * 2.0 + vec3(0.3);
  }
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
    for (int i = 0; i < 4; ++i) {
      if (i >= uPointCount) break;
      vec3 d = uPointPos[i].xyz - vWorld;
      float dist = length(d);
      float att = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
      light += uPointColor[i] * att * att * max(dot(n, d / max(dist, 0.001)), 0.0);
    }
    c.rgb *= light;
  }
  c.rgb += uEmission + glow;
  if (uFog == 1) {
    float f = clamp((uFogRange.y - vDepth) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    c.rgb = mix(uFogColor, c.rgb, f);
  }
  fragColor = c;
}
)";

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

struct GL {
  GLuint mesh = 0, ui = 0;
  GLuint instanceVbo = 0;
  size_t instanceCapacity = 0;
  GLuint particleVao = 0, particleVbo = 0;
  GLuint uiVao = 0, uiVbo = 0;
  std::map<std::string, GLint> loc;
  std::vector<Instance> instances;
  std::vector<Vertex> particleVerts;
};
GL g;

GLint U(const char* name) {
  auto it = g.loc.find(name);
  if (it != g.loc.end()) return it->second;
  GLint l = glGetUniformLocation(g.mesh, name);
  g.loc[name] = l;
  return l;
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

void ApplyMaterial(const Material& m) {
  SetBlend(m.blend);
  if (m.doubleSided) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  glUniform1i(U("uLit"), m.lit ? 1 : 0);
  glUniform3fv(U("uEmission"), 1, glm::value_ptr(glm::vec3(m.emission)));
  glUniform4f(U("uUVTransform"), m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
  bool fog = RenderSettings::fog && m.fog;
  glUniform1i(U("uFog"), fog ? 1 : 0);
  // Additive effects fade to nothing in fog rather than to the fog's colour.
  glm::vec3 fogColor = m.blend == BlendMode::Additive ? glm::vec3(0.0f) : glm::vec3(RenderSettings::fogColor);
  glUniform3fv(U("uFogColor"), 1, glm::value_ptr(fogColor));
  glActiveTexture(GL_TEXTURE0);
  (m.texture ? m.texture.get() : Texture::White().get())->Bind();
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
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(sizeof(glm::vec4) * i));
    glVertexAttribDivisor(4 + i, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh->indices.size()), GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
  stats.drawCalls++;
  stats.triangles += static_cast<int64_t>(mesh->triangleCount() * count);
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
  int vw = std::max(1, static_cast<int>(cam.rect.z * width)), vh = std::max(1, static_cast<int>(cam.rect.w * height));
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
  glm::mat4 proj = glm::perspective(glm::radians(cam.fieldOfView), static_cast<float>(vw) / vh, cam.nearClipPlane,
                                    cam.farClipPlane);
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

  glUseProgram(g.mesh);
  glUniformMatrix4fv(U("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniformMatrix4fv(U("uView"), 1, GL_FALSE, glm::value_ptr(view));
  glUniform1i(U("uTex"), 0);
  glUniform3fv(U("uAmbient"), 1, glm::value_ptr(glm::vec3(RenderSettings::ambientLight)));
  glm::vec3 dir = sun ? sun->transform().forward() : glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
  glm::vec3 lc = sun ? glm::vec3(sun->color) * sun->intensity : glm::vec3(0.0f);
  glUniform3fv(U("uLightDir"), 1, glm::value_ptr(dir));
  glUniform3fv(U("uLightColor"), 1, glm::value_ptr(lc));
  glUniform1i(U("uPointCount"), static_cast<int>(points.size()));
  for (size_t i = 0; i < points.size(); ++i) {
    glm::vec4 pp(points[i]->transform().position(), std::max(points[i]->range, 0.01f));
    glm::vec3 pc = glm::vec3(points[i]->color) * points[i]->intensity;
    glUniform4fv(glGetUniformLocation(g.mesh, ("uPointPos[" + std::to_string(i) + "]").c_str()), 1, glm::value_ptr(pp));
    glUniform3fv(glGetUniformLocation(g.mesh, ("uPointColor[" + std::to_string(i) + "]").c_str()), 1,
                 glm::value_ptr(pc));
  }
  glUniform2f(U("uFogRange"), RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);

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

  // Opaque: grouped by material and mesh, one instanced draw per group.
  std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
    return std::tie(a.material->renderQueue, a.material, a.mesh) < std::tie(b.material->renderQueue, b.material, b.mesh);
  });
  for (size_t i = 0; i < opaque.size();) {
    size_t j = i;
    g.instances.clear();
    while (j < opaque.size() && opaque[j].material == opaque[i].material && opaque[j].mesh == opaque[i].mesh)
      g.instances.push_back(opaque[j++].inst);
    ApplyMaterial(*opaque[i].material);
    DrawGroup(opaque[i].mesh, g.instances.data(), g.instances.size(), stats);
    i = j;
  }

  // Blended: back to front; neighbours with the same material and mesh still share a draw.
  std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    return a.distance > b.distance;
  });
  for (size_t i = 0; i < transparent.size();) {
    size_t j = i;
    g.instances.clear();
    while (j < transparent.size() && transparent[j].material == transparent[i].material &&
           transparent[j].mesh == transparent[i].mesh)
      g.instances.push_back(transparent[j++].inst);
    ApplyMaterial(*transparent[i].material);
    DrawGroup(transparent[i].mesh, g.instances.data(), g.instances.size(), stats);
    i = j;
  }

  // Particles: camera-facing quads built on the CPU, one draw per system.
  glBindVertexArray(g.particleVao);
  for (int i = 0; i < 6; ++i) glDisableVertexAttribArray(4 + i);
  glVertexAttrib4f(4, 1, 0, 0, 0);
  glVertexAttrib4f(5, 0, 1, 0, 0);
  glVertexAttrib4f(6, 0, 0, 1, 0);
  glVertexAttrib4f(7, 0, 0, 0, 1);
  glVertexAttrib4f(8, 1, 1, 1, 1);
  glVertexAttrib4f(9, 0, 0, 0, 0);
  for (Scene* s : scenes) {
    for (ParticleSystem* ps : s->FindObjectsOfType<ParticleSystem>()) {
      if (!ps->enabled() || ps->particles().empty()) continue;
      if (!(cam.cullingMask & (1u << (ps->gameObject().layer & 31)))) continue;
      Material* m = ps->material ? ps->material.get() : Material::Flat({1, 0.8f, 0.4f, 1}, BlendMode::Additive).get();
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
      ApplyMaterial(flat);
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

void SetupVertexLayout() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
}

}  // namespace

bool InitSceneRenderer() {
  g = GL{};
  g.mesh = Link(kMeshVS, kMeshFS);
  g.ui = Link(k2DVS, k2DFS);
  if (!g.mesh || !g.ui) return false;
  glGenBuffers(1, &g.instanceVbo);
  glGenVertexArrays(1, &g.particleVao);
  glGenBuffers(1, &g.particleVbo);
  glBindVertexArray(g.particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.particleVbo);
  SetupVertexLayout();
  glGenVertexArrays(1, &g.uiVao);
  glGenBuffers(1, &g.uiVbo);
  glBindVertexArray(g.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, color)));
  glBindVertexArray(0);
  return true;
}

void ShutdownSceneRenderer() {
  if (g.mesh) glDeleteProgram(g.mesh);
  if (g.ui) glDeleteProgram(g.ui);
  glDeleteBuffers(1, &g.instanceVbo);
  glDeleteBuffers(1, &g.particleVbo);
  glDeleteBuffers(1, &g.uiVbo);
  glDeleteVertexArrays(1, &g.particleVao);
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
      glScissor(static_cast<GLint>(c.clip.x), static_cast<GLint>(c.clip.y), static_cast<GLsizei>(std::max(0.0f, c.clip.z)),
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
