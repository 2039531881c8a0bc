/*
 * Makes shapes of a given size and assembles them into objects. Shape and OffsetShape keep static
 * caches keyed by name and exact dimensions, so equal requests share one mesh, which callers must
 * not edit. AddPart puts such a mesh on a child object, and Figure builds a body from six of these
 * parts. RegisterBuilders offers five of the shapes and the figure to templates by name.
 */
#include "engine/render/MeshBuilders.h"

#include <map>
#include <tuple>

#include "engine/meta/GlmMeta.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace engine {

namespace MeshBuilders {

// Cylinders and capsules stay round by taking the larger of x and z: size (1, 2, 3) gives a
// cylinder of radius 1.5 and height 2. A capsule is twice s.y tall. Plane ignores y and Quad
// ignores z.
std::shared_ptr<Mesh> Shape(const std::string& shape, const glm::vec3& s) {
  static std::map<std::tuple<std::string, float, float, float>, std::shared_ptr<Mesh>> cache;
  auto key = std::make_tuple(shape, s.x, s.y, s.z);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<Mesh> m;
  if (shape == "Box" || shape == "Cube")
    m = Mesh::Box(s);
  else if (shape == "Plane")
    m = Mesh::Plane(s.x, s.z);
  else if (shape == "Quad") {
    m = Mesh::Quad();
    for (auto& v : m->vertices) v.position *= glm::vec3(s.x, s.y, 1);
    m->Changed();
  } else if (shape == "Sphere") {
    m = Mesh::Sphere(0.5f);
    for (auto& v : m->vertices) v.position *= s;
    m->Changed();
  } else if (shape == "Cylinder")
    m = Mesh::Cylinder(0.5f * std::max(s.x, s.z), s.y);
  else if (shape == "Capsule")
    m = Mesh::Capsule(0.5f * std::max(s.x, s.z), s.y * 2.0f);
  if (m) cache[key] = m;
  return m;
}

std::shared_ptr<Mesh> OffsetShape(const std::string& shape, const glm::vec3& size, const glm::vec3& offset) {
  if (offset == glm::vec3(0.0f)) return Shape(shape, size);
  static std::map<std::tuple<std::string, float, float, float, float, float, float>, std::shared_ptr<Mesh>>
      cache;
  auto key = std::make_tuple(shape, size.x, size.y, size.z, offset.x, offset.y, offset.z);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto base = Shape(shape, size);
  if (!base) return nullptr;
  // Appends into a new mesh, because moving the vertices of the cached base would shift it for
  // everyone who shares it.
  auto m = std::make_shared<Mesh>();
  m->Append(*base, offset);
  cache[key] = m;
  return m;
}

MeshRenderer* AddPart(GameObject& parent, const std::string& name, const std::string& shape,
                      const glm::vec3& size, const glm::vec3& localPosition,
                      std::shared_ptr<Material> material, const glm::vec3& meshOffset) {
  GameObject* go = GameObject::Create(name, parent.scene());
  go->layer = parent.layer;
  go->transform().SetParent(&parent.transform(), false);
  go->transform().SetLocalPosition(localPosition);
  // For an unknown shape the mesh is null, yet the child object and its renderer are still made.
  return go->AddComponent<MeshRenderer>(OffsetShape(shape, size, meshOffset), std::move(material));
}

void Figure(GameObject& target, const FigureStyle& st) {
  // The lengths below are for a figure 1.8 tall; a height of 0.9 gives k = 0.5 and halves them.
  float k = st.height / 1.8f;
  auto skin = Material::Flat(st.skin), shirt = Material::Flat(st.shirt), legs = Material::Flat(st.trousers);
  AddPart(target, "Head", "Box", glm::vec3(0.28f, 0.3f, 0.28f) * k, glm::vec3(0, 1.47f, 0.02f) * k, skin,
          glm::vec3(0, 0.15f, 0) * k);
  AddPart(target, "Torso", "Box", glm::vec3(0.46f, 0.62f, 0.26f) * k, glm::vec3(0, 1.15f, 0) * k, shirt);
  AddPart(target, "ArmL", "Box", st.armSize * k, glm::vec3(-0.31f, 1.4f, 0) * k, skin, st.armOffset * k);
  AddPart(target, "ArmR", "Box", st.armSize * k, glm::vec3(0.31f, 1.4f, 0) * k, skin, st.armOffset * k);
  // The hip is at y = 0.84 and the box, 0.84 tall, is centred 0.42 below it, so the leg reaches
  // from the hip down to 0.
  AddPart(target, "LegL", "Box", glm::vec3(0.18f, 0.84f, 0.2f) * k, glm::vec3(-0.12f, 0.84f, 0) * k, legs,
          glm::vec3(0, -0.42f, 0) * k);
  AddPart(target, "LegR", "Box", glm::vec3(0.18f, 0.84f, 0.2f) * k, glm::vec3(0.12f, 0.84f, 0) * k, legs,
          glm::vec3(0, -0.42f, 0) * k);
}

}  // namespace MeshBuilders

namespace {

// Arguments of the primitive builders ("Box", "Sphere", ...).
struct ShapeArgs {
  Color color{0.8f, 0.8f, 0.8f, 1.0f};
  glm::vec3 size{1.0f};
  static void Describe(meta::Members<ShapeArgs>& m) {
    m.Field("color", &ShapeArgs::color);
    m.Field("size", &ShapeArgs::size);
  }
};

}  // namespace

void MeshBuilders::RegisterBuilders() {
  for (const char* shape : {"Box", "Sphere", "Cylinder", "Capsule", "Plane"}) {
    std::string name = shape;
    // The name is captured by value, since the string ends with this loop pass while the builder
    // may run later.
    RegisterDescribedBuilder<ShapeArgs>(name, [name](GameObject& go, const ShapeArgs& a) {
      // Objects of equal size share the mesh, but each gets its own material, so recolouring one
      // leaves the others alone.
      go.AddComponent<MeshRenderer>(MeshBuilders::Shape(name, a.size), std::make_shared<Material>(a.color));
    });
  }
  RegisterDescribedBuilder<MeshBuilders::FigureStyle>(
      "Figure", [](GameObject& go, const MeshBuilders::FigureStyle& st) { MeshBuilders::Figure(go, st); });
}

}  // namespace engine
