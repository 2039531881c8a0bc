/*
 * Collects triangles in one vertex list and groups neighbours with equal texture and clip into
 * draw commands.
 */
#include "engine/render/Batch2D.h"

namespace engine {

DrawCommand2D& Batch2D::CommandFor(Texture* texture, const glm::vec4& clip) {
  // Only the last command is compared: textures A, B, A make three commands, which preserves the
  // drawing order.
  if (commands.empty() || commands.back().texture != texture || commands.back().clip != clip) {
    DrawCommand2D c;
    c.texture = texture;
    c.first = static_cast<uint32_t>(vertices.size());
    c.clip = clip;
    commands.push_back(c);
  }
  return commands.back();
}

void Batch2D::Quad(Texture* texture, const glm::vec2 p[4], const glm::vec2 uv[4], const glm::vec4& color,
                   const glm::vec4& clip) {
  auto& c = CommandFor(texture, clip);
  const int order[6] = {0, 1, 2, 0, 2, 3};
  // Both triangles share the diagonal from corner 0 to corner 2.
  for (int i : order) vertices.push_back({p[i], uv[i], color});
  c.count += 6;
}

void Batch2D::Triangle(Texture* texture, const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                       const glm::vec4& clip) {
  auto& cmd = CommandFor(texture, clip);
  vertices.insert(vertices.end(), {a, b, c});
  cmd.count += 3;
}

}  // namespace engine
