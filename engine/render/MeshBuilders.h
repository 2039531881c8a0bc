#pragma once
// Generic procedural objects for a low-poly look (cached shapes, parts, figures with detachable
// limbs), usable from code and (through the builders registered by RegisterRenderComponents) from
// templates. The game registers builders of its own content with RegisterDescribedBuilder.
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Color.h"
#include "engine/meta/ColorMeta.h"
#include "engine/meta/Members.h"

namespace engine {

class GameObject;
class Material;
class Mesh;
class MeshRenderer;

namespace MeshBuilders {

// A cached shape of that size ("Box", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"; sizes are
// full extents: a sphere of size 1 has radius 0.5). Null for an unknown shape.
std::shared_ptr<Mesh> Shape(const std::string& shape, const glm::vec3& size);

// The same shape moved by `offset` (so an object's origin can sit at a joint); cached too.
std::shared_ptr<Mesh> OffsetShape(const std::string& shape, const glm::vec3& size, const glm::vec3& offset);

// Adds a child object `name` at `localPosition` with a renderer of that shape and material; the
// shape is drawn `meshOffset` away from the object's origin.
MeshRenderer* AddPart(GameObject& parent, const std::string& name, const std::string& shape,
                      const glm::vec3& size, const glm::vec3& localPosition,
                      std::shared_ptr<Material> material, const glm::vec3& meshOffset = glm::vec3(0.0f));

struct FigureStyle {
  float height = 1.8f;
  Color skin{0.45f, 0.6f, 0.4f, 1.0f};
  Color shirt{0.35f, 0.3f, 0.45f, 1.0f};
  Color trousers{0.25f, 0.25f, 0.3f, 1.0f};
  // Each arm's box and where it sits from the shoulder joint (for a figure 1.8 tall; scaled with
  // `height`). The default hangs the arms down.
  glm::vec3 armSize{0.14f, 0.6f, 0.14f};
  glm::vec3 armOffset{0.0f, -0.28f, 0.0f};
  // A figure builder's template arguments (over the builder's defaults).
  static void Describe(meta::Members<FigureStyle>& m) {
    m.Field("height", &FigureStyle::height);
    m.Field("skin", &FigureStyle::skin);
    m.Field("shirt", &FigureStyle::shirt);
    m.Field("trousers", &FigureStyle::trousers);
  }
};
// Six boxes, each its own child object: "Head", "Torso", "ArmL", "ArmR", "LegL", "LegR". The figure's
// origin is between its feet, facing +Z. Each limb's origin is its joint (neck, shoulders, hips), so
// rotating a limb swings it and scaling it to zero removes it cleanly.
void Figure(GameObject& target, const FigureStyle& style);

// Registers the builders above with the template loader ("Box", "Sphere", "Cylinder", "Capsule",
// "Plane", "Figure", "Zombie", "StreetBlock"); RegisterRenderComponents calls it.
void RegisterBuilders();

}  // namespace MeshBuilders
}  // namespace engine
