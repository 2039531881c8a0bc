#pragma once
// Screen-space triangles for the interface canvas: the canvas builds the vertex list (headless too,
// so layout and drawing data can be tested), the renderer draws it with alpha blending when a GL
// context exists. Positions in pixels from the bottom-left corner.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Texture;

struct Vertex2D {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};

// A run of triangles that share a texture and a clip rectangle.
struct DrawCommand2D {
  Texture* texture = nullptr;    // null: white
  uint32_t first = 0;            // first vertex
  uint32_t count = 0;            // vertices (a multiple of 3)
  glm::vec4 clip{0, 0, -1, -1};  // (x, y, w, h) in pixels; negative size: no clipping
};

class Batch2D {
 public:
  void Clear() {
    vertices.clear();
    commands.clear();
  }
  // Two triangles; corners counter-clockwise from the bottom-left.
  void Quad(Texture* texture, const glm::vec2 p[4], const glm::vec2 uv[4], const glm::vec4& color,
            const glm::vec4& clip);
  void Triangle(Texture* texture, const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                const glm::vec4& clip);
  std::size_t quadCount() const { return vertices.size() / 6; }

  std::vector<Vertex2D> vertices;
  std::vector<DrawCommand2D> commands;

  // Draws everything into the bound frame buffer of `width` x `height`. GL context required.
  void Draw(int width, int height) const;

 private:
  DrawCommand2D& CommandFor(Texture* texture, const glm::vec4& clip);
};

}  // namespace engine
