#pragma once
// Triangle geometry: positions, normals, texture coordinates and vertex colours with 32-bit indices.
// Kept in memory (headless runs can inspect it) and uploaded on first draw. Shared between renderers
// through std::shared_ptr. The procedural shapes below are cached: do not edit a shared one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

// Describes Vertex to the bound vertex array (attributes 0 position, 1 normal, 2 uv, 3 colour).
// GL thread only, with a vertex array and its array buffer bound.
void SetupVertexLayout();

class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  // Call after editing vertices or indices: recomputes the bounds and refreshes the GPU copy.
  void Changed();
  glm::vec3 boundsCenter() const { return _center; }
  float boundsRadius() const { return _radius; }
  glm::vec3 boundsMin() const { return _min; }
  glm::vec3 boundsMax() const { return _max; }
  std::size_t triangleCount() const { return indices.size() / 3; }

  // Appends `other` moved by `offset` and scaled by `scale`, tinted by `color`.
  void Append(const Mesh& other, const glm::vec3& offset, const glm::vec3& scale = glm::vec3(1.0f),
              const glm::vec4& color = glm::vec4(1.0f));

  // Shapes centred on the origin (unit size unless said otherwise).
  static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
  static std::shared_ptr<Mesh> Plane(float width = 1.0f, float depth = 1.0f);  // faces +Y
  static std::shared_ptr<Mesh> Quad();                                         // faces -Z, 1x1
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 12);
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12);
  // A cached shape by name ("Box", "Plane", "Quad", "Sphere", "Cylinder", "Capsule"); null when unknown.
  static std::shared_ptr<Mesh> Primitive(const std::string& name);

  // Renderer internals.
  void Bind();
  bool onGpu() const { return _vao != 0; }  // uploaded to a context (never in headless runs)
  unsigned vao() const { return _vao; }

 private:
  glm::vec3 _center{0.0f}, _min{0.0f}, _max{0.0f};
  float _radius = 0;
  uint32_t _version = 1, _uploaded = 0;
  unsigned _vao = 0, _vbo = 0, _ibo = 0;
  uint32_t _context = 0;  // RenderSystem::contextGeneration() of the buffers
};

}  // namespace engine
