#include "game/enemies/ZombieKindFigure.h"

#include <nlohmann/json.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/TemplateFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/art/ZombieFigure.h"

namespace game {

namespace {

using engine::MeshBuilders::AddPart;
namespace fields = engine::fields;

engine::GameObject* Limb(engine::GameObject& target, const char* name) {
  engine::Transform* t = target.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

bool Has(const nlohmann::json& a, const char* key) { return a.is_object() && a.contains(key); }

std::shared_ptr<engine::Material> Colour(const nlohmann::json& a, const char* key) {
  return engine::Material::Flat(fields::Colour(a, key, glm::vec4(0.5f, 0.5f, 0.5f, 1)));
}

// A dog: a long low body, a head ahead of it and four legs swinging from the hips and shoulders.
void BuildDog(engine::GameObject& target, const engine::MeshBuilders::FigureStyle& st) {
  const float k = st.height / 0.7f;
  auto fur = engine::Material::Flat(st.skin);
  auto dark = engine::Material::Flat(st.trousers);
  AddPart(target, "Torso", "Box", glm::vec3(0.34f, 0.32f, 0.95f) * k, glm::vec3(0, 0.58f, 0) * k,
          engine::Material::Flat(st.shirt));
  AddPart(target, "Head", "Box", glm::vec3(0.24f, 0.24f, 0.34f) * k, glm::vec3(0, 0.72f, 0.5f) * k, fur,
          glm::vec3(0, 0.02f, 0.14f) * k);
  const glm::vec3 leg = glm::vec3(0.1f, 0.46f, 0.1f) * k;
  const glm::vec3 down = glm::vec3(0, -0.23f, 0) * k;
  AddPart(target, "ArmL", "Box", leg, glm::vec3(-0.12f, 0.46f, 0.36f) * k, dark, down);
  AddPart(target, "ArmR", "Box", leg, glm::vec3(0.12f, 0.46f, 0.36f) * k, dark, down);
  AddPart(target, "LegL", "Box", leg, glm::vec3(-0.12f, 0.46f, -0.36f) * k, dark, down);
  AddPart(target, "LegR", "Box", leg, glm::vec3(0.12f, 0.46f, -0.36f) * k, dark, down);
  if (engine::GameObject* head = Limb(target, "Head")) {
    AddPart(*head, "EarL", "Box", glm::vec3(0.06f, 0.1f, 0.04f) * k, glm::vec3(-0.08f, 0.16f, 0.05f) * k,
            dark);
    AddPart(*head, "EarR", "Box", glm::vec3(0.06f, 0.1f, 0.04f) * k, glm::vec3(0.08f, 0.16f, 0.05f) * k,
            dark);
    AddPart(*head, "Teeth", "Box", glm::vec3(0.16f, 0.03f, 0.06f) * k, glm::vec3(0, -0.06f, 0.3f) * k,
            engine::Material::Flat({0.9f, 0.88f, 0.75f, 1}));
  }
  if (engine::GameObject* body = Limb(target, "Torso"))
    AddPart(*body, "Tail", "Box", glm::vec3(0.05f, 0.05f, 0.3f) * k, glm::vec3(0, 0.12f, -0.55f) * k, dark);
}

}  // namespace

void BuildZombieKind(engine::GameObject& target, const nlohmann::json& a) {
  engine::MeshBuilders::FigureStyle st = engine::MeshBuilders::ReadFigureStyle(a, ZombieStyle());
  if (fields::Bool(a, "quadruped", false)) {
    BuildDog(target, st);
    return;
  }
  BuildZombie(target, st);
  const float k = st.height / 1.8f;
  engine::GameObject* head = Limb(target, "Head");
  engine::GameObject* torso = Limb(target, "Torso");
  const float bulk = fields::Float(a, "bulk", 1.0f);
  if (torso && bulk != 1.0f) torso->transform().SetLocalScale({bulk, 1.0f + (bulk - 1) * 0.25f, bulk});
  if (head && Has(a, "headScale"))
    head->transform().SetLocalScale(glm::vec3(fields::Float(a, "headScale", 1)));
  if (head && Has(a, "helmet")) {
    AddPart(*head, "Helmet", "Box", glm::vec3(0.34f, 0.14f, 0.34f) * k, glm::vec3(0, 0.28f, 0) * k,
            Colour(a, "helmet"));
    AddPart(*head, "Visor", "Box", glm::vec3(0.3f, 0.06f, 0.04f) * k, glm::vec3(0, 0.2f, 0.16f) * k,
            engine::Material::Flat({0.1f, 0.12f, 0.14f, 1}));
  }
  if (head && Has(a, "hair"))
    AddPart(*head, "Hair", "Box", glm::vec3(0.32f, 0.5f, 0.1f) * k, glm::vec3(0, 0.1f, -0.14f) * k,
            Colour(a, "hair"));
  if (head && Has(a, "hood"))
    AddPart(*head, "Hood", "Box", glm::vec3(0.34f, 0.36f, 0.34f) * k, glm::vec3(0, 0.17f, -0.03f) * k,
            Colour(a, "hood"));
  if (torso && Has(a, "vest"))
    AddPart(*torso, "Vest", "Box", glm::vec3(0.5f, 0.44f, 0.32f) * k, glm::vec3(0, 0.05f, 0) * k,
            Colour(a, "vest"));
  if (torso && Has(a, "tank"))
    AddPart(*torso, "Tank", "Cylinder", glm::vec3(0.18f, 0.5f, 0.18f) * k, glm::vec3(0, 0.05f, -0.24f) * k,
            Colour(a, "tank"));
  if (torso && Has(a, "spots")) {
    auto glow = Colour(a, "spots");
    const glm::vec3 spots[] = {
        {0.12f, 0.12f, 0.14f}, {-0.1f, -0.08f, 0.14f}, {0.02f, -0.2f, 0.14f}, {-0.14f, 0.18f, -0.14f}};
    int i = 0;
    for (const glm::vec3& p : spots)
      AddPart(*torso, "Boil" + std::to_string(i++), "Sphere", glm::vec3(0.1f) * k, p * k, glow);
  }
}

void RegisterZombieKindBuilder() { engine::Templates::RegisterBuilder("ZombieKind", BuildZombieKind); }

}  // namespace game
