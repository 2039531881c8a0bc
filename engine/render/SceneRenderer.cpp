/*
 * Draws the scene with OpenGL, from the enabled cameras in order of depth to the screen effects
 * and the 2D batches. For a camera, the lights are gathered first, the visible renderers are then
 * turned into sorted draws, and the shadow, opaque, sky and blended passes run over those lists.
 * All of it shares the global `g`, which holds the GL objects, the working lists kept to reuse
 * their memory, the current program and the camera's uniforms. Init has to fill `g` before
 * anything is drawn, and the order inside DrawCamera matters because later steps read what earlier
 * ones left there.
 */
#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/base/Log.h"
#include "engine/render/Batch2D.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// A combination of these bits is the key of a separately linked shader in g.programs. A textured,
// lit material reached by two point lights gives 1 + 2 + 4 + (2 << 8) = 519.
enum ShaderFlag {
  kLit = 1,
  kTextured = 2,
  kPointLights = 4,
  kDissolve = 8,
  kFog = 16,
  kSpecular = 32,
  kShadow = 64,
  kSpot = 128,           // a spot light among the draw's lights
  kLightCountShift = 8,  // the number of point and spot lights, 0 to 4, in bits 8 to 10
  kVertexLights = 2048   // lit per vertex (far away), without highlights
};
// Sizes the light arrays of the camera and of UploadLights. GatherLights cuts its list to the same
// 4, and the three count bits of the flags could hold no more than 7.
constexpr int kMaxLights = 4;

// Returns 0 after logging when the source does not compile. The shader object is already deleted
// then, so the caller has nothing to free.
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
  // One stage may have compiled although the other did not, so the good one is deleted here.
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader only marks it: GL keeps it as long as the program needs it and
  // frees it with the program.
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

// The per-instance data exactly as it lies in the vertex buffer: six vec4 in a row, 96 bytes, fed
// to attributes 4 to 9. A change of layout has to be made in DrawInstanced and IdentityInstance
// too. params.x holds _Dissolve and params.y _DissolveEdge.
struct Instance {
  glm::mat4 model;
  glm::vec4 color;
  glm::vec4 params;
};

// A visible renderer of the current camera. Its pointers are borrowed from the renderer, so an
// item must not be used after the meshes or materials behind it are gone; the lists are refilled
// for each camera.
struct Item {
  Mesh* mesh;
  Material* material;
  Instance inst;
  float distance;
  bool castShadows;
  glm::vec3 center;
  float radius;
  int64_t cell;      // the patch of ground it stands on: draws are made per patch, so lights fit them
  Mesh* shadowMesh;  // what it casts with: its coarse mesh when it has one (a shadow shows no roundings)
  glm::vec3 lo, hi;  // its box in the world (for the lights that reach it)
};

// A draw into the shadow map: one mesh for all its casters, whatever their materials.
struct ShadowDraw {
  Mesh* mesh;           // null: the casting part of the frame's batch buffer
  size_t first, count;  // batch: indices into the shadow index list; instanced: instances
  bool bothSides;       // double-sided casters; the others cast with their faces towards the light
};

// Bounds of a draw, grown item by item.
struct Box {
  // Starts inside out, so that the first Add sets both corners.
  glm::vec3 lo{1e30f}, hi{-1e30f};
  void Add(const glm::vec3& c, float r) {
    lo = glm::min(lo, c - r);
    hi = glm::max(hi, c + r);
  }
  void Add(const glm::vec3& l, const glm::vec3& h) {
    lo = glm::min(lo, l);
    hi = glm::max(hi, h);
  }
};

// The world box around a mesh's own box placed by `model`.
void WorldBox(const Mesh& mesh, const glm::mat4& model, glm::vec3& lo, glm::vec3& hi) {
  glm::vec3 c = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f,
            e = (mesh.boundsMax() - mesh.boundsMin()) * 0.5f;
  glm::vec3 wc(model * glm::vec4(c, 1.0f)), we(0.0f);
  // Along a world axis, the half size is the sum of what the three model axes add to it, taken
  // without sign. This gives the same box as transforming all eight corners. A box of half size 1
  // turned 45 degrees about Y gets 0.707 + 0.707 = 1.414 along X.
  for (int i = 0; i < 3; ++i) we += glm::abs(glm::vec3(model[i])) * e[i];
  lo = wc - we;
  hi = wc + we;
}

// A draw prepared once per camera and used by the shadow and the opaque pass.
struct Draw {
  Material* material;
  Mesh* mesh;           // null: a range of the frame's batch buffer
  size_t first, count;  // batch: indices; instanced: instances
  bool dissolving, castShadows;
  Box bounds;
  unsigned lights = 0;       // which of the view's point and spot lights reach it (bits)
  float nearest = 0;         // from the camera to its bounds
  bool inShadowMap = false;  // its bounds meet the shadow map's box (there is a shadow to look up)
};

// A linked program with a record of what was last uploaded to it. Uniforms keep their values in
// the program while others are in use, so the stamps let a draw skip uploads that are still valid.
struct Program {
  GLuint id = 0;
  // Camera stamps count up from 1, so ~0 matches none of them and the first use uploads
  // everything.
  uint64_t cameraStamp = ~0ull;
  uint64_t lightStamp = ~0ull;
  unsigned lights = ~0u;  // the light set last uploaded
  std::map<std::string, GLint, std::less<>> loc;
  GLint U(const char* name) {
    // std::less<> lets the map be searched with a C string, without building a std::string per
    // lookup. A location of -1, for a uniform the linker dropped, is remembered as well; glUniform
    // calls ignore it.
    auto it = loc.find(name);
    if (it != loc.end()) return it->second;
    GLint l = glGetUniformLocation(id, name);
    loc.emplace(name, l);
    return l;
  }
};

struct CameraUniforms {
  glm::mat4 viewProj{1.0f}, shadowMatrix{1.0f};
  glm::vec3 cameraPos{0.0f};
  glm::vec3 skyAmbient{0.0f}, groundAmbient{0.0f}, lightDir{0, -1, 0}, lightColor{0.0f};
  int pointCount = 0;
  // The w parts carry more: pointPos.w is the range, pointColor.w the cosine of a spot's outer
  // half angle or -2 for a point light, and spotDir.w the cosine of the inner half angle. Entries
  // from pointCount up are leftovers and must not be read.
  glm::vec4 pointPos[kMaxLights], pointColor[kMaxLights], spotDir[kMaxLights];  // pos: xyz, range
  // Density, height, height falloff and maximum, in the order GatherLights writes them.
  glm::vec4 fog{0.0f, 0.0f, 0.0f, 1.0f};
  float shadowStrength = 0;
  uint64_t stamp = 0;  // changes for every camera drawn
};

struct Target {
  GLuint fbo = 0, tex = 0;
  int w = 0, h = 0;
};

struct GL {
  // A std::map leaves its entries in place as it grows, so g.current stays valid while new
  // variants are added.
  std::map<int, Program> programs;  // mesh shader variants by flags
  std::map<int, Program> compose;   // post variants
  Program depth, sky, bright, blur, ui;
  Program* current = nullptr;
  CameraUniforms camera;
  GLuint emptyVao = 0;
  GLuint instanceVbo = 0;
  size_t instanceCapacity = 0;
  GLuint particleVao = 0, particleVbo = 0;
  GLuint uiVao = 0, uiVbo = 0;
  GLuint batchVao = 0, batchVbo = 0, batchIbo = 0;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  Target bloomA, bloomB;
  // Holds the opaque instances first and the shadow casters after them, uploaded together.
  // TransparentPass clears and refills it once those draws have been issued.
  std::vector<Instance> instances;
  // Working space of both the blob shadows and the particles; each clears it before use.
  std::vector<Vertex> particleVerts;
  std::vector<Vertex> batchVerts;
  std::vector<uint32_t> batchIdx;
  std::vector<Draw> draws;
  std::vector<Item> opaque, transparent;
  std::vector<ShadowDraw> shadowDraws;
  std::vector<uint32_t> shadowIdx;
  GLuint shadowIbo = 0;
};
GL g;

