/*
 * Builds triangle meshes in memory and copies them to OpenGL buffers when they are bound. The
 * shape functions fill vertices and indices through AddQuad, Lathe and Cap, then call Changed,
 * which updates the bounds and raises _version. Bind uploads only when _version differs from
 * _uploaded, so an edit after an upload reaches the GPU only once Changed has been called.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <cmath>
#include <map>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/RenderSystem.h"

namespace engine {

// GL names are deleted only in the context generation that made them; in a later one the same
// numbers could belong to other objects.
Mesh::~Mesh() {
  if (_vao && RenderSystem::glReady() && _context == RenderSystem::contextGeneration()) {
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ibo);
  }
}

void Mesh::Changed() {
  ++_version;
  if (vertices.empty()) {
    _center = _min = _max = glm::vec3(0.0f);
    _radius = 0;
    return;
  }
  _min = _max = vertices[0].position;
  for (auto& v : vertices) {
    _min = glm::min(_min, v.position);
    _max = glm::max(_max, v.position);
  }
  _center = (_min + _max) * 0.5f;
  // Half the diagonal of the bounding box, so the sphere holds every vertex but may be larger than
  // needed: a unit box gives about 0.866.
  _radius = glm::length(_max - _center);
}

void Mesh::Append(const Mesh& other, const glm::vec3& offset, const glm::vec3& scale,
                  const glm::vec4& color) {
  // The other mesh's indices count from its own first vertex, so they are shifted by the vertices
  // already here: with 24 present, its index 3 becomes 27.
  auto base = static_cast<uint32_t>(vertices.size());
  for (auto v : other.vertices) {
    v.position = v.position * scale + offset;
    // Dividing by the scale keeps normals perpendicular to an unevenly stretched surface, where
    // multiplying would tilt them. No component of the scale may be zero.
    v.normal = glm::normalize(v.normal / scale);
    v.color *= color;
    vertices.push_back(v);
  }
  for (auto i : other.indices) indices.push_back(base + i);
  Changed();
}

namespace {

// u and v are half edges from the centre c, so the quad measures 2u by 2v.
void AddQuad(Mesh& m, glm::vec3 c, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
  auto b = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({c - u - v, n, {0, 0}});
  m.vertices.push_back({c + u - v, n, {1, 0}});
  m.vertices.push_back({c + u + v, n, {1, 1}});
  m.vertices.push_back({c - u + v, n, {0, 1}});
  // Counter-clockwise seen from the side the normal points to.
  if (glm::dot(glm::cross(u, v), n) >= 0)
    m.indices.insert(m.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  else
    m.indices.insert(m.indices.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
}

// A ring-by-ring surface of revolution around Y from (radius, y) profile points.
void Lathe(Mesh& m, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals,
           int segments) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  // The extra column repeats angle 0 after the full turn, so the seam has vertices with u = 1 and
  // the texture does not run backwards across the last segment: 12 segments give 13 columns.
  const int cols = segments + 1;
  for (size_t r = 0; r < profile.size(); ++r) {
    for (int s = 0; s <= segments; ++s) {
      float a = glm::two_pi<float>() * s / segments;
      float ca = std::cos(a), sa = std::sin(a);
      Vertex v;
      v.position = {profile[r].x * ca, profile[r].y, profile[r].x * sa};
      v.normal = glm::normalize(glm::vec3(normals[r].x * ca, normals[r].y, normals[r].x * sa));
      v.uv = {static_cast<float>(s) / segments, static_cast<float>(r) / (profile.size() - 1)};
      m.vertices.push_back(v);
    }
  }
  for (size_t r = 0; r + 1 < profile.size(); ++r) {
    for (int s = 0; s < segments; ++s) {
      // a and b are neighbours on ring r, with c and d next to them on ring r + 1. The triangles
      // face outwards when the profile runs from low to high y.
      uint32_t a = base + r * cols + s, b = a + 1, c = a + cols, d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  }
}

void Cap(Mesh& m, float radius, float y, bool up, int segments) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  glm::vec3 n(0, up ? 1 : -1, 0);
  // The centre of a triangle fan. A cap shares no vertices with the side, so its flat normal
  // leaves a hard edge at the rim.
  m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    float a = glm::two_pi<float>() * s / segments;
    m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                          n,
                          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
  }
  for (int s = 0; s < segments; ++s) {
    uint32_t a = base + 1 + s, b = a + 1;
    if (up)
      m.indices.insert(m.indices.end(), {base, b, a});
    else
      m.indices.insert(m.indices.end(), {base, a, b});
  }
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
  auto m = std::make_shared<Mesh>();
  glm::vec3 h = size * 0.5f;
  AddQuad(*m, {h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, {1, 0, 0});
  AddQuad(*m, {-h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {-1, 0, 0});
  AddQuad(*m, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, {0, 1, 0});
  AddQuad(*m, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, -1, 0});
  AddQuad(*m, {0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
  AddQuad(*m, {0, 0, -h.z}, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1});
  m->Changed();
  return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth) {
  auto m = std::make_shared<Mesh>();
  AddQuad(*m, {0, 0, 0}, {width * 0.5f, 0, 0}, {0, 0, -depth * 0.5f}, {0, 1, 0});
  m->Changed();
  return m;
}

std::shared_ptr<Mesh> Mesh::Quad() {
  auto m = std::make_shared<Mesh>();
  AddQuad(*m, {0, 0, 0}, {-0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
  m->Changed();
  return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  std::vector<glm::vec2> profile, normals;
  for (int r = 0; r <= rings; ++r) {
    // Runs from -90 to +90 degrees, lowest point first, as Lathe's winding needs. 8 rings give 9
    // profile points, 22.5 degrees apart.
    float a = -glm::half_pi<float>() + glm::pi<float>() * r / rings;
    normals.push_back({std::cos(a), std::sin(a)});
    profile.push_back(normals.back() * radius);
  }
  Lathe(*m, profile, normals, segments);
  m->Changed();
  return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  float h = height * 0.5f;
  Lathe(*m, {{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, segments);
  Cap(*m, radius, h, true, segments);
  Cap(*m, radius, -h, false, segments);
  m->Changed();
  return m;
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  // Half the length of the straight side: radius 0.5 and height 2 give 0.5. A height below twice
  // the radius gives 0, which leaves a sphere.
  float half = std::max(0.0f, height * 0.5f - radius);
  std::vector<glm::vec2> profile, normals;
  const int cap = std::max(2, segments / 4);
  for (int r = 0; r <= cap; ++r) {
    float a = -glm::half_pi<float>() + glm::half_pi<float>() * r / cap;
    normals.push_back({std::cos(a), std::sin(a)});
    profile.push_back(normals.back() * radius + glm::vec2(0, -half));
  }
  // Angle 0 is in both halves, once at y = -half and once at y = +half; the band Lathe makes
  // between those two rings is the straight side.
  for (int r = 0; r <= cap; ++r) {
    float a = glm::half_pi<float>() * r / cap;
    normals.push_back({std::cos(a), std::sin(a)});
    profile.push_back(normals.back() * radius + glm::vec2(0, half));
  }
  Lathe(*m, profile, normals, segments);
  m->Changed();
  return m;
}

std::shared_ptr<Mesh> Mesh::Primitive(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Mesh>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<Mesh> m;
  if (name == "Box" || name == "Cube")
    m = Box();
  else if (name == "Plane")
    m = Plane();
  else if (name == "Quad")
    m = Quad();
  else if (name == "Sphere")
    m = Sphere();
  else if (name == "Cylinder")
    m = Cylinder();
  else if (name == "Capsule")
    m = Capsule();
  // An unknown name is not stored. "Box" and "Cube" are separate keys, so each gets its own mesh.
  if (m) cache[name] = m;
  return m;
}

void Mesh::Bind() {
  if (_context != RenderSystem::contextGeneration()) {  // made under a context that is gone
    // The old names went with their context, so they are forgotten rather than deleted, and
    // _uploaded = 0 forces a fresh upload.
    _vao = _vbo = _ibo = 0;
    _uploaded = 0;
    _context = RenderSystem::contextGeneration();
  }
  if (!_vao) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
  }
  // Comes before the buffer calls because the vertex array records the index buffer binding and
  // the attribute pointers. It is still bound on return.
  glBindVertexArray(_vao);
  if (_uploaded != _version) {
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STATIC_DRAW);
    SetupVertexLayout();
    _uploaded = _version;
  }
}

// Each pointer call also records the array buffer bound at that moment, so Bind calls this after
// binding _vbo.
void SetupVertexLayout() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
}

}  // namespace engine