// A stage of the mesh shader for the variant `flags`: its #defines, the lights, then `body`.
std::string WithDefines(int flags, const char* body) {
  // GLSL wants #version ahead of everything else, and the defines have to stand before the code
  // that tests them.
  std::string src = "#version 330 core\n";
  if (flags & kLit) src += "#define LIT\n";
  if (flags & kTextured) src += "#define TEXTURED\n";
  if (flags & kPointLights) src += "#define POINT_LIGHTS\n";
  if (flags & kDissolve) src += "#define DISSOLVE\n";
  if (flags & kFog) src += "#define FOG\n";
  if (flags & kSpecular) src += "#define SPECULAR\n";
  if (flags & kShadow) src += "#define SHADOW_MAP\n";
  if (flags & kSpot) src += "#define SPOT_LIGHTS\n";
  if (flags & kVertexLights) src += "#define VERTEX_LIGHTS\n";
  // Written for unlit variants as well, as 0. Flags of 519 give (519 >> 8) & 7 = 2.
  src += "#define POINT_COUNT " + std::to_string((flags >> kLightCountShift) & 7) + "\n";
  return src + shaders::kLightsGLSL + body;
}

// Binds a program unless it is current already, and returns false for one that has not linked. The
// shortcut holds only as long as programs are bound through here; DrawCamera and DrawPost clear
// g.current to force a fresh bind.
bool Use(Program& p) {
  if (!p.id) return false;
  if (g.current != &p) glUseProgram(p.id);
  g.current = &p;
  return true;
}

// Makes the mesh variant current (linking it on first use) with the camera's uniforms in place.
bool UseVariant(int flags) {
  // A new combination gets an empty entry here. If linking fails its id stays 0, and the next use
  // tries again.
  auto& p = g.programs[flags];
  if (!p.id) {
    std::string vs = WithDefines(flags, shaders::kMeshVS), fs = WithDefines(flags, shaders::kMeshFS);
    p.id = Link(vs.c_str(), fs.c_str());
    if (!p.id) return false;
  }
  Use(p);
  // A variant takes the camera's values once per camera. g.camera therefore has to be complete,
  // with the shadow matrix and strength, before a camera's first variant is used: a later change
  // without a new stamp would not reach variants already set up.
  if (p.cameraStamp != g.camera.stamp) {
    p.cameraStamp = g.camera.stamp;
    const auto& c = g.camera;
    glUniformMatrix4fv(p.U("uViewProj"), 1, GL_FALSE, glm::value_ptr(c.viewProj));
    glUniformMatrix4fv(p.U("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(c.shadowMatrix));
    glUniform3fv(p.U("uCameraPos"), 1, glm::value_ptr(c.cameraPos));
    glUniform1i(p.U("uTex"), 0);
    glUniform1i(p.U("uShadowTex"), 1);
    glUniform3fv(p.U("uSkyAmbient"), 1, glm::value_ptr(c.skyAmbient));
    glUniform3fv(p.U("uGroundAmbient"), 1, glm::value_ptr(c.groundAmbient));
    glUniform3fv(p.U("uLightDir"), 1, glm::value_ptr(c.lightDir));
    glUniform3fv(p.U("uLightColor"), 1, glm::value_ptr(c.lightColor));
    glUniform4fv(p.U("uFog"), 1, glm::value_ptr(c.fog));
    glUniform1f(p.U("uShadowStrength"), c.shadowStrength);
  }
  return true;
}

// Blended surfaces are tested against the depth buffer but do not write to it, so one drawn
// earlier cannot cut out parts of one drawn later. The depth mask also gates glClear, which is why
// code that clears depth turns it on first.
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

// The view's point and spot lights whose range reaches the box (bits).
unsigned LightsReaching(const Box& b) {
  const auto& c = g.camera;
  unsigned mask = 0;
  for (int i = 0; i < c.pointCount; ++i) {
    glm::vec3 p(c.pointPos[i]);
    // Clamping the light's position to the box gives the nearest point of the box, or the light
    // itself when it is inside. A light at x = 5 with range 3 and a box ending at x = 3 are 2
    // apart, and 4 < 9 sets the bit. Comparing squares saves the root. A spot's cone is not looked
    // at, so a spot facing away still counts.
    glm::vec3 d = p - glm::clamp(p, b.lo, b.hi);
    if (glm::dot(d, d) < c.pointPos[i].w * c.pointPos[i].w) mask |= 1u << i;
  }
  return mask;
}

// Uploads the draw's lights to the current program (packed, in the view's order) unless they are there.
void UploadLights(Program& p, unsigned mask) {
  // The stamp is compared along with the mask, because the same bits stand for other lights under
  // another camera.
  if (p.lights == mask && p.lightStamp == g.camera.stamp) return;
  p.lights = mask;
  p.lightStamp = g.camera.stamp;
  const auto& c = g.camera;
  glm::vec4 pos[kMaxLights], color[kMaxLights], spot[kMaxLights];
  int n = 0;
  for (int i = 0; i < c.pointCount; ++i) {
    if (!(mask & (1u << i))) continue;
    float range = c.pointPos[i].w;
    // Stores 1 / range² in place of the range. GatherLights keeps the range at 0.01 or more, so
    // the division cannot hit zero.
    pos[n] = glm::vec4(glm::vec3(c.pointPos[i]), 1.0f / (range * range));
    color[n] = c.pointColor[i];
    // The slots are filled without gaps: a mask of binary 101 puts lights 0 and 2 into slots 0 and
    // 1. Their number matches the POINT_COUNT of the variant, because ApplyMaterial counts the
    // same mask.
    spot[n++] = c.spotDir[i];
  }
  if (n == 0) return;
  glUniform4fv(p.U("uPointPos"), n, glm::value_ptr(pos[0]));
  glUniform4fv(p.U("uPointColor"), n, glm::value_ptr(color[0]));
  glUniform4fv(p.U("uSpotDir"), n, glm::value_ptr(spot[0]));
}

// Selects the shader variant for the material (plus `extra` flags) lit by the view's lights in
// `lights` (bits), looking up the shadow map when `shadowed`, and sets its uniforms. False when the
// variant cannot be made (the draw is skipped).
bool ApplyMaterial(const Material& m, const RenderFeatures& f, int extra = 0, unsigned lights = 0,
                   bool shadowed = true) {
  int flags = extra;
  // An unlit material has no lighting to move to the vertices; dropping the bit keeps it from
  // linking a second variant for the same picture.
  if (!m.lit) flags &= ~kVertexLights;
  if (m.lit) {
    flags |= kLit;
    int count = 0;
    for (int i = 0; i < g.camera.pointCount; ++i) {
      if (!(lights & (1u << i))) continue;
      ++count;
      // Spots store a cosine between 0 and 1 here and point lights store -2, so -1.5 tells them
      // apart.
      if (g.camera.pointColor[i].w > -1.5f) flags |= kSpot;
    }
    if (count > 0) flags |= kPointLights | (count << kLightCountShift);
    if (f.specular && m.specular > 0 && !(flags & kVertexLights)) flags |= kSpecular;
    // The lookup costs texture reads per pixel, so it is left out for blended materials, for draws
    // outside the map's box and when the camera has no shadow map, in which case the strength is
    // 0.
    if (f.shadowMap && m.blend == BlendMode::Opaque && g.camera.shadowStrength > 0 && shadowed)
      flags |= kShadow;
  }
  if (m.texture) flags |= kTextured;
  if (RenderSettings::fog && m.fog) flags |= kFog;
  if (!UseVariant(flags)) return false;
  // Has to follow UseVariant, since glUniform calls write to the program that is current.
  if (flags & kPointLights) UploadLights(*g.current, lights);
  SetBlend(m.blend);
  if (m.doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  Program& p = *g.current;
  glUniform3fv(p.U("uEmission"), 1, glm::value_ptr(glm::vec3(m.emission)));
  glUniform2f(p.U("uSpecular"), m.specular, m.gloss * 0.25f);
  glUniform4f(p.U("uUVTransform"), m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
  // Additive effects fade to nothing in fog rather than to the fog's colour.
  glm::vec3 fogColor = m.blend == BlendMode::Additive ? glm::vec3(0.0f) : glm::vec3(RenderSettings::fogColor);
  glUniform3fv(p.U("uFogColor"), 1, glm::value_ptr(fogColor));
  if (m.texture) {
    glActiveTexture(GL_TEXTURE0);
    m.texture->Bind();
  }
  return true;
}

// Uploads the frame's instances once; draws point into it by offset.
void UploadInstances() {
  glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
  size_t bytes = g.instances.size() * sizeof(Instance);
  // The buffer grows to at least twice its old size and is not shrunk, so a slowly growing scene
  // does not reallocate it each frame: with 9600 bytes in place, a need of 10000 makes it 19200.
  if (bytes > g.instanceCapacity) {
    g.instanceCapacity = std::max(bytes, g.instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, g.instanceCapacity, nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, g.instances.data());
}

// Draws `count` instances starting at `first` in the uploaded list. UploadInstances must have run
// since the list was last filled, or the offsets point at old data.
void DrawInstanced(Mesh* mesh, size_t first, size_t count, RenderStats& stats) {
  if (count == 0 || mesh->indices.empty()) return;
  mesh->Bind();
  glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
  // The start is set through the attribute pointers, as OpenGL 3.3 has no base instance for draws.
  // With first = 10, attribute 8 (i = 4, the colour) begins at 10 * 96 + 16 * 4 = 1024 bytes. The
  // divisor of 1 steps the values once per instance instead of once per vertex.
  for (int i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(first * sizeof(Instance) + sizeof(glm::vec4) * i));
    glVertexAttribDivisor(4 + i, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh->indices.size()), GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
  stats.drawCalls++;
  stats.triangles += static_cast<int64_t>(mesh->triangleCount() * count);
}

// Generic values of the per-instance attributes for draws without an instance buffer.
void IdentityInstance() {
  // Whether an array is enabled is stored in the bound vertex array, so the caller binds its own
  // first. The constants set below belong to the context and stand in for the missing arrays: an
  // identity matrix, white, and zero parameters, hence no dissolving.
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
constexpr size_t kBatchVertexLimit = 64;

// Appends one mesh with its transform and colour already applied, so that IdentityInstance suits
// the whole batch. A dissolve amount cannot be kept this way, which is why Collect leaves
// dissolving renderers out.
void AppendToBatch(const Mesh& mesh, const Instance& inst) {
  // The mesh's indices count from 0 and have to be moved behind the vertices already there: with
  // 24 vertices in the batch, index 3 becomes 27.
  auto base = static_cast<uint32_t>(g.batchVerts.size());
  const glm::mat4& m = inst.model;
  // The 3x3 part leaves out the translation, which must not move a direction.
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

// `first` and `count` are in indices, while GL wants the offset in bytes: index 36 is byte 144.
// Which index list is read depends on the element buffer attached to the batch vertex array, and
// ShadowPass uses that to draw from its own.
void DrawBatchRange(size_t first, size_t count, RenderStats& stats) {
  if (count == 0) return;
  glBindVertexArray(g.batchVao);
  IdentityInstance();
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(first * sizeof(uint32_t)));
  stats.drawCalls++;
  stats.triangles += static_cast<int64_t>(count / 3);
}

struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& viewProj) {
    // glm stores columns; after transposing, m[i] is row i. The sums and differences of the rows
    // are then the left, right, bottom, top, near and far planes, facing inwards. This works for
    // the orthographic view of the shadow map as well.
    glm::mat4 m = glm::transpose(viewProj);
    glm::vec4 p[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    // With normals of length 1 the plane equation gives distances in world units, which Sees can
    // compare with a radius.
    for (int i = 0; i < 6; ++i) planes[i] = p[i] / glm::length(glm::vec3(p[i]));
  }
  // Rejects a sphere only when it lies wholly behind one plane. One just off a corner of the view
  // may still pass, which costs a needless draw but drops nothing visible.
  bool Sees(const glm::vec3& c, float r) const {
    for (auto& p : planes)
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

// The lights of the view: the brightest directional light and the four point or spot lights that
// light the view most.
void GatherLights(const Camera& cam, const RenderFeatures& f) {
  auto& cu = g.camera;
  Light* sun = nullptr;
  std::vector<std::pair<float, Light*>> points;
  // Lights are rated around a point 8 units ahead of the camera, where the view is, so lamps
  // behind the camera do not crowd out those in front.
  glm::vec3 focus = cam.transform().position() + cam.transform().forward() * 8.0f;
  for (Light* l : RenderRegistry::lights()) {
    if (!l->enabled() || l->intensity <= 0) continue;
    if (l->type == LightType::Directional) {
      // Of equally bright directional lights the first registered one stays. The culling mask is
      // not applied to them.
      if (!sun || l->intensity > sun->intensity) sun = l;
    } else if (f.pointLights && (cam.cullingMask & (1u << (l->gameObject().layer & 31)))) {
      // The lower the better: the distance from the focus to the edge of the light's range, less a
      // bonus for intensity. A light 10 away with range 6 and intensity 5 scores 4 - 0.5 = 3.5 and
      // comes before one 9 away with range 5 and intensity 1, which scores 3.9.
      float d = glm::length(l->transform().position() - focus) - l->range;
      points.push_back({d - l->intensity * 0.1f, l});
    }
  }
  // Stable, so lights with equal scores keep their order and do not swap in and out between
  // frames.
  std::stable_sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.first < b.first; });
  // Has to agree with kMaxLights: the arrays filled below have that many entries.
  if (points.size() > 4) points.resize(4);
  cu.skyAmbient = glm::vec3(RenderSettings::ambientLight);
  cu.groundAmbient = RenderSettings::GroundAmbient();
  // A direction is needed even without a sun, since SkyPass normalises it. The black colour then
  // keeps DrawCamera from making a shadow map.
  cu.lightDir = sun ? sun->transform().forward() : glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
  cu.lightColor = sun ? glm::vec3(sun->color) * sun->intensity : glm::vec3(0.0f);
  cu.pointCount = static_cast<int>(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    Light* l = points[i].second;
    cu.pointPos[i] = glm::vec4(l->transform().position(), std::max(l->range, 0.01f));
    bool spot = l->type == LightType::Spot;
    // The angles are full cone angles, hence the half. An angle of 60 gives cos 30 = 0.866
    // outside, and an inner angle of 40 gives cos 20 = 0.940.
    float outer = std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f));
    float inner =
        std::cos(glm::radians(std::clamp(std::min(l->innerSpotAngle, l->spotAngle), 0.0f, 178.0f) * 0.5f));
    cu.pointColor[i] = glm::vec4(glm::vec3(l->color) * l->intensity, spot ? outer : -2.0f);
    // A narrower cone has the larger cosine. The inner one is kept at least 0.001 above the outer,
    // so the two never meet even when both angles are equal.
    cu.spotDir[i] = glm::vec4(l->transform().forward(), std::max(inner, outer + 1e-3f));
  }
  cu.fog = {RenderSettings::fogDensity, RenderSettings::fogHeight, RenderSettings::fogHeightFalloff,
            RenderSettings::fogMax};
}

// The sun's view over the part of the street ahead of the camera, snapped to whole texels so the
// shadows do not shimmer as the camera moves.
glm::mat4 ShadowViewProj(const Camera& cam, int size) {
  float distance = std::max(RenderSettings::shadowDistance, 4.0f);
  // A shadow distance of 20 gives a square reaching 11 to each side of a point 8.4 ahead of the
  // camera, so it covers from a little behind the camera to about 19 ahead.
  float radius = distance * 0.55f;
  glm::vec3 focus = cam.transform().position() + cam.transform().forward() * (distance * 0.42f);
  glm::vec3 dir = glm::normalize(g.camera.lightDir);
  // lookAt cannot build its axes when the view direction and `up` are parallel, so a nearly
  // vertical light takes Z as its up.
  glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // The eye stays at the world's origin. The view is then a pure rotation that does not change as
  // the camera moves, and just the window of the projection slides, which is what makes snapping
  // to a fixed grid possible.
  glm::mat4 view = glm::lookAt(glm::vec3(0.0f), dir, up);
  glm::vec3 ls = glm::vec3(view * glm::vec4(focus, 1.0f));
  float texel = 2 * radius / size;
  // Moves the window in whole texels, so a still object falls on the same texels from frame to
  // frame. With radius 11 and a map of 2048, a step is 22 / 2048, about 0.011 units.
  ls.x = std::floor(ls.x / texel) * texel;
  ls.y = std::floor(ls.y / texel) * texel;
  // The light looks along -Z, so -ls.z is the depth of the focus. The box reaches 60 units to
  // either side of it, which takes in casters standing well before the visible ground.
  glm::mat4 proj =
      glm::ortho(ls.x - radius, ls.x + radius, ls.y - radius, ls.y + radius, -ls.z - 60.0f, -ls.z + 60.0f);
  return proj * view;
}

void EnsureShadowMap(int size) {
  // The same size keeps the texture. On a change both objects are made anew, and the shadow
  // framebuffer is left bound, so callers bind their own target afterwards.
  if (g.shadowFbo && g.shadowSize == size) return;
  if (g.shadowFbo) glDeleteFramebuffers(1, &g.shadowFbo);
  if (g.shadowTex) glDeleteTextures(1, &g.shadowTex);
  g.shadowSize = size;
  glGenTextures(1, &g.shadowTex);
  glBindTexture(GL_TEXTURE_2D, g.shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  // Outside the map a lookup reads the border, depth 1, which is as far as possible: everything
  // there counts as lit.
  const float border[] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  // Makes the texture return the result of comparing depths instead of the depth itself; with
  // linear filtering it can blend neighbouring results, which softens the edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &g.shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, g.shadowTex, 0);
  // The framebuffer has no colour attachment, so drawing to and reading from colour are turned off
  // to keep it complete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
}

// The patch of ground (kCellSize metres a side) a point stands on, as one number.
constexpr float kCellSize = 12.0f;
int64_t CellOf(const glm::vec3& p) {
  // floor, unlike a cast, rounds down below zero as well, so the patches on both sides of 0 have
  // the same size: x = -5 falls on patch -1 and x = 5 on patch 0.
  auto x = static_cast<int64_t>(std::floor(p.x / kCellSize)),
       z = static_cast<int64_t>(std::floor(p.z / kCellSize));
  // x takes the upper 32 bits and z the lower. The mask cuts off the sign bits of a negative z,
  // which would otherwise overwrite x.
  return (x << 32) ^ (z & 0xffffffff);
}

// Collects the camera's renderers and prepares the opaque draws (batches and instance ranges).
void Collect(const Camera& cam, const glm::mat4& viewProj, RenderStats& stats) {
  Frustum frustum(viewProj);
  glm::vec3 camPos = cam.transform().position();
  // The lists are emptied but keep their memory, so a steady scene stops allocating after the
  // first frames.
  g.opaque.clear();
  g.transparent.clear();
  for (MeshRenderer* r : RenderRegistry::renderers()) {
    if (!r->enabled() || !r->visible || !r->mesh) continue;
    // The layer is used as a bit number; & 31 keeps the shift inside the 32 bits of the mask.
    if (!(cam.cullingMask & (1u << (r->gameObject().layer & 31)))) continue;
    const glm::mat4& model = r->transform().localToWorldMatrix();
    glm::vec3 center = glm::vec3(model * glm::vec4(r->mesh->boundsCenter(), 1.0f));
    // The columns of the matrix are the scaled axes. The longest one scales the bounding sphere,
    // so that it still encloses a mesh stretched unevenly.
    float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2]))});
    if (!frustum.Sees(center, r->mesh->boundsRadius() * scale)) continue;
    Material* m = r->sharedMaterial() ? r->sharedMaterial().get() : Material::Default().get();
    Instance inst{model, m->color * r->tint,
                  glm::vec4(r->GetFloat("_Dissolve"), r->GetFloat("_DissolveEdge", 0.05f), 0, 0)};
    float radius = r->mesh->boundsRadius() * scale;
    float distance = glm::length(center - camPos);
    // The mesh drawn may depend on the distance, but bounds and culling use the full mesh, so they
    // do not jump when the mesh changes.
    Mesh* mesh = r->MeshFor(distance);
    Mesh* shadowMesh = r->farMesh ? r->farMesh.get() : r->mesh.get();
    Item item{mesh,           m,          inst, distance, r->castShadows && m->castShadows, center, radius,
              CellOf(center), shadowMesh, {},   {}};
    WorldBox(*r->mesh, model, item.lo, item.hi);
    (m->blend == BlendMode::Opaque ? g.opaque : g.transparent).push_back(item);
    stats.renderers++;
  }
  // Opaque: grouped by material and patch of ground; small meshes of a material on a patch go into
  // one batch, larger ones (and dissolving renderers, whose parameters differ per instance) into one
  // instanced draw per mesh.
  std::sort(g.opaque.begin(), g.opaque.end(), [](const Item& a, const Item& b) {
    // Besides grouping, this order is what the scans below need: they take runs of equal material,
    // casting and patch, and inside them runs of equal mesh. Items that belong together but were
    // not neighbours would end up in separate draws.
    return std::tie(a.material->renderQueue, a.material, a.castShadows, a.cell, a.mesh) <
           std::tie(b.material->renderQueue, b.material, b.castShadows, b.cell, b.mesh);
  });
  g.draws.clear();
  g.instances.clear();
  g.batchVerts.clear();
  g.batchIdx.clear();
  auto& items = g.opaque;
  for (size_t i = 0; i < items.size();) {
    Material* mat = items[i].material;
    bool casts = items[i].castShadows;
    int64_t cell = items[i].cell;
    // [i, end) is one group: the same material, the same answer to casting shadows, the same
    // patch.
    size_t end = i;
    while (end < items.size() && items[end].material == mat && items[end].castShadows == casts &&
           items[end].cell == cell)
      ++end;
    size_t first = g.batchIdx.size();
    Box batchBox;
    for (size_t k = i; k < end; ++k)
      if (items[k].mesh->vertices.size() <= kBatchVertexLimit && items[k].inst.params.x <= 0) {
        AppendToBatch(*items[k].mesh, items[k].inst);
        batchBox.Add(items[k].lo, items[k].hi);
      }
    if (g.batchIdx.size() > first)
      g.draws.push_back({mat, nullptr, first, g.batchIdx.size() - first, false, casts, batchBox});
    for (size_t k = i; k < end;) {
      // Walks the run of one mesh and takes what the batch left over. A small mesh can be in both:
      // its plain copies sit in the batch, its dissolving ones are instanced here. If nothing is
      // left over, no draw is added.
      size_t j = k, firstInst = g.instances.size();
      bool dissolving = false;
      Box box;
      while (j < end && items[j].mesh == items[k].mesh) {
        const Item& it = items[j++];
        if (it.mesh->vertices.size() > kBatchVertexLimit || it.inst.params.x > 0) {
          g.instances.push_back(it.inst);
          dissolving |= it.inst.params.x > 0;
          box.Add(it.lo, it.hi);
        }
      }
      if (g.instances.size() > firstInst)
        g.draws.push_back(
            {mat, items[k].mesh, firstInst, g.instances.size() - firstInst, dissolving, casts, box});
      k = j;
    }
    i = end;
  }
  // Each draw's lights, and the draws nearest first (within a render queue), so the depth test
  // spares the pixels behind them their shading.
  for (Draw& d : g.draws) {
    d.lights = LightsReaching(d.bounds);
    // The vector to the nearest point of the bounds; from inside them it is zero, so such a draw
    // comes first in its queue.
    glm::vec3 off = camPos - glm::clamp(camPos, d.bounds.lo, d.bounds.hi);
    d.nearest = glm::length(off);
  }
  std::stable_sort(g.draws.begin(), g.draws.end(), [](const Draw& a, const Draw& b) {
    if (a.material->renderQueue != b.material->renderQueue)
      return a.material->renderQueue < b.material->renderQueue;
    return a.nearest < b.nearest;
  });
  if (!g.batchIdx.empty()) {
    // The element buffer binding is stored in the bound vertex array, so the batch's own has to be
    // bound before the index buffer is.
    glBindVertexArray(g.batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.batchVbo);
    glBufferData(GL_ARRAY_BUFFER, g.batchVerts.size() * sizeof(Vertex), g.batchVerts.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.batchIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, g.batchIdx.size() * sizeof(uint32_t), g.batchIdx.data(),
                 GL_STREAM_DRAW);
  }
}

// The shadow map's draws: the casters inside its box grouped by the mesh they cast with, across
// materials and patches of ground (the depth pass needs neither), and the small batched ones as one
// draw. Their instances go after the opaque ones in the frame's instance list. Marks the draws the
// box meets: only they look the shadow up.
void CollectCasters(const glm::mat4& lightViewProj) {
  g.shadowDraws.clear();
  g.shadowIdx.clear();
  Frustum box(lightViewProj);  // casters outside the shadow map's box cast nothing onto it
  for (Draw& d : g.draws) {
    // Tests the sphere around the draw's box, with half the diagonal as radius. When there is no
    // shadow map this function is not called, and the flag keeps its default of false.
    glm::vec3 c = (d.bounds.lo + d.bounds.hi) * 0.5f;
    d.inShadowMap = box.Sees(c, glm::length(d.bounds.hi - c));
  }
  // One-sided casters first, then the double-sided ones, as the two need different culling and
  // cannot share a draw.
  for (bool bothSides : {false, true}) {
    size_t first = g.shadowIdx.size();
    for (const Draw& d : g.draws) {
      if (d.mesh || !d.castShadows || !d.inShadowMap || d.material->doubleSided != bothSides) continue;
      // Copies the index ranges of the chosen batches one after another: ranges 0 to 35 and 72 to
      // 107 become a single draw of 72 indices. The vertices stay where they are, as the indices
      // already count from the start of the batch buffer.
      g.shadowIdx.insert(g.shadowIdx.end(), g.batchIdx.begin() + static_cast<std::ptrdiff_t>(d.first),
                         g.batchIdx.begin() + static_cast<std::ptrdiff_t>(d.first + d.count));
    }
    if (g.shadowIdx.size() > first)
      g.shadowDraws.push_back({nullptr, first, g.shadowIdx.size() - first, bothSides});
  }
  static std::vector<const Item*> casters;
  casters.clear();
  // Goes back to the items instead of the draws, since these were split by material and patch.
  // Dissolving renderers cast nothing, and small meshes are already covered by the indices above.
  for (const Item& it : g.opaque)
    if (it.castShadows && it.inst.params.x <= 0 && it.mesh->vertices.size() > kBatchVertexLimit &&
        box.Sees(it.center, it.radius))
      casters.push_back(&it);
  // What remains of the material is whether it is double-sided. Casters with the same shadow mesh
  // and the same sidedness go into one instanced draw, and the sort puts them side by side.
  auto key = [](const Item* it) { return std::make_pair(it->material->doubleSided, it->shadowMesh); };
  std::stable_sort(casters.begin(), casters.end(),
                   [&](const Item* a, const Item* b) { return key(a) < key(b); });
  for (size_t i = 0; i < casters.size();) {
    // Appends behind the opaque instances, which keeps the offsets already stored in g.draws
    // right. UploadInstances has to come after this.
    size_t first = g.instances.size();
    auto k = key(casters[i]);
    while (i < casters.size() && key(casters[i]) == k) g.instances.push_back(casters[i++]->inst);
    g.shadowDraws.push_back({k.second, first, g.instances.size() - first, k.first});
  }
  if (!g.shadowIdx.empty()) {
    glBindVertexArray(g.batchVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.shadowIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, g.shadowIdx.size() * sizeof(uint32_t), g.shadowIdx.data(),
                 GL_STREAM_DRAW);
    // The vertex array remembers its element buffer, so the opaque pass would read the shadow
    // indices if the batch's own were not put back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.batchIbo);
    glBindVertexArray(0);
  }
}

void ShadowPass(const glm::mat4& lightViewProj, int size, RenderStats& stats) {
  EnsureShadowMap(size);
  glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
  glViewport(0, 0, size, size);
  // Must be on before the clear, because glClear leaves the depth buffer alone while depth writes
  // are off.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Casters draw only their faces towards the light (half the triangles): the light's view keeps the
  // world's winding (no mirror), so those wind counter-clockwise.
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths a little away from the light, more on slopes, so that a surface does
  // not shadow itself through rounding.
  glPolygonOffset(1.5f, 3.0f);
  Use(g.depth);
  glUniformMatrix4fv(g.depth.U("uViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
  for (const ShadowDraw& d : g.shadowDraws) {
    if (d.bothSides)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    if (d.mesh) {
      DrawInstanced(d.mesh, d.first, d.count, stats);
    } else {
      glBindVertexArray(g.batchVao);
      // Swaps the index list of the batch vertex array for this draw and puts it back afterwards;
      // DrawBatchRange binds the same vertex array and so sees the swap.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.shadowIbo);
      DrawBatchRange(d.first, d.count, stats);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.batchIbo);
    }
    // Counts draws, not casters: a hundred instances in one draw add 1.
    stats.shadowCasters++;
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// The opaque pass is handed to the renderer in parts: a software renderer rasterises a part on its
// own threads while the next one is prepared, instead of waiting for the whole pass.
constexpr int64_t kTrianglesPerFlush = 6000;

// Small draws beyond this distance outside the shadow map are lit per vertex: their pixels are few,
// their triangles small (a software renderer shades whole blocks of pixels for them) and the fog is
// thick there. Large surfaces (a piece of road, a wall) keep their lamps' pools per pixel at any
// distance: their vertices are metres apart.
constexpr float kVertexLightDistance = 20.0f;
// Compared with the diagonal of the draw's box. For a batch that box encloses all its meshes, so
// small objects spread over a patch count as large.
constexpr float kVertexLightSize = 6.0f;

void OpaquePass(const RenderFeatures& f, RenderStats& stats) {
  int64_t since = stats.triangles;
  for (const Draw& d : g.draws) {
    // A draw with a single dissolving instance uses the dissolve variant for all of its instances;
    // those with an amount of 0 go through it as well.
    int extra = d.dissolving ? kDissolve : 0;
    if (d.nearest > kVertexLightDistance && !d.inShadowMap &&
        glm::length(d.bounds.hi - d.bounds.lo) < kVertexLightSize)
      extra |= kVertexLights;
    // A material whose variant cannot be made is skipped, and the rest of the pass goes on.
    if (!ApplyMaterial(*d.material, f, extra, d.lights, d.inShadowMap)) continue;
    if (d.mesh)
      DrawInstanced(d.mesh, d.first, d.count, stats);
    else
      DrawBatchRange(d.first, d.count, stats);
    // Counts from the last flush, so one large draw can pass the limit alone. Batches of 2500
    // triangles flush after the third, at 7500.
    if (stats.triangles - since >= kTrianglesPerFlush) {
      glFlush();
      since = stats.triangles;
    }
  }
}

// Blob shadows: soft dark discs on the ground, faded with distance like the fog would.
void BlobPass(const Camera& cam, const Frustum& frustum, RenderStats& stats) {
  auto& v = g.particleVerts;
  v.clear();
  glm::vec3 camPos = cam.transform().position();
  for (BlobShadow* b : RenderRegistry::blobShadows()) {
    if (!b->enabled()) continue;
    const Transform& t = b->transform();
    glm::vec3 p = t.position();
    float scale = std::max(t.lossyScale().x, t.lossyScale().z);
    float r = b->radius * scale;
    float lift = std::max(p.y - b->groundHeight, 0.0f);
    // Fades with the height above the ground. With r = 0.5 the blob is gone at 0.5 * 4 + 0.5 = 2.5
    // units, and at 1.25 half of the opacity is left. The 0.5 keeps the divisor above zero for a
    // radius of 0.
    float alpha = b->opacity * std::clamp(1.0f - lift / (r * 4 + 0.5f), 0.0f, 1.0f);
    glm::vec3 c(p.x, b->groundHeight, p.z);
    if (alpha <= 0.01f || !frustum.Sees(c, r * b->stretch)) continue;
    if (RenderSettings::fog) {
      float d = glm::length(c - camPos) * RenderSettings::fogDensity;
      // The blob's material has fog turned off, because blending black towards the fog's colour
      // would paint a bright disc. Its alpha shrinks with distance instead.
      alpha *= std::exp(-d * d);
    }
    glm::vec3 fwd = t.forward();
    // Flattened onto the ground. An object facing straight up or down has no direction left there
    // and takes +Z, as normalising a zero vector would give no usable numbers.
    fwd.y = 0;
    fwd = glm::length(fwd) > 1e-4f ? glm::normalize(fwd) : glm::vec3(0, 0, 1);
    glm::vec3 right(fwd.z, 0, -fwd.x);
    // Half axes of the disc: `stretch` lengthens it along the facing direction only.
    glm::vec3 u = right * r, w = fwd * (r * b->stretch);
    glm::vec4 col(0, 0, 0, alpha);
    glm::vec3 n(0, 1, 0);
    Vertex a{c - u - w, n, {0, 0}, col}, bb{c + u - w, n, {1, 0}, col};
    Vertex cc{c + u + w, n, {1, 1}, col}, dd{c - u + w, n, {0, 1}, col};
    v.insert(v.end(), {a, bb, cc, a, cc, dd});
  }
  if (v.empty()) return;
  static Material blob = [] {
    Material m(glm::vec4(1.0f), BlendMode::Alpha);
    m.lit = false;
    m.fog = false;
    m.doubleSided = true;
    return m;
  }();
  blob.texture = Texture::SoftDisc();
  if (!ApplyMaterial(blob, RenderFeatures{})) return;
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Draws the disc slightly nearer than it is, since it lies exactly in the ground's plane and the
  // two would otherwise flicker through each other.
  glPolygonOffset(-1.0f, -2.0f);
  glBindVertexArray(g.particleVao);
  IdentityInstance();
  glBindBuffer(GL_ARRAY_BUFFER, g.particleVbo);
  glBufferData(GL_ARRAY_BUFFER, v.size() * sizeof(Vertex), v.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  stats.drawCalls++;
  stats.blobShadows += static_cast<int>(v.size() / 6);
  stats.triangles += static_cast<int64_t>(v.size() / 3);
}

// Runs after the opaque pass, so the depth test can skip the sky behind things already drawn.
// Depth is not written, and the blended pass still tests against the opaque surfaces alone.
void SkyPass(const glm::mat4& viewProj, RenderStats& stats) {
  if (!Use(g.sky)) return;
  Program& p = g.sky;
  // The inverse takes screen positions back to the world, from which a view direction per pixel
  // can be had.
  glm::mat4 inv = glm::inverse(viewProj);
  glUniformMatrix4fv(p.U("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(p.U("uSkyTop"), 1, glm::value_ptr(glm::vec3(RenderSettings::skyTop)));
  glUniform3fv(p.U("uSkyHorizon"), 1, glm::value_ptr(glm::vec3(RenderSettings::skyHorizon)));
  glUniform4fv(
      p.U("uGlow"), 1,
      glm::value_ptr(glm::vec4(glm::vec3(RenderSettings::horizonGlow), RenderSettings::horizonGlowStrength)));
  glUniform3fv(p.U("uGlowDir"), 1, glm::value_ptr(RenderSettings::horizonGlowDirection));
  glUniform3fv(p.U("uFogColor"), 1,
               glm::value_ptr(RenderSettings::fog ? glm::vec3(RenderSettings::fogColor)
                                                  : glm::vec3(RenderSettings::skyHorizon)));
  // The light's direction points away from its source, so the negated one points at it.
  glUniform3fv(p.U("uMoonDir"), 1, glm::value_ptr(-glm::normalize(g.camera.lightDir)));
  glUniform3fv(p.U("uMoonColor"), 1, glm::value_ptr(glm::vec3(RenderSettings::moonColor)));
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // A core profile refuses to draw without a vertex array, even though the three vertices use no
  // attributes.
  glBindVertexArray(g.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  stats.drawCalls++;
}

// One blended thing to draw: a run of renderers or a particle system.
struct Blended {
  float distance;
  int queue;
  // The position in the list before sorting, which breaks ties in the comparison.
  size_t order;
  // Has a meaning only while `particles` is null; entries of particle systems leave it at 0.
  size_t item;  // index into g.transparent, or
  ParticleSystem* particles;
};

void DrawParticles(ParticleSystem& ps, const Camera& cam, const RenderFeatures& f, RenderStats& stats) {
  Material* m =
      ps.material ? ps.material.get() : Material::Flat({1, 0.8f, 0.4f, 1}, BlendMode::Additive).get();
  glm::vec3 camPos = cam.transform().position();
  glm::vec3 camRight = cam.transform().right(), camUp = cam.transform().up(),
            camFwd = cam.transform().forward();
  static std::vector<std::pair<float, const Particle*>> order;
  order.clear();
  // Depth along the view direction, not distance. The list keeps pointers, so the particles must
  // not change until the loop below is done.
  for (auto& p : ps.particles()) order.push_back({glm::dot(p.position - camPos, camFwd), &p});
  // Additive colours sum to the same result in whatever order they come, so the sort is spared for
  // them.
  if (m->blend == BlendMode::Alpha)
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
  auto& v = g.particleVerts;
  v.clear();
  glm::vec3 n = -camFwd;
  for (auto& [d, p] : order) {
    // Leaves out particles behind the camera or right in front of it, where one quad could fill
    // the screen.
    if (d < cam.nearClipPlane * 0.5f) continue;
    float half = ps.SizeAt(*p) * 0.5f;
    glm::vec4 col = ps.ColorAt(*p) * m->color;
    glm::vec3 r, u;
    switch (ps.renderMode) {
      case ParticleRender::Stretched: {
        glm::vec3 vel = p->velocity;
        // Takes the part of the velocity that lies across the view, so the streak is seen at an
        // angle to the camera instead of end-on. A particle flying straight at the camera has no
        // such part and uses the camera's up.
        glm::vec3 axis = vel - camFwd * glm::dot(vel, camFwd);
        float speed = glm::length(axis);
        axis = speed > 1e-4f ? axis / speed : camUp;
        r = glm::normalize(glm::cross(axis, camFwd)) * half;
        // Half the length of the streak: size 0.2, speed 4 and lengthScale 0.1 give 0.1 + 4 * 0.1
        // * 0.5 = 0.3, against a half width of 0.1.
        u = axis * (half + glm::length(vel) * ps.lengthScale * 0.5f);
        break;
      }
      case ParticleRender::Ground: {
        // Turns the quad in the ground plane: r and u are at right angles in X and Z, and the
        // camera has no part in it.
        float c = std::cos(p->rotation) * half, s = std::sin(p->rotation) * half;
        r = glm::vec3(c, 0, s);
        u = glm::vec3(-s, 0, c);
        break;
      }
      default: {
        float c = std::cos(p->rotation) * half, s = std::sin(p->rotation) * half;
        // A quad facing the camera, turned by the particle's rotation within the camera's own
        // right and up axes.
        r = camRight * c + camUp * s;
        u = -camRight * s + camUp * c;
        break;
      }
    }
    glm::vec3 pos = p->position;
    // Lifts the quad off the surface it lies on, so the two do not fight for the same depth.
    if (ps.renderMode == ParticleRender::Ground) pos.y += 0.015f;
    Vertex a{pos - r - u, n, {0, 0}, col}, b{pos + r - u, n, {1, 0}, col};
    Vertex c{pos + r + u, n, {1, 1}, col}, dd{pos - r + u, n, {0, 1}, col};
    v.insert(v.end(), {a, b, c, a, c, dd});
  }
  if (v.empty()) return;
  // Works on a copy, because the material may be shared with renderers that need their own
  // lighting and culling settings.
  Material flat = *m;
  flat.lit = false;
  flat.doubleSided = true;
  if (!flat.texture) flat.texture = Texture::SoftDisc();
  if (!ApplyMaterial(flat, f)) return;
  glBindVertexArray(g.particleVao);
  IdentityInstance();
  glBindBuffer(GL_ARRAY_BUFFER, g.particleVbo);
  glBufferData(GL_ARRAY_BUFFER, v.size() * sizeof(Vertex), v.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
  stats.drawCalls++;
  stats.particles += static_cast<int>(v.size() / 6);
  stats.triangles += static_cast<int64_t>(v.size() / 3);
}

// Blended surfaces and particle systems together, back to front (render queue first); ties keep
// registration order, so nothing swaps places from one frame to the next.
void TransparentPass(const Camera& cam, const Frustum& frustum, const RenderFeatures& f, RenderStats& stats) {
  std::vector<Blended> list;
  glm::vec3 camPos = cam.transform().position(), camFwd = cam.transform().forward();
  for (size_t i = 0; i < g.transparent.size(); ++i)
    list.push_back(
        {g.transparent[i].distance, g.transparent[i].material->renderQueue, list.size(), i, nullptr});
  for (ParticleSystem* ps : RenderRegistry::particleSystems()) {
    if (!ps->enabled() || ps->particles().empty()) continue;
    if (!(cam.cullingMask & (1u << (ps->gameObject().layer & 31)))) continue;
    // The particles' middle stands for the system.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (auto& p : ps->particles()) {
      lo = glm::min(lo, p.position);
      hi = glm::max(hi, p.position);
    }
    glm::vec3 c = (lo + hi) * 0.5f;
    // The sphere through the corner of the particles' box covers their centres; the two sizes are
    // added for the quads around them.
    if (!frustum.Sees(c, glm::length(hi - c) + ps->startSize + ps->endSize)) continue;
    int queue = ps->material ? ps->material->renderQueue : 0;
    list.push_back({glm::dot(c - camPos, camFwd), queue, list.size(), 0, ps});
  }
  // The last comparison makes the order complete, so std::sort, which is not stable, still gives
  // the same result for the same scene.
  std::sort(list.begin(), list.end(), [](const Blended& a, const Blended& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.order < b.order;
  });
  // The opaque and shadow draws have been issued by now, so the list and its buffer can be filled
  // anew; GL finishes earlier draws with the data they were given.
  g.instances.clear();
  std::vector<std::tuple<size_t, size_t, size_t>> runs;  // list index, first instance, count
  for (size_t i = 0; i < list.size();) {
    if (list[i].particles) {
      ++i;
      continue;
    }
    size_t j = i, first = g.instances.size();
    const Item& head = g.transparent[list[i].item];
    // Joins only direct neighbours with the same material and mesh. Instances are drawn in the
    // order of the buffer, so back to front still holds; a particle system in between ends the
    // run, as it has to be drawn there.
    while (j < list.size() && !list[j].particles && g.transparent[list[j].item].material == head.material &&
           g.transparent[list[j].item].mesh == head.mesh)
      g.instances.push_back(g.transparent[list[j++].item].inst);
    runs.emplace_back(i, first, g.instances.size() - first);
    i = j;
  }
  UploadInstances();
  size_t run = 0;
  for (size_t i = 0; i < list.size();) {
    if (list[i].particles) {
      DrawParticles(*list[i].particles, cam, f, stats);
      ++i;
      continue;
    }
    // Takes the runs in the order the first loop made them. Both loops must step through the list
    // alike, skipping particle systems and moving on by `count`, or the instances would be drawn
    // with another run's mesh.
    auto [at, first, count] = runs[run++];
    const Item& head = g.transparent[list[at].item];
    bool dissolving = false;
    Box box;
    for (size_t k = 0; k < count; ++k) {
      const Item& it = g.transparent[list[at + k].item];
      dissolving |= it.inst.params.x > 0;
      box.Add(it.lo, it.hi);
    }
    // The lights are chosen for the box around the whole run, not per instance.
    if (ApplyMaterial(*head.material, f, dissolving ? kDissolve : 0, LightsReaching(box)))
      DrawInstanced(head.mesh, first, count, stats);
    i += count;
  }
}

void DrawCamera(Camera& cam, int width, int height, const RenderFeatures& f, RenderStats& stats,
                bool record) {
  // The camera's rect is in fractions of the target: x = 0.5 and z = 0.5 on a width of 1280 is the
  // right half, 640 pixels from 640. Sizes stay at 1 or more, so the aspect ratio below cannot
  // divide by zero.
  int vx = static_cast<int>(cam.rect.x * width), vy = static_cast<int>(cam.rect.y * height);
  int vw = std::max(1, static_cast<int>(cam.rect.z * width)),
      vh = std::max(1, static_cast<int>(cam.rect.w * height));
  GLint target = 0;
  // The caller's framebuffer may be the window or a texture. It is read back here because the
  // shadow pass binds its own.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);

  glm::mat4 proj = glm::perspective(glm::radians(cam.fieldOfView), static_cast<float>(vw) / vh,
                                    cam.nearClipPlane, cam.farClipPlane);
  glm::mat4 viewProj = proj * cam.worldToCameraMatrix();
  Frustum frustum(viewProj);

  // Goes on counting over cameras and frames, so a program never takes an old camera's uniforms
  // for current ones.
  static uint64_t cameraStamp = 0;
  auto& cu = g.camera;
  cu.stamp = ++cameraStamp;
  cu.viewProj = viewProj;
  cu.cameraPos = cam.transform().position();
  // Has to come before Collect, which asks LightsReaching about the lights stored here.
  GatherLights(cam, f);
  g.current = nullptr;
  Collect(cam, viewProj, stats);
  // A black or missing sun casts nothing, so the map and its pass are spared and blob shadows are
  // drawn instead.
  bool shadowMap = f.shadowMap && glm::length(cu.lightColor) > 0.001f;
  glm::mat4 lightViewProj = shadowMap ? ShadowViewProj(cam, f.shadowMapSize) : glm::mat4(1.0f);
  if (shadowMap) CollectCasters(lightViewProj);
  // One upload for the opaque and the shadow instances, hence after CollectCasters.
  UploadInstances();

  // Shadow.
  cu.shadowStrength = shadowMap ? RenderSettings::shadowStrength : 0.0f;
  if (shadowMap) {
    ShadowPass(lightViewProj, f.shadowMapSize, stats);
    // Takes the light's clip space, -1 to 1, to texture coordinates and depth, 0 to 1: 0.5 * -1 +
    // 0.5 = 0 and 0.5 * 1 + 0.5 = 1.
    cu.shadowMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                      glm::scale(glm::mat4(1.0f), glm::vec3(0.5f)) * lightViewProj;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, g.shadowTex);
    // Back to unit 0, where the materials' textures are bound.
    glActiveTexture(GL_TEXTURE0);
    if (record) stats.passes.push_back(RenderPass::Shadow);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(vx, vy, vw, vh);
  // glClear ignores the viewport. Without the scissor box a camera drawing to part of the screen
  // would wipe out the others.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  if (cam.clearFlags == CameraClear::SolidColor) {
    // With a sky, the horizon's colour replaces the camera's background, so it is what shows
    // wherever the sky is not drawn.
    glm::vec4 bg = RenderSettings::sky && f.sky ? RenderSettings::skyHorizon : cam.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clearFlags == CameraClear::Depth) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Meshes wind counter-clockwise seen from outside in the world's axes; the camera's view flips Z
  // (the object looks along +Z, a GL view along -Z), which mirrors the winding on screen.
  glFrontFace(GL_CW);
  // The shadow pass set the opposite winding, so it is set for each camera and not once at the
  // start.
  glCullFace(GL_BACK);

  // Opaque, with blob shadows when there is no shadow map.
  OpaquePass(f, stats);
  if (!shadowMap) BlobPass(cam, frustum, stats);
  if (record) stats.passes.push_back(RenderPass::Opaque);
  // Sky.
  if (f.sky && cam.clearFlags == CameraClear::SolidColor) {
    SkyPass(viewProj, stats);
    if (record) stats.passes.push_back(RenderPass::Sky);
  }
  // Transparent.
  TransparentPass(cam, frustum, f, stats);
  if (record) stats.passes.push_back(RenderPass::Transparent);

  glBindVertexArray(0);
  // Also turns depth writes back on, which the blended draws left off.
  SetBlend(BlendMode::Opaque);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

void MakeTarget(Target& t, int w, int h) {
  // Keeps a target of the right size and otherwise makes both objects anew. The new framebuffer
  // stays bound, so callers bind the one they want afterwards.
  if (t.fbo && t.w == w && t.h == h) return;
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.tex) glDeleteTextures(1, &t.tex);
  t.w = w;
  t.h = h;
  glGenTextures(1, &t.tex);
  glBindTexture(GL_TEXTURE_2D, t.tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The blur reads beyond the border; clamping repeats the edge pixel there, while GL's default
  // would wrap in light from the opposite side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.tex, 0);
}

void FreeTarget(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.tex) glDeleteTextures(1, &t.tex);
  t = Target{};
}

// Draws `tex` over the whole of the bound framebuffer. The caller binds that framebuffer and makes
// `p` current first, because the uniform is set on whichever program is in use.
void ScreenPass(Program& p, GLuint tex, int w, int h, RenderStats& stats) {
  glViewport(0, 0, w, h);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex);
  glUniform1i(p.U("uTex"), 0);
  glBindVertexArray(g.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  stats.drawCalls++;
}

}  // namespace

bool SceneRenderer::Init() {
  // Only forgets the old names without deleting them. After a change of context they mean nothing,
  // and deleting them could hit new objects with the same numbers.
  g = GL{};
  // The variant with every feature compiled at once: a context that cannot run it is refused here.
  const int all = kLit | kTextured | kPointLights | kDissolve | kFog | kSpecular | kShadow | kSpot |
                  (kMaxLights << kLightCountShift);
  auto vs = WithDefines(all, shaders::kMeshVS), fs = WithDefines(all, shaders::kMeshFS);
  g.programs[all].id = Link(vs.c_str(), fs.c_str());
  auto farVs = WithDefines(all | kVertexLights, shaders::kMeshVS),
       farFs = WithDefines(all | kVertexLights, shaders::kMeshFS);
  // Lighting per vertex moves work between the stages, so this variant is checked at the start as
  // well and not first when something far away comes into view.
  g.programs[all | kVertexLights].id = Link(farVs.c_str(), farFs.c_str());
  g.depth.id = Link(shaders::kDepthVS, shaders::kDepthFS);
  g.sky.id = Link(shaders::kSkyVS, shaders::kSkyFS);
  g.bright.id = Link(shaders::kScreenVS, shaders::kBrightFS);
  g.blur.id = Link(shaders::kScreenVS, shaders::kBlurFS);
  g.ui.id = Link(shaders::kUiVS, shaders::kUiFS);
  if (!g.programs[all].id || !g.programs[all | kVertexLights].id || !g.depth.id || !g.sky.id ||
      !g.bright.id || !g.blur.id || !g.ui.id)
    return false;
  glGenVertexArrays(1, &g.emptyVao);
  glGenBuffers(1, &g.instanceVbo);
  glGenVertexArrays(1, &g.particleVao);
  glGenBuffers(1, &g.particleVbo);
  // The layout calls record the buffer bound at that moment in the vertex array, so both have to
  // be bound before them. Later uploads refill the same buffer, and the layout stays valid.
  glBindVertexArray(g.particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.particleVbo);
  SetupVertexLayout();
  glGenVertexArrays(1, &g.batchVao);
  glGenBuffers(1, &g.batchVbo);
  glGenBuffers(1, &g.batchIbo);
  glGenBuffers(1, &g.shadowIbo);
  glBindVertexArray(g.batchVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.batchVbo);
  SetupVertexLayout();
  // Recorded in the batch vertex array, which is still bound here; the shadow code swaps it and
  // puts it back.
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

// Needs the context that Init ran in to be current. Names of 0 are ignored by the glDelete calls,
// and the reset at the end lets Init start from nothing.
void SceneRenderer::Shutdown() {
  for (auto* programs : {&g.programs, &g.compose})
    for (auto& [flags, p] : *programs)
      if (p.id) glDeleteProgram(p.id);
  for (Program* p : {&g.depth, &g.sky, &g.bright, &g.blur, &g.ui})
    if (p->id) glDeleteProgram(p->id);
  glDeleteBuffers(1, &g.instanceVbo);
  glDeleteBuffers(1, &g.particleVbo);
  glDeleteBuffers(1, &g.uiVbo);
  glDeleteVertexArrays(1, &g.emptyVao);
  glDeleteVertexArrays(1, &g.particleVao);
  glDeleteVertexArrays(1, &g.batchVao);
  glDeleteBuffers(1, &g.batchVbo);
  glDeleteBuffers(1, &g.batchIbo);
  glDeleteBuffers(1, &g.shadowIbo);
  glDeleteVertexArrays(1, &g.uiVao);
  if (g.shadowFbo) glDeleteFramebuffers(1, &g.shadowFbo);
  if (g.shadowTex) glDeleteTextures(1, &g.shadowTex);
  FreeTarget(g.bloomA);
  FreeTarget(g.bloomB);
  g = GL{};
}

void SceneRenderer::DrawCameras(int width, int height, const RenderFeatures& f, RenderStats& stats) {
  std::vector<Camera*> cams;
  for (Camera* c : RenderRegistry::cameras())
    if (c->enabled()) cams.push_back(c);
  // Lower depths are drawn first, so later cameras go on top; equal depths keep their registration
  // order.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // Only the first camera records its passes, so the list does not repeat them for each further
  // camera.
  for (size_t i = 0; i < cams.size(); ++i) DrawCamera(*cams[i], width, height, f, stats, i == 0);
  if (cams.empty()) {
    stats.passes.push_back(RenderPass::Opaque);
    stats.passes.push_back(RenderPass::Transparent);
  }
}

void SceneRenderer::DrawPost(unsigned sceneColor, int width, int height, int outWidth, int outHeight,
                             const RenderFeatures& f, RenderStats& stats) {
  GLint out = 0;
  // The caller binds the output before calling; it is remembered because the bloom steps below
  // bind their own targets.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &out);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  if (f.bloom) {
    // Bloom works at a quarter of the scene's width and height, a sixteenth of the pixels: 1280 by
    // 720 becomes 320 by 180. The blur hides the lower resolution.
    int bw = std::max(1, width / 4), bh = std::max(1, height / 4);
    MakeTarget(g.bloomA, bw, bh);
    MakeTarget(g.bloomB, bw, bh);
    glBindFramebuffer(GL_FRAMEBUFFER, g.bloomA.fbo);
    Use(g.bright);
    // One texel of the full-size source, not of the smaller target.
    glUniform2f(g.bright.U("uTexel"), 1.0f / width, 1.0f / height);
    glUniform1f(g.bright.U("uThreshold"), RenderSettings::bloomThreshold);
    ScreenPass(g.bright, sceneColor, bw, bh, stats);
    Use(g.blur);
    // Two targets take turns, since a texture cannot be read while it is drawn to: bright parts
    // into A, blurred sideways into B, then vertically back into A, where the compose step finds
    // them.
    glBindFramebuffer(GL_FRAMEBUFFER, g.bloomB.fbo);
    glUniform2f(g.blur.U("uStep"), 1.0f / bw, 0.0f);
    ScreenPass(g.blur, g.bloomA.tex, bw, bh, stats);
    glBindFramebuffer(GL_FRAMEBUFFER, g.bloomA.fbo);
    glUniform2f(g.blur.U("uStep"), 0.0f, 1.0f / bh);
    ScreenPass(g.blur, g.bloomB.tex, bw, bh, stats);
  }
  int flags = (f.bloom ? 1 : 0) | (f.vignette ? 2 : 0) | (f.edgeTint ? 4 : 0);
  // Variants are linked on first use and kept. Bloom with edge tint is 1 + 4 = 5, and 0 is the
  // plain stretch without effects.
  Program& p = g.compose[flags];
  if (!p.id) {
    std::string fs = "#version 330 core\n";
    if (flags & 1) fs += "#define BLOOM\n";
    if (f.vignette) fs += "#define VIGNETTE\n";
    if (f.edgeTint) fs += "#define EDGE_TINT\n";
    fs += shaders::kComposeFS;
    p.id = Link(shaders::kScreenVS, fs.c_str());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(out));
  if (!Use(p)) return;
  glUniform1i(p.U("uBloom"), 1);
  glUniform1f(p.U("uBloomIntensity"), RenderSettings::bloomIntensity);
  glUniform1f(p.U("uVignette"), RenderSettings::vignetteStrength);
  glUniform4fv(p.U("uTint"), 1,
               glm::value_ptr(glm::vec4(glm::vec3(RenderSettings::edgeTintColor),
                                        std::clamp(RenderSettings::edgeTint, 0.0f, 1.0f))));
  glActiveTexture(GL_TEXTURE1);
  // Unit 1 holds the bloom, and ScreenPass puts the scene on unit 0. Without bloom the unit is
  // emptied, so no texture of an earlier pass stays bound.
  glBindTexture(GL_TEXTURE_2D, f.bloom ? g.bloomA.tex : 0);
  ScreenPass(p, sceneColor, outWidth, outHeight, stats);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  g.current = nullptr;
  // A plain stretch is not reported as a post pass.
  if (f.AnyPost()) stats.passes.push_back(RenderPass::Post);
}

// Draws the collected 2D triangles in the order of the commands, later ones on top. It uses the
// framebuffer and viewport already bound, and adds to the statistics of the frame in progress.
void Batch2D::Draw(int width, int height) const {
  if (vertices.empty() || !g.ui.id) return;
  Use(g.ui);
  glUniform2f(g.ui.U("uSize"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(g.ui.U("uTex"), 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colours blend as usual, but alpha gets its own factors so that the coverage adds up: 0.5 over
  // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(g.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
  glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex2D), vertices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  auto& stats = RenderSystem::MutableStats();
  for (auto& c : commands) {
    if (c.count == 0) continue;
    // A negative clip width means no clipping. A width of 0 is a real, empty box and hides the
    // command entirely.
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
  // Counts six vertices, two triangles, to a quad.
  stats.uiQuads += static_cast<int>(vertices.size() / 6);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace engine
